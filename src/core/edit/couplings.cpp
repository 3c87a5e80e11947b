/*
 * Read-only lookups of how outputs are coupled, built on the OutputSet bitmask. Each one scans the
 * link or delay group masks for the output's bit, or checks its pair's bridge flag.
 */
#include "core/edit/couplings.h"

#include "core/model/device_model.h"

namespace korvel {

namespace {}  // namespace

bool IsTweeterGuarded(const OutputChannel& out) {
    return out.hpf.freq > kTweeterGuardHz && out.hpf.slope < kSlopeOff;
}

int LinkGroupOf(const DspParams& p, int output, int groupCount) {
    if (!ValidOutput(output))
        return -1;
    for (int g = 0; g < groupCount && g < kMaxOutputs; ++g) {
        if (p.linkGroups[g] & OutputBit(output))
            return g;
    }
    return -1;
}

int BridgePartner(const DspParams& p, int output) {
    if (!ValidOutput(output) || !p.bridges[output / 2])
        return -1;
    // Pairs are outputs 2k and 2k+1 sharing bridges[k]; XOR with 1 gives the other one, so 5 gives
    // 4.
    return output ^ 1;
}

int DelayGroupOf(const DspParams& p, int output) {
    if (!ValidOutput(output))
        return -1;
    for (int d = 0; d < kMaxOutputs; ++d) {
        if (p.delayGroups[d] & OutputBit(output))
            return d;
    }
    return -1;
}

OutputSet GroupOrPairTargets(const DspParams& p, int s) {
    if (!ValidOutput(s))
        return 0;
    // A link group takes precedence over the bridge pair, so a linked output's partner is included
    // only if it is in the group.
    if (const int g = LinkGroupOf(p, s); g >= 0)
        return p.linkGroups[g];
    OutputSet set = OutputBit(s);
    if (const int partner = BridgePartner(p, s); partner >= 0)
        set |= OutputBit(partner);
    return set;
}

bool IsTied(const DspParams& p, int i) {
    const int s = p.selectedOutput;
    if (!ValidOutput(i) || !ValidOutput(s) || i >= OutputCount(p.modelIndex))
        return false;
    if (i == s || BridgePartner(p, s) == i)
        return true;
    const int g = LinkGroupOf(p, s);
    return g >= 0 && (p.linkGroups[g] & OutputBit(i)) != 0;
}

}  // namespace korvel
