/*
 * Rounds a fitted peaking band to the steps the processor holds, within the caller's boost and cut
 * limits. It also turns a gain in dB into the processor's gain code, saturating at both ends.
 */
#include "core/fit/band_steps.h"

#include <algorithm>
#include <cmath>

namespace korvel {

uint16_t GainCodeOf(double gainDb) {
    // Steps count down from flat, so a boost gives a lower code. Gains beyond the code range clamp
    // to 0 or kGainMax.
    const long code = static_cast<long>(kGainFlat) - std::lround(gainDb * kGainStepsPerDb);
    return static_cast<uint16_t>(std::clamp(code, 0L, static_cast<long>(kGainMax)));
}

PeakBand QuantisedBand(const PeakBand& band, double maxBoostDb, double maxCutDb) {
    // Negative limits become 0, which forbids boost or cut entirely; limits above kMaxBandGainDb
    // are capped.
    const double boost = std::clamp(maxBoostDb, 0.0, kMaxBandGainDb);
    const double cut = std::clamp(maxCutDb, 0.0, kMaxBandGainDb);
    // Whole steps of the limits themselves, so that rounding never steps over them.
    const double lowStep = -std::floor(cut * kGainStepsPerDb + 1e-9);
    // The 1e-9 keeps a limit whose product lands a hair below a whole step from losing that step.
    const double highStep = std::floor(boost * kGainStepsPerDb + 1e-9);
    PeakBand q;
    q.freqHz = std::clamp(std::round(band.freqHz), static_cast<double>(kMinFreqHz),
                          static_cast<double>(kMaxFreqHz));
    const double gainSteps =
        std::clamp(std::round(band.gainDb * kGainStepsPerDb), lowStep, highStep);
    // A small cut that rounds to zero steps would give -0.0; this yields a plain 0.0 instead.
    q.gainDb = gainSteps == 0.0 ? 0.0 : gainSteps / kGainStepsPerDb;
    const double qSteps =
        std::clamp(std::round(band.q * kQStepsPerUnit), std::round(kMinQ * kQStepsPerUnit),
                   std::round(kMaxQ * kQStepsPerUnit));
    q.q = qSteps / kQStepsPerUnit;
    return q;
}

}  // namespace korvel
