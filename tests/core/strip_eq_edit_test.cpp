// Strip and equaliser edits: mute, bypass, resets, and the ranges no edit may leave.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/edit/channel_edits.h"
#include "core/edit/eq_edits.h"
#include "core/edit/text_entries.h"
#include "core/format/value_format.h"
#include "core/model/band_defaults.h"
#include "core/model/q_table.h"
#include "edit_fixture.h"

namespace korvel {
namespace {

using StripEdits = test::EditTest;
using EqEdits = test::EditTest;

// The first toggle should keep 125 (shown as -12.5dB) in saved and write the off code; the second
// writes saved back. Below, off is typed instead, so savedOf2 is never filled and unmuting gives
// its 0, not the lost 200.
TEST_F(StripEdits, MutingRestoresTheSavedLevelAndATypedOffRestoresZero) {
    uint16_t saved = 0;
    Out(1).level = 125;
    EXPECT_EQ(ToggleOutputMute(p, 0, saved), Outputs({1}));
    EXPECT_EQ(FormatChannelLevel(Out(1).level), "OFF");
    ToggleOutputMute(p, 0, saved);
    EXPECT_EQ(FormatChannelLevel(Out(1).level), "-12.5dB");

    uint16_t savedOf2 = 0;
    Out(2).level = 200;
    ASSERT_EQ(ApplyLevelText(u"off", p, 1), Outputs({2}));
    ToggleOutputMute(p, 1, savedOf2);
    EXPECT_EQ(FormatChannelLevel(Out(2).level), "0.0dB");
}

// bridges[1] joins outputs 3 and 4; toggling index 3 (output 4) must report and mute both, and the
// check is on the partner.
TEST_F(StripEdits, MutingOneHalfOfABridgedPairMutesBoth) {
    uint16_t saved = 0;
    p.bridges[1] = true;
    Out(3).level = Out(4).level = 60;
    EXPECT_EQ(ToggleOutputMute(p, 3, saved), Outputs({3, 4}));
    EXPECT_EQ(Out(3).level, kLevelOff);
}

// Each call goes one step past a limit: level 0..600, output index 0..15, delay 0..850, input
// level 0..60, band gain 0..300, frequency 20..20000, Q outside 0.1..10 or NaN, Q index beyond the
// table, filter type 3, slope 9 and routing bit 24. A return of 0 means no output changed.
TEST_F(StripEdits, NoEditStoresAValueOutsideItsRange) {
    p.selectedOutput = 0;
    EXPECT_EQ(SetLevel(p, 0, 601), 0);
    EXPECT_EQ(SetLevel(p, 0, -1), 0);
    EXPECT_EQ(SetLevel(p, 16, 5), 0);
    EXPECT_EQ(SetDelay(p, 0, 851), 0);
    EXPECT_EQ(SetDelay(p, 0, -1), 0);
    EXPECT_FALSE(SetInputLevel(p, 0, 0, 61));
    EXPECT_FALSE(SetInputLevel(p, 0, 0, -1));
    EXPECT_EQ(SetBandGain(p, 0, 301), 0);
    EXPECT_EQ(SetBandGain(p, 0, -1), 0);
    EXPECT_EQ(SetBandFreq(p, 0, 19), 0);
    EXPECT_EQ(SetBandFreq(p, 0, 20001), 0);
    EXPECT_EQ(SetBandQ(p, 0, 0.09), 0);
    EXPECT_EQ(SetBandQ(p, 0, 10.01), 0);
    EXPECT_EQ(SetBandQ(p, 0, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SetBandQIndex(p, 0, kQCount), 0);
    EXPECT_EQ(SetBandQIndex(p, 0, -1), 0);
    EXPECT_EQ(SetFilterFreq(p, FilterSide::kHighPass, 19), 0);
    EXPECT_EQ(SetFilterFreq(p, FilterSide::kLowPass, 20001), 0);
    EXPECT_EQ(SetFilterType(p, FilterSide::kHighPass, 3), 0);
    EXPECT_EQ(SetFilterSlope(p, FilterSide::kLowPass, 9), 0);
    EXPECT_EQ(ToggleRoutingBit(p, 0, 24), 0);

    // The fields are then compared with a freshly reset model, so a rejected edit that wrote
    // anything at all shows up.
    const DspParams fresh = [] {
        DspParams d;
        ResetToDefaults(d);
        return d;
    }();
    EXPECT_EQ(Out(1).level, 0);
    EXPECT_EQ(Out(1).delay, 0);
    EXPECT_EQ(Out(1).bands[0].gain, 150);
    EXPECT_EQ(Out(1).bands[0].freq, 20);
    EXPECT_EQ(Out(1).bands[0].q, 4.32);
    EXPECT_EQ(Out(1).hpf.freq, fresh.outputs[0].hpf.freq);
    EXPECT_EQ(Out(1).lpf.freq, fresh.outputs[0].lpf.freq);
    EXPECT_EQ(Out(1).hpf.type, fresh.outputs[0].hpf.type);
    EXPECT_EQ(Out(1).lpf.slope, fresh.outputs[0].lpf.slope);
    EXPECT_EQ(p.routing, fresh.routing);
    EXPECT_EQ(p.inputLevels, fresh.inputLevels);

    // The limits themselves are accepted.
    EXPECT_EQ(SetDelay(p, 0, 850), Outputs({1}));
    EXPECT_EQ(SetLevel(p, 0, 600), Outputs({1}));
    EXPECT_TRUE(SetInputLevel(p, 0, 0, 60));
    EXPECT_EQ(SetBandFreq(p, 0, 20000), Outputs({1}));
    // Gain code 0 is the +15 dB end of the scale, and 150 is flat.
    EXPECT_EQ(SetBandGain(p, 0, 0), Outputs({1}));
    EXPECT_EQ(SetBandQ(p, 0, 10.0), Outputs({1}));
}

// Traced from the table: bits 0..5 and 16..19 keep their number, 6..7 go to slots 8..9, 8..11 go
// to 12..15, and 12..13 go to 6..7. Bits 14, 15, 20 and up and negative bits have no slot.
TEST(InputSlots, FollowTheRoutingBitOfTheirInput) {
    const std::pair<int, int> cases[] = {{0, 0},   {5, 5},   {6, 8},   {7, 9},   {8, 12},
                                         {11, 15}, {12, 6},  {13, 7},  {14, -1}, {15, -1},
                                         {16, 16}, {19, 19}, {20, -1}, {-1, -1}, {99, -1}};
    for (const auto& [bit, slot] : cases)
        EXPECT_EQ(InputSlotOfBit(bit), slot) << "bit " << bit;
}

TEST_F(EqEdits, BandBypassKeepsTheGainAndBringsItBack) {
    p.selectedOutput = 0;
    // Gain 120 is 150 minus 30 tenths, so +3.0 dB; bypass shows it as flat, and the second toggle
    // brings the 3.0 back from savedGain.
    ASSERT_EQ(SetBandGain(p, 6, 120), Outputs({1}));  // +3.0 dB
    EXPECT_EQ(ToggleBandBypass(p, 6), Outputs({1}));
    EXPECT_EQ(FormatBandGain(Out(1).bands[6].gain), "0.0");
    ToggleBandBypass(p, 6);
    EXPECT_EQ(FormatBandGain(Out(1).bands[6].gain), "3.0");
}

// The first output of the pair, 3, is already flat, so the toggle restores, although output 4's
// own 110 is not flat; each output then takes back its own savedGain, 130 and 140.
TEST_F(EqEdits, BandBypassOfABridgedPairIsDecidedByItsFirstOutput) {
    p.bridges[1] = true;
    p.selectedOutput = 3;        // output 4
    Out(3).bands[2].gain = 150;  // output 3 flat: restore both
    Out(3).bands[2].savedGain = 130;
    Out(4).bands[2].gain = 110;
    Out(4).bands[2].savedGain = 140;
    EXPECT_EQ(ToggleBandBypass(p, 2), Outputs({3, 4}));
    EXPECT_EQ(Out(3).bands[2].gain, 130);
    EXPECT_EQ(Out(4).bands[2].gain, 140);
}

// Output 5 is selected through index 4 and is a member, so all three outputs flatten to 150 and
// keep 100 in savedGain.
TEST_F(EqEdits, BandBypassInALinkGroupReachesEveryMember) {
    p.linkGroups[0] = Outputs({1, 2, 5});
    for (int n : {1, 2, 5})
        Out(n).bands[0].gain = 100;
    p.selectedOutput = 4;
    EXPECT_EQ(ToggleBandBypass(p, 0), Outputs({1, 2, 5}));
    for (int n : {1, 2, 5}) {
        EXPECT_EQ(Out(n).bands[0].gain, 150);
        EXPECT_EQ(Out(n).bands[0].savedGain, 100);
    }
}

// Frequency 777, gain 80, Q 1.5 and saved gain 90 go onto band 3 of outputs 1 and 2. Only the
// selected output 2 is reset, and a second reset reports that nothing changed.
TEST_F(EqEdits, ResettingOneOutputLeavesTheOthersAndGivesQ432) {
    p.selectedOutput = 1;
    for (int n : {1, 2}) {
        Out(n).bands[3] = {777, 80, 1.5, QIndexFor(1.5), 90};
    }
    EXPECT_TRUE(ResetEqualiser(p, 1));
    EXPECT_FALSE(ResetEqualiser(p, 1));
    EXPECT_EQ(Out(2).bands[3].freq, DefaultBandFrequency(3));
    EXPECT_EQ(Out(2).bands[3].gain, 150);
    EXPECT_EQ(Out(2).bands[3].savedGain, 150);
    EXPECT_EQ(FormatQ(Out(2).bands[3].q), "4.32");
    EXPECT_EQ(Out(2).bands[3].qIndex, kDefaultQIndex);
    EXPECT_EQ(Out(1).bands[3].freq, 777);
    // Stepping the reset Q up once gives the next table entry.
    SetBandQIndex(p, 3, Out(2).bands[3].qIndex + 1);
    EXPECT_EQ(FormatQ(Out(2).bands[3].q), "4.42");
}

// Band 30 of output 16 is the last band of the last output. The first call flattens every band and
// keeps its gain, and the second brings the gains back.
TEST_F(EqEdits, BypassAllThenRestoreAll) {
    EXPECT_FALSE(AnyBandActive(p));
    Out(16).bands[30].gain = 10;
    Out(1).bands[0].gain = 290;
    EXPECT_TRUE(AnyBandActive(p));
    BypassOrRestoreAll(p);
    EXPECT_FALSE(AnyBandActive(p));
    EXPECT_EQ(Out(16).bands[30].savedGain, 10);
    BypassOrRestoreAll(p);
    EXPECT_EQ(Out(16).bands[30].gain, 10);
    EXPECT_EQ(Out(1).bands[0].gain, 290);
    EXPECT_EQ(Out(8).bands[8].gain, 150);
}

// Expected fixed-point with two decimals: 1e300 gives 301 integer digits plus ".00", and the most
// negative double gives a sign, 309 digits and ".00".
TEST(ValueText, QOfAnyMagnitudeIsWrittenWhole) {
    // A decoded or typed Q is never this large, but the text must still be the whole number.
    const std::string huge = FormatQ(1e300);
    EXPECT_EQ(huge.size(), 301u + 3u);
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
    EXPECT_EQ(huge.find_first_not_of("0123456789."), std::string::npos);
    EXPECT_EQ(FormatQ(-std::numeric_limits<double>::max()).size(), 1u + 309u + 3u);
    EXPECT_EQ(FormatQ(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(FormatQ(4.325), "4.33");
    EXPECT_EQ(FormatDelay(850, kDelayIn), "237.036");
}

}  // namespace
}  // namespace korvel
