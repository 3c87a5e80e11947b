#include "core/measure/measure_session.h"

#include <algorithm>

#include "core/measure/level_shift.h"
#include "core/measure/response_curve.h"

namespace korvel {

FrequencyRange PassbandRange(const FrequencyRange& range, const ResponseSettings& settings) {
    FrequencyRange r = range;
    if (settings.highPass.order > 0)
        r.loHz = std::max(r.loHz, settings.highPass.cornerHz);
    if (settings.lowPass.order > 0)
        r.hiHz = std::min(r.hiHz, settings.lowPass.cornerHz);
    return r;
}

double MeasurementShift(const OutputMeasurement& m, const ResponseSettings& settings) {
    const FrequencyRange r = PassbandRange(m.range, settings);
    if (!m.has() || r.empty())
        return 0.0;
    return LevelShift(m.measured, m.target, r.loHz, r.hiHz);
}

MeasuredResponse PlacedTargetFile(MeasuredResponse file) {
    const double anchor = LevelAt(file, kTargetFileAnchorHz);
    for (ResponsePoint& p : file.points)
        p.db -= anchor;
    return file;
}

void MeasureLevels(const OutputMeasurement& m, double shiftDb, const ChannelResponse& response,
                   std::span<const double> hz, const MeasureLevelsOut& out) {
    response.DbAt(hz, out.predicted);
    for (size_t i = 0; i < hz.size(); ++i) {
        out.measured[i] = LevelAt(m.measured, hz[i]) + shiftDb;
        out.target[i] = TargetAt(m.target, hz[i]);
        out.predicted[i] += out.measured[i];
    }
}

}  // namespace korvel
