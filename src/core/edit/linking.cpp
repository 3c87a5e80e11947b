/*
 * Makes and breaks output link groups and bridge pairs in DspParams, and asks the user through
 * UserQuestions before any settings are copied. A link group is a bit set kept in linkGroups at
 * its owner's index. LinkToggle picks its action from the membership of c and then of the selected
 * output s. Joining a group or creating one runs LinkCopy, which pushes the owner's settings to
 * the members. BridgeToggle couples outputs 2·pair and 2·pair+1 and copies the even output onto
 * the odd one.
 */
#include "core/edit/linking.h"

namespace korvel {

namespace {

// Crossovers, level and every band (frequency, gain, Q with its index) of `from` into `to`.
void CopyLinkedSettings(const OutputChannel& from, OutputChannel& to) {
    // The filter structs are copied whole, but each band copies only freq, gain, q and qIndex, so
    // the target's savedGain stays as it was.
    to.hpf = from.hpf;
    to.lpf = from.lpf;
    to.level = from.level;
    for (int b = 0; b < kBandCount; ++b) {
        to.bands[b].freq = from.bands[b].freq;
        to.bands[b].gain = from.bands[b].gain;
        to.bands[b].q = from.bands[b].q;
        to.bands[b].qIndex = from.bands[b].qIndex;
    }
}

// Asks before c joins a group; the tweeter guard refuses first.
LinkOutcome ConfirmJoin(const DspParams& p, int s, int c, UserQuestions& ask) {
    // The guard is checked before the question, so a guarded output is never asked about.
    if (IsTweeterGuarded(p.outputs[c])) {
        ask.Tell(kTextLinkFail);
        return LinkOutcome::kRefused;
    }
    const bool yes = ask.AskYesNo(kTextMsgLink, ChannelDisplayName(p, s), ChannelDisplayName(p, c));
    return yes ? LinkOutcome::kJoined : LinkOutcome::kDeclined;
}

}  // namespace

LinkResult LinkToggle(DspParams& p, int c, UserQuestions& ask) {
    const int s = p.selectedOutput;
    if (!ValidOutput(c) || !ValidOutput(s))
        return {LinkOutcome::kDeclined, 0};

    // c's own membership is handled first, so pressing the switch of any linked output only
    // unlinks it and never asks a question.
    if (const int g = LinkGroupOf(p, c); g == c) {
        const OutputSet former = p.linkGroups[g];
        p.linkGroups[g] = 0;
        return {LinkOutcome::kDissolved, former};
    } else if (g >= 0) {
        // Only c's bit is cleared, and the group keeps its owner and its other members.
        p.linkGroups[g] &= static_cast<OutputSet>(~OutputBit(c));
        return {LinkOutcome::kLeft, OutputBit(c)};
    }

    // Example: s = 2 owns group 2 holding outputs 2 and 6, and c = 5 is free. On yes, bit 5 is
    // added and LinkCopy(2) copies output 2's settings onto 5 and 6.
    if (const int g = LinkGroupOf(p, s); g >= 0) {
        const LinkOutcome outcome = ConfirmJoin(p, s, c, ask);
        if (outcome != LinkOutcome::kJoined)
            return {outcome, OutputBit(c)};
        p.linkGroups[g] |= OutputBit(c);
        LinkCopy(p, g);
        return {LinkOutcome::kJoined, OutputBit(c)};
    }
    if (c == s) {
        p.linkGroups[s] |= OutputBit(s);
        return {LinkOutcome::kSolo, OutputBit(s)};
    }
    const LinkOutcome outcome = ConfirmJoin(p, s, c, ask);
    if (outcome != LinkOutcome::kJoined)
        return {outcome, OutputBit(c)};
    // The bits are set before LinkCopy so that it finds c among the members.
    p.linkGroups[s] |= OutputBit(s) | OutputBit(c);
    LinkCopy(p, s);
    return {LinkOutcome::kCreated, static_cast<OutputSet>(OutputBit(s) | OutputBit(c))};
}

OutputSet LinkCopy(DspParams& p, int g) {
    if (!ValidOutput(g))
        return 0;
    OutputSet written = 0;
    for (int i = 0; i < kMaxOutputs; ++i) {
        if (i != g && (p.linkGroups[g] & OutputBit(i))) {
            CopyLinkedSettings(p.outputs[g], p.outputs[i]);
            written |= OutputBit(i);
        }
    }
    return written;
}

BridgeOutcome BridgeToggle(DspParams& p, int pair, UserQuestions& ask) {
    if (pair < 0 || pair >= kBridgePairs)
        return BridgeOutcome::kDeclined;
    if (p.bridges[pair]) {
        p.bridges[pair] = false;
        return BridgeOutcome::kCleared;
    }
    // Pair 3 covers outputs 6 and 7.
    const int a = 2 * pair;
    const int b = a + 1;
    if (!ask.AskYesNo(kTextMsgBridge, ChannelDisplayName(p, a), ChannelDisplayName(p, b)))
        return BridgeOutcome::kDeclined;

    p.bridges[pair] = true;
    OutputChannel& to = p.outputs[b];
    CopyLinkedSettings(p.outputs[a], to);
    to.phase = p.outputs[a].phase;
    // b's delay is kept in oldDelay before it is overwritten, the same order the delay propagation
    // uses.
    to.oldDelay = to.delay;
    to.delay = p.outputs[a].delay;
    p.routing[b] = p.routing[a];
    p.selectedOutput = a;
    return BridgeOutcome::kSet;
}

void ClearCouplingsForFactoryReset(DspParams& p) {
    p.linkGroups.fill(0);
    p.bridges.fill(false);
    p.curveMask = 0;
}

}  // namespace korvel
