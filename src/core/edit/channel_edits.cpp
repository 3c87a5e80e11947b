/*
 * Applies single edits to an output strip or to the input levels of a DspParams. Each function
 * checks its range first and returns 0 without touching anything on a bad value. Level, mute,
 * phase, routing and delay edits pass the output and field to Propagate and return its set of
 * written outputs. The group shift and sub-channel sharing collect and return the bits they
 * changed themselves.
 */
#include "core/edit/channel_edits.h"

#include <algorithm>

#include "core/edit/propagate.h"

namespace korvel {

namespace {

OutputSet StoreLevel(DspParams& p, int n, int code) {
    p.outputs[n].level = static_cast<uint16_t>(code);
    return Propagate(p, n, Field::kLevel);
}

}  // namespace

OutputSet SetLevel(DspParams& p, int n, int code) {
    if (!ValidOutput(n) || code < 0 || code > kLevelOff || code == p.outputs[n].level)
        return 0;
    return StoreLevel(p, n, code);
}

OutputSet ToggleOutputMute(DspParams& p, int n, uint16_t& savedLevel) {
    if (!ValidOutput(n))
        return 0;
    OutputChannel& out = p.outputs[n];
    // Unmuting restores savedLevel only when it is a valid code; otherwise the level stays at
    // kLevelOff, yet Propagate still runs.
    if (out.level == kLevelOff) {
        if (savedLevel <= kLevelOff)
            out.level = savedLevel;
    } else {
        if (out.level <= kLevelOff)
            savedLevel = out.level;
        out.level = kLevelOff;
    }
    return Propagate(p, n, Field::kLevel);
}

OutputSet TogglePhase(DspParams& p, int n) {
    if (!ValidOutput(n))
        return 0;
    p.outputs[n].phase = !p.outputs[n].phase;
    return Propagate(p, n, Field::kPhase);
}

OutputSet ToggleRoutingBit(DspParams& p, int n, int bit) {
    if (!ValidOutput(n) || bit < 0 || bit >= kRoutingMaskBits)
        return 0;
    // XOR flips the bit: with bit 3, mask 0b1000 becomes 0 and 0 becomes 0b1000.
    p.routing[n] ^= 1u << bit;
    return Propagate(p, n, Field::kRouting, bit);
}

OutputSet SetDelay(DspParams& p, int n, int steps) {
    if (!ValidOutput(n) || steps < 0 || steps > p.maxDelay)
        return 0;
    OutputChannel& out = p.outputs[n];
    // oldDelay is overwritten even when steps equals the current delay.
    out.oldDelay = out.delay;
    out.delay = static_cast<uint16_t>(steps);
    return Propagate(p, n, Field::kDelay);
}

OutputSet ShiftDelayGroup(DspParams& p, int n, int diff) {
    const int d = DelayGroupOf(p, n);
    if (d < 0)
        return 0;
    // A negative maxDelay counts as 0, so the clamp range stays valid. Example with maxDelay 100:
    // delay 10 and diff -15 give 0; delay 95 and diff 10 give 100.
    const int maxDelay = std::max(p.maxDelay, 0);
    OutputSet moved = 0;
    for (int i = 0; i < kMaxOutputs; ++i) {
        if (i == n || !(p.delayGroups[d] & OutputBit(i)))
            continue;
        OutputChannel& out = p.outputs[i];
        out.oldDelay = out.delay;
        const int shifted = std::clamp(static_cast<int>(out.delay) + diff, 0, maxDelay);
        if (shifted != out.delay)
            moved |= OutputBit(i);
        out.delay = static_cast<uint16_t>(shifted);
    }
    return moved;
}

OutputSet ApplySubChannelLevel(DspParams& p, int n) {
    if (!ValidOutput(n) || !(p.subChannelMask & OutputBit(n)))
        return 0;
    OutputSet changed = 0;
    for (int i = 0; i < kMaxOutputs; ++i) {
        if (i != n && (p.subChannelMask & OutputBit(i)) &&
            p.outputs[i].level != p.outputs[n].level) {
            p.outputs[i].level = p.outputs[n].level;
            changed |= OutputBit(i);
        }
    }
    return changed;
}

bool SetInputLevel(DspParams& p, int n, int inputBit, int value) {
    const int slot = InputSlotOfBit(inputBit);
    if (!ValidOutput(n) || slot < 0 || value < 0 || value > kInputLevelOff)
        return false;
    uint8_t& level = p.inputLevels[n][slot];
    if (level == value)
        return false;
    level = static_cast<uint8_t>(value);
    return true;
}

}  // namespace korvel
