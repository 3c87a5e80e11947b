#pragma once
// Making and dissolving link groups and bridge pairs, and what is copied when they are made.
// Everything here changes DspParams only; the image synchronisation writes the bytes.

#include "core/edit/couplings.h"
#include "core/edit/user_questions.h"

namespace korvel {

enum class LinkOutcome {
    kDissolved,  // c owned its group: the whole group was cleared
    kLeft,       // c left the group it was in
    kJoined,     // c was added to s's group and given the owner's settings (LinkCopy)
    kCreated,    // a new group owned by s holds s and c; c was given s's settings (LinkCopy)
    kSolo,       // c = s in no group: a group of one, made without a question
    kRefused,    // the tweeter guard refused c ("idsLinkFail" was shown); nothing changed
    kDeclined,   // the user declined the question; nothing changed
};

struct LinkResult {
    LinkOutcome outcome;
    // Outputs whose link badge must be redrawn: the former members of a dissolved group, c,
    // and s when a group was created. After kRefused/kDeclined it holds c, whose option must
    // return to unselected.
    OutputSet badges;
    // True when settings were copied: the window refreshes every control and reloads the graph.
    bool Copied() const {
        return outcome == LinkOutcome::kJoined || outcome == LinkOutcome::kCreated;
    }
    // True when any link group changed (the window redraws its channel selectors).
    bool GroupsChanged() const {
        return outcome != LinkOutcome::kRefused && outcome != LinkOutcome::kDeclined;
    }
};

// The link switch of output c (0..15) was pressed while p.selectedOutput = s is selected.
//  - c in a group it owns: the group dissolves. c in another group: c leaves it.
//  - c in no group, s in group g: "idsLinkFail" if c is tweeter-guarded; else asks
//    "idsMsgLink" (names of s, c) and on yes adds c to g and runs LinkCopy(g).
//  - c in no group, s in none, c != s: the same guard and question; on yes group s gets s and
//    c, LinkCopy(s).
//  - c = s in no group: group s gets s, no question.
// An output c outside 0..15 changes nothing (kDeclined with no badges).
LinkResult LinkToggle(DspParams& p, int c, UserQuestions& ask);

// Copies owner g's crossovers (both filters: frequency, type, slope), level and all 31 bands
// (frequency, gain, q with qIndex) to every other member of group g. Phase, delay, routing and
// input levels stay. Returns the members written (owner excluded).
OutputSet LinkCopy(DspParams& p, int g);

enum class BridgeOutcome {
    kCleared,   // the pair was set and is now cleared; nothing was copied back
    kSet,       // confirmed: the pair is set, output 2p's settings copied to 2p+1, and 2p is
                // the selected output
    kDeclined,  // the user declined: nothing changed
};

// The bridge switch of pair p (0..7, outputs 2p and 2p+1) was pressed. A set pair is cleared
// without a question. Otherwise asks "idsMsgBridge" (names of 2p, 2p+1); on yes sets the pair
// and copies from a = 2p to b = 2p+1: level, both filters, phase, routing mask, delay (b's
// previous delay becomes its oldDelay) and all 31 bands with qIndex; input levels stay; then
// p.selectedOutput := a. A pair outside 0..7 changes nothing (kDeclined).
BridgeOutcome BridgeToggle(DspParams& p, int pair, UserQuestions& ask);

// The console's side of a factory reset: clears all link groups, bridge flags and the curve
// mask (the processor resets everything else itself).
void ClearCouplingsForFactoryReset(DspParams& p);

}  // namespace korvel
