#pragma once
// The delay calculator: the user gives every output the distance of its loudspeaker from the
// listening position (in delay steps, shown in the current delay unit like a delay); a
// calculation gives every output the delay that makes all arrivals coincide with the farthest
// loudspeaker, which gets delay 0.

#include <array>
#include <cstdint>

#include "core/edit/couplings.h"

namespace korvel {

// What the channel tool windows keep from one opening to the next, for the whole run.
struct ChannelToolMemory {
    // Per output, the distance used by the last calculation, in delay steps.
    std::array<uint16_t, kMaxOutputs> calcDistance{};
    // The delay group that was current when the group editor was last confirmed.
    int lastDelayGroup = 0;
};

// The distances being edited, in delay steps (0..maximum delay).
using Distances = std::array<int, kMaxOutputs>;

// The distances an opening starts from: the remembered ones, none beyond the maximum delay of
// the model now in use (a distance kept from a model with a longer delay would otherwise give
// a delay the processor cannot take).
Distances LoadDistances(const ChannelToolMemory& memory, int maxDelay);

// Up (true) or Down arrow on a distance: one step, never beyond maxDelay nor below 0.
int DistanceKeyStep(int distance, bool up, int maxDelay);
// One wheel notch: exactly +120 is one step up, which stops one step below maxDelay; exactly
// -120 is one step down to 0 at least; any other delta changes nothing.
int DistanceWheelStep(int distance, int angleDelta, int maxDelay);

// The calculation: far = the largest distance among the model's outputs. Every output k (all
// 16) then gets oldDelay := delay and delay := far - distance k (0 when its distance lies
// beyond far, which only an output the model lacks can have); its distance is remembered.
// Delay groups, link groups and bridge pairs are not consulted. Returns the outputs whose delay
// changed.
OutputSet CalculateDelays(DspParams& p, const Distances& distances, ChannelToolMemory& memory);

}  // namespace korvel
