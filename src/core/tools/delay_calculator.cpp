/*
 * Keeps the distances being edited within 0..maxDelay and turns them into delays: the farthest
 * output gets 0, and each nearer one waits the difference.
 */
#include "core/tools/delay_calculator.h"

#include <algorithm>

#include "core/model/device_model.h"

namespace korvel {

namespace {
constexpr int kWheelNotch = 120;
}

Distances LoadDistances(const ChannelToolMemory& memory, int maxDelay) {
    Distances d{};
    for (int k = 0; k < kMaxOutputs; ++k)
        d[k] = std::clamp(static_cast<int>(memory.calcDistance[k]), 0, std::max(maxDelay, 0));
    return d;
}

int DistanceKeyStep(int distance, bool up, int maxDelay) {
    if (up)
        return distance >= maxDelay ? distance : distance + 1;
    return distance <= 0 ? distance : distance - 1;
}

int DistanceWheelStep(int distance, int angleDelta, int maxDelay) {
    if (angleDelta == kWheelNotch)
        return distance >= maxDelay - 1 ? distance : distance + 1;
    if (angleDelta == -kWheelNotch)
        return distance <= 0 ? distance : distance - 1;
    return distance;
}

OutputSet CalculateDelays(DspParams& p, const Distances& distances, ChannelToolMemory& memory) {
    const int outputs = std::min(OutputCount(p.modelIndex), kMaxOutputs);
    int far = 0;
    for (int k = 0; k < outputs; ++k)
        far = std::max(far, distances[k]);
    const int maxDelay = std::max(p.maxDelay, 0);
    OutputSet changed = 0;
    for (int k = 0; k < kMaxOutputs; ++k) {
        OutputChannel& out = p.outputs[k];
        const int distance = std::clamp(distances[k], 0, maxDelay);
        // Distances 300, 120 and 0 give far 300 and delays 0, 180 and 300; a distance above far
        // would give a negative delay, which the clamp turns into 0.
        const int delay = std::clamp(far - distance, 0, maxDelay);
        out.oldDelay = out.delay;
        if (out.delay != delay)
            changed |= OutputBit(k);
        out.delay = static_cast<uint16_t>(delay);
        memory.calcDistance[k] = static_cast<uint16_t>(distance);
    }
    return changed;
}

}  // namespace korvel
