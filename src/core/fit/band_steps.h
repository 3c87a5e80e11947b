#pragma once
// What one equaliser band can hold on the processor: whole Hz 20..20000, gain in 0.1 dB steps
// within +-15 dB, Q in hundredths within 0.10..10.0; and the rounding of a band onto those steps.

#include <cstdint>

#include "core/format/value_limits.h"
#include "core/model/dsp_params.h"
#include "core/response/channel_response.h"

namespace korvel {

// One gain code is a tenth of a dB; the flat code lies in the middle of the code range.
inline constexpr double kGainStepsPerDb = 10.0;
inline constexpr double kGainStepDb = 1.0 / kGainStepsPerDb;
inline constexpr double kMaxBandGainDb = kGainFlat / kGainStepsPerDb;
// Q goes over the wire in hundredths.
inline constexpr double kQStepsPerUnit = 100.0;
inline constexpr double kQStep = 1.0 / kQStepsPerUnit;

// The gain code the processor holds for gainDb (on the steps): flat minus the steps of gain.
uint16_t GainCodeOf(double gainDb);

// The band rounded to the processor's steps and clamped into [-maxCutDb, maxBoostDb] (both
// within +-kMaxBandGainDb), whole Hz in kMinFreqHz..kMaxFreqHz, Q in kMinQ..kMaxQ.
PeakBand QuantisedBand(const PeakBand& band, double maxBoostDb, double maxCutDb);

}  // namespace korvel
