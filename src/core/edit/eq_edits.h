#pragma once
// Edits of the selected output's equaliser and crossovers (slider, keys, graph, bypass and
// reset buttons), with the group-or-pair rule. Every setter checks its range: a value outside
// it changes nothing and returns 0.

#include "core/edit/couplings.h"
#include "core/format/value_limits.h"

namespace korvel {

enum class FilterSide { kHighPass, kLowPass };

inline constexpr int kFilterTypes = 3;   // Butterworth, Bessel, Linkwitz-Riley
inline constexpr int kFilterSlopes = 9;  // 6..48 dB/oct and Off (8)

// Each stores into band (0..30) or the filter of p.selectedOutput, propagates, and returns the
// outputs written; 0 when rejected (out of range, bad band) or equal to the stored value.
OutputSet SetBandFreq(DspParams& p, int band, int hz);               // 20..20000
OutputSet SetBandGain(DspParams& p, int band, int code);             // GainCode 0..300
OutputSet SetBandQ(DspParams& p, int band, double q);                // 0.1..10.0; qIndex follows
OutputSet SetBandQIndex(DspParams& p, int band, int index);          // 0..111; q := table value
OutputSet SetFilterFreq(DspParams& p, FilterSide side, int hz);      // 20..20000
OutputSet SetFilterType(DspParams& p, FilterSide side, int type);    // 0..2
OutputSet SetFilterSlope(DspParams& p, FilterSide side, int slope);  // 0..8

// Bypass option of band b. Outputs concerned: the selected output's link group, else the
// selected output and its set partner. The deciding output is the selected one, or the first
// (odd-numbered) output of a set pair. When its band is flat (150) every output concerned
// gets gain := savedGain (restore); otherwise savedGain := gain, gain := 150 (bypass).
// Returns the outputs concerned (0 for a bad band).
OutputSet ToggleBandBypass(DspParams& p, int band);

// Reset of one output's equaliser: every band gain 150, savedGain 150, the default frequency
// and Q 4.32 (index 87). Crossovers stay. True when anything changed.
bool ResetEqualiser(DspParams& p, int output);

// True when any band of any of the 16 outputs has a gain other than 150: the bypass-all button
// then reads "idsBypassEq", else "idsRestoreEq".
bool AnyBandActive(const DspParams& p);

// The bypass-all button: when AnyBandActive, every band of every output gets
// savedGain := gain and gain := 150; otherwise every gain := savedGain.
void BypassOrRestoreAll(DspParams& p);

}  // namespace korvel
