/*
 * Derives, from one output's measurement and settings, the fit, the level shift, a placed target
 * file and the levels that the graph draws.
 */
#include "core/measure/measure_session.h"

#include "core/measure/response_curve.h"

namespace korvel {

MeasuredFit MeasuredFitOf(const OutputMeasurement& m, const ResponseSettings& settings) {
    return MeasuredFit(m.measured, m.target, m.range, settings.highPass, settings.lowPass);
}

double MeasurementShift(const OutputMeasurement& m, const ResponseSettings& settings) {
    return m.has() ? MeasuredFitOf(m, settings).shiftDb() : 0.0;
}

MeasuredResponse PlacedTargetFile(MeasuredResponse file) {
    // With 72 dB at 1 kHz, every point drops by 72, which puts 1 kHz at 0 dB.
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
        // predicted holds the response's dB from DbAt; out.measured[i] is written just above, so
        // the sum uses the shifted level.
        out.predicted[i] += out.measured[i];
    }
}

}  // namespace korvel
