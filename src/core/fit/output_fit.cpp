/*
 * Links a session's measurement to FitEqualiser and turns the fitted bands into an import that
 * ApplyEqImport stores into one output.
 */
#include "core/fit/output_fit.h"

#include <cmath>

#include "core/eqfile/eq_text_import.h"
#include "core/fit/band_steps.h"
#include "core/fit/eq_fit.h"

namespace korvel {

std::optional<FitResult> FitOutput(const OutputMeasurement& m, const ResponseSettings& settings,
                                   const OutputFitOptions& options) {
    if (!m.has())
        return std::nullopt;
    const MeasuredFit fit = MeasuredFitOf(m, settings);
    if (fit.range().empty())
        return std::nullopt;
    return FitEqualiser(fit.Request(options.bandCount, options.maxBoostDb));
}

EqImport FittedImport(const FitResult& result) {
    EqImport bands;
    // Only the first bandsInUse entries are used, since FitResult puts the used bands first and
    // pads the rest with flat ones. The size check stops at the vector's end.
    for (int b = 0; b < result.bandsInUse && b < static_cast<int>(result.bands.size()); ++b) {
        const PeakBand& fit = result.bands[b];
        bands.bands.push_back(
            {static_cast<uint16_t>(std::lround(fit.freqHz)), GainCodeOf(fit.gainDb), fit.q});
    }
    return bands;
}

bool StoreFittedBands(DspParams& p, int output, const FitResult& result) {
    return ApplyEqImport(p, output, FittedImport(result));
}

}  // namespace korvel
