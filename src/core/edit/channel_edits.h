#pragma once
// Edits of an output strip (level, mute, phase, routing, delay) and of the input levels, with
// the couplings that follow them. Every function checks its range: a value outside it changes
// nothing and returns 0, so the window shows the stored value again.

#include "core/edit/couplings.h"
#include "core/format/value_limits.h"
#include "core/model/model_io.h"

namespace korvel {

// Level code 0..600 of output n, then the level rule (group-or-pair). Returns the outputs
// written; 0 when rejected or equal to the stored level. Sub-channel sharing is separate
// (ApplySubChannelLevel), as the window runs it after its level refresh.
OutputSet SetLevel(DspParams& p, int n, int code);

// The mute option of output n. Muted (level 600): level := savedLevel, when that is 0..600.
// Otherwise: savedLevel := level (when 0..600), level := 600. Either way with the level rule.
// savedLevel is the console's per-output memory (0 at start). Returns the outputs written.
OutputSet ToggleOutputMute(DspParams& p, int n, uint16_t& savedLevel);

// Inverts output n's phase; the partner of a set pair takes the same phase. Returns n and the
// partner.
OutputSet TogglePhase(DspParams& p, int n);

// Flips RoutingMask bit (0..23) of output n; the partner of a set pair takes the same new bit.
OutputSet ToggleRoutingBit(DspParams& p, int n, int bit);

// Delay commit of output n: oldDelay := delay; delay := steps (0..p.maxDelay, else rejected
// and nothing changes); then the delay rule (group shift on new firmware when the delay
// changed, bridge partner). Returns n, the members moved and the partner.
OutputSet SetDelay(DspParams& p, int n, int steps);

// Moves the other members of n's delay group (lowest non-empty group holding n) by diff:
// oldDelay := delay, delay := delay + diff clamped to 0..p.maxDelay. Returns the members
// whose delay changed (n excluded). Outputs of no group are not moved.
OutputSet ShiftDelayGroup(DspParams& p, int n, int diff);

// When n is in the SubChannelMask, every other output of the mask whose level differs takes
// n's level. Returns the outputs changed.
OutputSet ApplySubChannelLevel(DspParams& p, int n);

// Input level (0..60) of output n for the input of RoutingMask bit inputBit. Never
// propagated. True when stored; false when out of range, for a bit of no input, or equal.
bool SetInputLevel(DspParams& p, int n, int inputBit, int value);

}  // namespace korvel
