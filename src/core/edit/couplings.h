#pragma once
// Which outputs are coupled to which: link groups, bridge pairs, delay groups and the tweeter
// guard. Read-only queries shared by the editing rules and the window.

#include <cstdint>

#include "core/model/dsp_params.h"

namespace korvel {

// A set of outputs: bit i = output i (0-based). Edits return the outputs they wrote, so the
// window knows which strips and columns to redraw; 0 means nothing was stored ("unchanged").
using OutputSet = uint16_t;

inline constexpr OutputSet OutputBit(int output) {
    return static_cast<OutputSet>(1u << output);
}

// An output index (0-based) the model has room for.
inline constexpr bool ValidOutput(int output) {
    return output >= 0 && output < kMaxOutputs;
}

// An output whose high-pass is above this frequency with an active slope may drive a tweeter:
// it is never added to a link group (linking would copy a full-range crossover onto it).
inline constexpr int kTweeterGuardHz = 350;

// True when output's high-pass is above 350 Hz and its slope is not Off.
bool IsTweeterGuarded(const OutputChannel& out);

// The lowest link group (0..groupCount-1) whose mask contains output, or -1. The window's link
// badges look only at the first OutputCount groups; every edit rule looks at all 16.
int LinkGroupOf(const DspParams& p, int output, int groupCount = kMaxOutputs);

// The other output of output's bridge pair when that pair is set, else -1.
int BridgePartner(const DspParams& p, int output);

// The lowest non-empty delay group containing output, or -1.
int DelayGroupOf(const DspParams& p, int output);

// The outputs the group-or-pair rule writes for an edit of output s: the members of s's link
// group when it has one; else s and, when its pair is set, the partner; else s alone.
OutputSet GroupOrPairTargets(const DspParams& p, int s);

// True when output i is shown together with the selected output s: i = s, or i and s form a
// set bridge pair, or i is in s's link group; in every case only when i exists on the model.
bool IsTied(const DspParams& p, int i);

}  // namespace korvel
