#pragma once
// Typed entries applied as edits: each reads the text with its pure reader (value_parse.h) and,
// when the text is accepted, stores the value into the selected output (or output n) and
// propagates it. Each returns the outputs written; 0 ("unchanged") when the text is rejected or
// gives the stored value, and then the caller shows the stored value again.

#include <string_view>

#include "core/edit/couplings.h"

namespace korvel {

enum class FreqTarget { kBand, kHighPass, kLowPass };

// Band frequency (band 0..30) or high-/low-pass frequency of the selected output.
OutputSet ApplyFrequencyText(std::u16string_view text, DspParams& p, FreqTarget target,
                             int band = 0);
// Band gain of band 0..30 of the selected output.
OutputSet ApplyBandGainText(std::u16string_view text, DspParams& p, int band);
// Q of band 0..30 of the selected output: the typed value is stored as q, qIndex is the first
// table entry >= q, both propagated (also to the bridge partner of a linked output).
OutputSet ApplyQText(std::u16string_view text, DspParams& p, int band);
// Level of output n (0..15), with the level rule.
OutputSet ApplyLevelText(std::u16string_view text, DspParams& p, int n);
// Input level of output n for the input of RoutingMask bit inputBit; never propagated. True
// when a new value was stored.
bool ApplyInputLevelText(std::u16string_view text, DspParams& p, int n, int inputBit);

}  // namespace korvel
