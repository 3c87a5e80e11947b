// Link groups and bridge pairs: how they are made and dissolved, and what they copy.

#include <gtest/gtest.h>

#include "core/edit/linking.h"
#include "core/model/q_table.h"
#include "edit_fixture.h"

namespace korvel {
namespace {

// Output numbers in Out() and Outputs() start at 1, while LinkToggle, BridgeToggle and the model's
// arrays take 0-based indices. Index 2 is output 3.
class Linking : public test::EditTest {
  protected:
    // Output 1 gets settings that differ from every default.
    void GiveOutput1Settings() {
        Out(1).hpf = {kBessel, 120, 3};
        Out(1).lpf = {kLinkwitzRiley, 8000, 5};
        Out(1).level = 45;
        Out(1).phase = true;
        Out(1).delay = 77;
        // Output 1's routing and input level are given values so that the tests can show a link
        // does not copy them.
        p.routing[0] = 0x3;
        p.inputLevels[0][0] = 9;
        // Every band gets its own frequency and gain, so a copy that misses a band or shifts bands
        // would fail the per-band checks.
        for (int b = 0; b < kBandCount; ++b) {
            Out(1).bands[b] = {static_cast<uint16_t>(100 + b), static_cast<uint16_t>(100 + b), 2.1,
                               QIndexFor(2.1), 150};
        }
    }
};

TEST_F(Linking, LinkingOutput3WhileOutput1IsSelectedMakesGroup0AndCopiesOutput1) {
    GiveOutput1Settings();
    // Output 3 gets its own routing first, so the check below shows the link left it in place.
    p.routing[2] = 0x544;
    // Queues a yes for the one confirmation that LinkToggle asks.
    ask.answers = {true};
    const LinkResult r = LinkToggle(p, 2, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kCreated);
    EXPECT_EQ(r.badges, Outputs({1, 3}));
    EXPECT_TRUE(r.Copied());
    EXPECT_EQ(p.linkGroups[0], Outputs({1, 3}));
    ASSERT_EQ(ask.asked.size(), 1u);
    // The question names the selected output first and the output being linked second.
    EXPECT_EQ(ask.asked[0], "idsMsgLink|CH1|CH3");

    EXPECT_EQ(Out(3).hpf.freq, 120);
    EXPECT_EQ(Out(3).hpf.type, kBessel);
    EXPECT_EQ(Out(3).hpf.slope, 3);
    EXPECT_EQ(Out(3).lpf.freq, 8000);
    EXPECT_EQ(Out(3).lpf.slope, 5);
    EXPECT_EQ(Out(3).level, 45);
    for (int b = 0; b < kBandCount; ++b) {
        EXPECT_EQ(Out(3).bands[b].freq, 100 + b);
        EXPECT_EQ(Out(3).bands[b].gain, 100 + b);
        EXPECT_EQ(Out(3).bands[b].q, 2.1);
        EXPECT_EQ(Out(3).bands[b].qIndex, QIndexFor(2.1));
    }
    // Phase, delay, routing and input levels are not shared by a link group.
    EXPECT_FALSE(Out(3).phase);
    EXPECT_EQ(Out(3).delay, 0);
    EXPECT_EQ(p.routing[2], 0x544u);
    EXPECT_EQ(p.inputLevels[2][0], 0);
}

// Output 1 is the group's first member. Toggling output 3 only takes it out of the group, and
// badges hold just that output. Toggling output 1 empties group slot 0, and badges hold the
// members that were left. Neither case asks a question.
TEST_F(Linking, TheOwnerDissolvesTheWholeGroupAnotherMemberOnlyLeaves) {
    p.linkGroups[0] = Outputs({1, 3, 5});
    p.selectedOutput = 0;
    LinkResult r = LinkToggle(p, 2, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kLeft);
    EXPECT_EQ(r.badges, Outputs({3}));
    EXPECT_EQ(p.linkGroups[0], Outputs({1, 5}));

    r = LinkToggle(p, 0, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kDissolved);
    EXPECT_EQ(r.badges, Outputs({1, 5}));
    EXPECT_EQ(p.linkGroups[0], 0);
    EXPECT_TRUE(ask.asked.empty());
}

// The question names the selected member, output 3. The copied values, level 45 and band 7 gain
// 107, are output 1's.
TEST_F(Linking, AnOutputJoinsTheGroupOfTheSelectedMemberWithTheOwnersSettings) {
    GiveOutput1Settings();
    p.linkGroups[0] = Outputs({1, 3});
    p.selectedOutput = 2;
    ask.answers = {true};
    const LinkResult r = LinkToggle(p, 5, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kJoined);
    EXPECT_EQ(p.linkGroups[0], Outputs({1, 3, 6}));
    EXPECT_EQ(ask.asked[0], "idsMsgLink|CH3|CH6");
    EXPECT_EQ(Out(6).level, 45);
    EXPECT_EQ(Out(6).bands[7].gain, 107);
}

// Output 5 has a 400 Hz high-pass at slope 1. The refusal only tells "idsLinkFail" and never asks.
// Setting the slope off lifts the guard, so the question is asked, and the "no" answer leaves both
// the groups and the filter as they were.
TEST_F(Linking, ATweeterGuardedOutputIsRefusedButWithItsSlopeOffItIsAsked) {
    Out(5).hpf = {kButterworth, 400, 1};  // 400 Hz at 12 dB/oct
    LinkResult r = LinkToggle(p, 4, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kRefused);
    EXPECT_EQ(r.badges, Outputs({5}));
    EXPECT_EQ(ask.told, std::vector<std::string>{"idsLinkFail"});
    EXPECT_TRUE(ask.asked.empty());
    EXPECT_EQ(p.linkGroups, decltype(p.linkGroups){});

    // At exactly 350 Hz the guard does not apply.
    Out(5).hpf.freq = 350;
    // 350 Hz itself is not guarded, so the guard applies only above 350 Hz.
    EXPECT_FALSE(IsTweeterGuarded(Out(5)));

    Out(5).hpf = {kButterworth, 400, kSlopeOff};
    ask.answers = {false};
    r = LinkToggle(p, 4, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kDeclined);
    EXPECT_EQ(r.badges, Outputs({5}));
    EXPECT_EQ(ask.asked.size(), 1u);
    EXPECT_EQ(p.linkGroups, decltype(p.linkGroups){});
    EXPECT_EQ(Out(5).hpf.freq, 400);  // nothing copied on a declined question
}

TEST_F(Linking, TheGuardAlsoRefusesJoiningAnExistingGroup) {
    p.linkGroups[0] = Outputs({1, 2});
    Out(4).hpf = {kButterworth, 1000, 7};
    // The guard is checked before joining as well as before creating: output 4's 1000 Hz filter
    // blocks it from joining group {1, 2}.
    EXPECT_EQ(LinkToggle(p, 3, ask).outcome, LinkOutcome::kRefused);
    EXPECT_EQ(p.linkGroups[0], Outputs({1, 2}));
}

TEST_F(Linking, TheSelectedOutputAloneMakesAGroupOfOneWithoutAQuestion) {
    p.selectedOutput = 3;
    const LinkResult r = LinkToggle(p, 3, ask);
    EXPECT_EQ(r.outcome, LinkOutcome::kSolo);
    // The group of one goes into the slot at the selected output's index, 3.
    EXPECT_EQ(p.linkGroups[3], Outputs({4}));
    EXPECT_TRUE(ask.asked.empty());
}

// Bridge pair 1 is outputs 3 and 4. The answers are "no" and then "yes", so the first toggle
// changes nothing. The second copies every setting of output 3, including phase, delay and
// routing, that a link group does not copy. It also moves the selection to output 3.
TEST_F(Linking, BridgingAsksThenCopiesTheFirstOutputAndSelectsIt) {
    Out(3).hpf = {kBessel, 120, 3};
    Out(3).level = 45;
    Out(3).phase = true;
    Out(3).delay = 77;
    Out(3).bands[9] = {1234, 99, 0.5, QIndexFor(0.5), 150};
    p.routing[2] = 0x3;
    Out(4).delay = 20;
    p.selectedOutput = 3;
    ask.answers = {false, true};

    EXPECT_EQ(BridgeToggle(p, 1, ask), BridgeOutcome::kDeclined);
    EXPECT_FALSE(p.bridges[1]);
    EXPECT_EQ(Out(4).delay, 20);

    EXPECT_EQ(BridgeToggle(p, 1, ask), BridgeOutcome::kSet);
    EXPECT_EQ(ask.asked[1], "idsMsgBridge|CH3|CH4");
    EXPECT_TRUE(p.bridges[1]);
    EXPECT_EQ(p.selectedOutput, 2);
    EXPECT_EQ(Out(4).hpf.freq, 120);
    EXPECT_EQ(Out(4).level, 45);
    EXPECT_TRUE(Out(4).phase);
    EXPECT_EQ(Out(4).delay, 77);
    // Output 4's previous delay of 20 is kept in oldDelay when the copied 77 replaces it.
    EXPECT_EQ(Out(4).oldDelay, 20);
    EXPECT_EQ(p.routing[3], 0x3u);
    EXPECT_EQ(Out(4).bands[9].freq, 1234);
    EXPECT_EQ(Out(4).bands[9].gain, 99);
    EXPECT_EQ(Out(4).bands[9].q, 0.5);
    // 30 is the Q index that the test expects for a Q of 0.5.
    EXPECT_EQ(Out(4).bands[9].qIndex, 30);

    // Clearing asks nothing and copies nothing back.
    Out(4).level = 300;
    EXPECT_EQ(BridgeToggle(p, 1, ask), BridgeOutcome::kCleared);
    EXPECT_FALSE(p.bridges[1]);
    EXPECT_EQ(Out(3).level, 45);
    EXPECT_EQ(ask.asked.size(), 2u);
}

// Pair 0 is outputs 1 and 2. Output 1's input level is not copied into output 2's.
TEST_F(Linking, BridgingLeavesInputLevelsAlone) {
    p.inputLevels[0][3] = 12;
    ask.answers = {true};
    ASSERT_EQ(BridgeToggle(p, 0, ask), BridgeOutcome::kSet);
    EXPECT_EQ(p.inputLevels[1][3], 0);
}

TEST_F(Linking, AFactoryResetClearsLinkGroupsBridgesAndTheCurveMask) {
    p.linkGroups[2] = Outputs({3, 4});
    p.bridges[5] = true;
    p.curveMask = 0x00FF;
    p.delayGroups[0] = Outputs({1, 2});
    ClearCouplingsForFactoryReset(p);
    EXPECT_EQ(p.linkGroups, decltype(p.linkGroups){});
    EXPECT_EQ(p.bridges, decltype(p.bridges){});
    EXPECT_EQ(p.curveMask, 0);
    // Delay groups survive the factory reset, unlike links, bridges and the curve mask.
    EXPECT_EQ(p.delayGroups[0], Outputs({1, 2}));
}

// The selected output 3, its bridge partner 4, and the members of group slot 2 count as tied.
// Output 15 is left out because model 13 has only 14 outputs.
TEST_F(Linking, TiedOutputsAreTheSelectedOneItsSetPartnerAndItsGroupOnTheModel) {
    p.modelIndex = 13;  // 14 outputs
    p.bridges[1] = true;
    p.linkGroups[2] = Outputs({3, 11, 14, 15});
    p.selectedOutput = 2;
    OutputSet tied = 0;
    for (int i = 0; i < kMaxOutputs; ++i) {
        if (IsTied(p, i))
            tied |= OutputBit(i);
    }
    EXPECT_EQ(tied, Outputs({3, 4, 11, 14}));  // output 15 is not on the 14-output model
}

}  // namespace
}  // namespace korvel
