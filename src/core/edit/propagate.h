#pragma once
// The propagation rules: after a value of output s was stored, which other outputs receive it.

#include "core/edit/couplings.h"

namespace korvel {

enum class Field {
    kBandFreq,  // index = band 0..30
    kBandGain,  // index = band 0..30
    kBandQ,     // index = band 0..30; q and qIndex travel together
    kHpfFreq,
    kHpfType,
    kHpfSlope,
    kLpfFreq,
    kLpfType,
    kLpfSlope,
    kLevel,
    kPhase,    // pair only
    kRouting,  // index = RoutingMask bit 0..23; pair only
    kDelay,    // pair only, after the delay-group shift
};

// Copies output s's current value of field (band or routing bit `index`) to the outputs the
// rule names, and returns every output that now holds it (s included); 0 for an output or index
// out of range.
//  - band values, filter values, level: group-or-pair (GroupOrPairTargets). For Q the bridge
//    partner of s also receives it when s is linked, so a bridged half never keeps another Q.
//  - phase, routing bit: s and, when its pair is set, the partner.
//  - delay: when the firmware moves delay groups (Feature::FullOutputs) and s's delay differs
//    from its oldDelay, ShiftDelayGroup(s, delay - oldDelay) first; then, when s's pair is set,
//    the partner's oldDelay := its delay and its delay := s's delay. The result also holds
//    the members the shift moved.
// Input levels, master volume and the high-level mix are never propagated.
OutputSet Propagate(DspParams& p, int s, Field field, int index = 0);

// After every band of output s was stored at once (a filter file, a fit): each band value is
// propagated as above, and every output that took them keeps their gains as the gains a bypass
// returns to. Returns every output that now holds the bands (s included).
OutputSet PropagateAllBands(DspParams& p, int s);

}  // namespace korvel
