// Which outputs an edit of one output reaches: link groups, bridge pairs and delay groups.

#include <gtest/gtest.h>

#include "core/edit/channel_edits.h"
#include "core/edit/eq_edits.h"
#include "core/edit/propagate.h"
#include "core/model/q_table.h"
#include "edit_fixture.h"

namespace korvel {
namespace {

using Propagation = test::EditTest;

// Bridge pair p joins outputs 2p+1 and 2p+2, so pairs = 2 sets outputs 3 and 4. In the cases, band
// gain, high-pass and level follow link group 0 when the output belongs to it, and otherwise its
// set pair. A Q change reaches both. Phase and routing follow only the pair.
TEST_F(Propagation, FollowsTheGroupOrPairRuleAndTheQException) {
    enum Edit { kGain, kQ, kHpf, kLevel, kPhase, kRouting };
    const struct {
        const char* what;
        OutputSet group0;  // link group 0
        int pairs;         // bit p = bridge pair p set
        int edited;        // output number
        Edit edit;
        OutputSet reached;
    } cases[] = {
        {"gain in a group", Outputs({1, 3, 5}), 0, 1, kGain, Outputs({1, 3, 5})},
        {"a group beats the pair", Outputs({1, 3, 5}), 1, 1, kGain, Outputs({1, 3, 5})},
        {"gain on a set pair", 0, 1, 2, kGain, Outputs({1, 2})},
        {"gain alone", 0, 0, 2, kGain, Outputs({2})},
        {"Q also reaches the partner", Outputs({1, 3}), 1, 1, kQ, Outputs({1, 2, 3})},
        {"Q on a set pair", 0, 2, 4, kQ, Outputs({3, 4})},
        {"high-pass in a group", Outputs({1, 3}), 0, 3, kHpf, Outputs({1, 3})},
        {"level of either half", 0, 2, 4, kLevel, Outputs({3, 4})},
        {"level in a group", Outputs({1, 7}), 0, 7, kLevel, Outputs({1, 7})},
        {"phase ignores a group", Outputs({1, 3}), 0, 1, kPhase, Outputs({1})},
        {"phase on a set pair", 0, 2, 4, kPhase, Outputs({3, 4})},
        {"routing on output 3", 0, 3, 3, kRouting, Outputs({3, 4})},
        {"routing on output 1", 0, 3, 1, kRouting, Outputs({1, 2})},
        {"routing ignores a group", Outputs({1, 3}), 0, 3, kRouting, Outputs({3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from defaults, so no group, pair or value carries over from the
        // previous case.
        ResetToDefaults(p);
        p.linkGroups[0] = c.group0;
        for (int pair = 0; pair < kBridgePairs; ++pair)
            p.bridges[pair] = (c.pairs >> pair) & 1;
        // Band and filter setters take no output index; they act on the selected output.
        p.selectedOutput = c.edited - 1;
        const int n = c.edited - 1;
        OutputSet wrote = 0;
        switch (c.edit) {
            case kGain:
                wrote = SetBandGain(p, 4, 185);
                break;
            case kQ:
                wrote = SetBandQIndex(p, 4, 60);
                break;
            case kHpf:
                wrote = SetFilterFreq(p, FilterSide::kHighPass, 90);
                break;
            case kLevel:
                wrote = SetLevel(p, n, 77);
                break;
            case kPhase:
                wrote = TogglePhase(p, n);
                break;
            case kRouting:
                wrote = ToggleRoutingBit(p, n, 10);
                break;
        }
        // The returned set must name exactly the outputs that were written.
        EXPECT_EQ(wrote, c.reached);
        for (int i = 0; i < kMaxOutputs; ++i) {
            const bool reached = (c.reached >> i) & 1;
            const OutputChannel& out = p.outputs[i];
            const OutputChannel def;
            switch (c.edit) {
                case kGain:
                    // Outputs that were not reached keep the default gain of 150 that the test
                    // expects after the reset.
                    EXPECT_EQ(out.bands[4].gain, reached ? 185 : 150) << "output " << i + 1;
                    break;
                case kQ:
                    // The reset Q index 87 and Q 4.32 are the defaults the test expects for
                    // outputs that were not reached.
                    EXPECT_EQ(out.bands[4].qIndex, reached ? 60 : 87) << "output " << i + 1;
                    EXPECT_EQ(out.bands[4].q, reached ? QTable()[60] : 4.32) << "output " << i + 1;
                    break;
                case kHpf:
                    EXPECT_EQ(out.hpf.freq, reached ? 90 : def.hpf.freq) << "output " << i + 1;
                    break;
                case kLevel:
                    EXPECT_EQ(out.level, reached ? 77 : 0) << "output " << i + 1;
                    break;
                case kPhase:
                    EXPECT_EQ(out.phase, reached) << "output " << i + 1;
                    break;
                case kRouting:
                    EXPECT_EQ((p.routing[i] >> 10) & 1, reached ? 1u : 0u) << "output " << i + 1;
                    break;
            }
        }
    }
}

// Output 2 already has bit 10. A flip would clear it, so the test shows the partner copies output
// 1's new state.
TEST_F(Propagation, ARoutingBitTakesTheEditedOutputsNewStateNotAFlip) {
    p.bridges[0] = true;
    p.routing[0] = 0;
    p.routing[1] = 1u << 10;
    EXPECT_EQ(ToggleRoutingBit(p, 0, 10), Outputs({1, 2}));
    EXPECT_EQ(p.routing[0], 1u << 10);
    EXPECT_EQ(p.routing[1], 1u << 10);
}

// Members move by the edited output's change from their current delay. At the last step output 5
// goes from 850 to 800.
TEST_F(Propagation, ADelayGroupMovesTogetherWithinZeroAndTheMaximum) {
    p.delayGroups[3] = Outputs({2, 5});
    Out(2).delay = 100;
    Out(5).delay = 20;
    // Raising output 2 from 100 to 150 moves output 5 from 20 to 70; lowering it by 50 brings
    // output 5 back to 20; lowering by 100 more stops it at 0; the maximum clamps upwards.
    const struct {
        int delayOf2;
        int delayOf5;
    } steps[] = {{150, 70}, {100, 20}, {0, 0}, {850, 850}, {800, 800}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.delayOf2);
        const int before = Out(5).delay;
        const OutputSet wrote = SetDelay(p, 1, step.delayOf2);
        EXPECT_EQ(Out(2).delay, step.delayOf2);
        EXPECT_EQ(Out(5).delay, step.delayOf5);
        EXPECT_EQ(Out(5).oldDelay, before);
        // Output 5 is counted as written only when its delay actually changed.
        EXPECT_EQ(wrote, before != step.delayOf5 ? Outputs({2, 5}) : Outputs({2}));
    }
}

// Setting output 3 from 400 to 448 adds 48 to each member. Output 5 would reach 878 but stops at
// 850. Setting output 3 to 0 subtracts 448: output 2 would reach −390 and stops at 0, and output 5
// drops from 850 to 402. So the clamp changes how far apart the members are.
TEST_F(Propagation, AllMembersOfADelayGroupShiftAndNoneLeavesTheRange) {
    p.delayGroups[0] = Outputs({2, 3, 5});
    Out(2).delay = 10;
    Out(3).delay = 400;
    Out(5).delay = 830;
    EXPECT_EQ(SetDelay(p, 2, 448), Outputs({2, 3, 5}));
    EXPECT_EQ(Out(2).delay, 58);
    EXPECT_EQ(Out(5).delay, 850);
    EXPECT_EQ(SetDelay(p, 2, 0), Outputs({2, 3, 5}));
    EXPECT_EQ(Out(2).delay, 0);
    EXPECT_EQ(Out(5).delay, 402);
    EXPECT_EQ(Out(4).delay, 0);
}

// At firmware 201006, SetDelay writes only the edited output.
TEST_F(Propagation, OldFirmwareDoesNotMoveDelayGroups) {
    p.firmwareDate = 201006;
    p.delayGroups[0] = Outputs({1, 2});
    EXPECT_EQ(SetDelay(p, 0, 48), Outputs({1}));
    EXPECT_EQ(Out(2).delay, 0);
}

// Pair 2 is outputs 5 and 6. Only the partner records its previous delay, so output 5's oldDelay
// stays 0.
TEST_F(Propagation, ABridgePartnerTakesTheDelayAndKeepsItsOldOne) {
    p.bridges[2] = true;
    Out(6).delay = 33;
    EXPECT_EQ(SetDelay(p, 4, 96), Outputs({5, 6}));
    EXPECT_EQ(Out(6).delay, 96);
    EXPECT_EQ(Out(6).oldDelay, 33);
    EXPECT_EQ(Out(5).oldDelay, 0);
}

// Output 3's level is copied to the other sub channels. Output 9 already holds 120, so only output
// 5 is reported as written.
TEST_F(Propagation, SubChannelsTakeTheLevelOfTheGivenMember) {
    p.subChannelMask = Outputs({3, 5, 9});
    Out(3).level = 120;
    Out(9).level = 120;
    Out(5).level = 40;
    EXPECT_EQ(ApplySubChannelLevel(p, 2), Outputs({5}));
    EXPECT_EQ(Out(5).level, 120);
    // An output outside the mask copies nothing and returns an empty set.
    EXPECT_EQ(ApplySubChannelLevel(p, 3), 0);  // output 4 is not a sub channel
    EXPECT_EQ(Out(4).level, 0);
}

}  // namespace
}  // namespace korvel
