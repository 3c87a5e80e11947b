#include "core/fit/output_fit.h"

#include <cmath>
#include <vector>

#include "core/fit/eq_fit.h"
#include "core/measure/response_curve.h"
#include "core/model/band_defaults.h"
#include "core/model/q_table.h"

namespace korvel {

std::optional<FitResult> FitOutput(const OutputMeasurement& m, const ResponseSettings& settings,
                                   const OutputFitOptions& options) {
    const FrequencyRange range = PassbandRange(m.range, settings);
    if (!m.has() || range.empty())
        return std::nullopt;
    ResponseSettings crossovers;
    crossovers.highPass = settings.highPass;
    crossovers.lowPass = settings.lowPass;
    const std::vector<double> hz = LogGrid(range.loHz, range.hiHz);
    std::vector<double> measured(hz.size()), target(hz.size()), predicted(hz.size());
    MeasureLevels(m, MeasurementShift(m, settings), ChannelResponse(crossovers), hz,
                  {measured, target, predicted});
    // predicted holds measurement plus crossovers: the equaliser adds what is still missing.
    std::vector<double> correction(hz.size());
    for (size_t i = 0; i < hz.size(); ++i)
        correction[i] = target[i] - predicted[i];
    FitRequest request;
    request.freqHz = hz;
    request.correctionDb = correction;
    request.loHz = range.loHz;
    request.hiHz = range.hiHz;
    request.bandCount = options.bandCount;
    request.maxBoostDb = options.maxBoostDb;
    return FitEqualiser(request);
}

bool StoreFittedBands(DspParams& p, int output, const FitResult& result) {
    if (output < 0 || output >= kMaxOutputs)
        return false;
    bool changed = false;
    for (int b = 0; b < kBandCount; ++b) {
        EqBand& band = p.outputs[output].bands[b];
        const EqBand before = band;
        if (b < result.bandsInUse && b < static_cast<int>(result.bands.size())) {
            const PeakBand& fit = result.bands[b];
            band.freq = static_cast<uint16_t>(std::lround(fit.freqHz));
            band.gain =
                static_cast<uint16_t>(kGainFlat - std::lround(fit.gainDb * kGainStepsPerDb));
            band.q = fit.q;
        } else {
            band.freq = DefaultBandFrequency(b);
            band.gain = kGainFlat;
            band.q = QTable()[kDefaultQIndex];
        }
        band.qIndex = QIndexFor(band.q);
        band.savedGain = band.gain;
        changed = changed || band.freq != before.freq || band.gain != before.gain ||
                  band.q != before.q || band.savedGain != before.savedGain;
    }
    return changed;
}

}  // namespace korvel
