// What a drag in the response graph and a new output name become in the model.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/edit/channel_name.h"
#include "core/edit/graph_values.h"
#include "edit_fixture.h"

namespace korvel {
namespace {

// The code is 150 minus ten times the gain in dB, truncated toward zero and clamped to 0 to 300.
// For example, 0.35 dB gives 146.5, which is cut to 146. NaN maps to 150, the 0 dB code.
TEST(GraphValues, AGainTruncatesTowardZeroAndStaysWithinTheCodes) {
    const struct {
        double db;
        int code;
    } cases[] = {
        {0.35, 146},   // trunc of 146.5
        {-0.35, 153},  // trunc of 153.5
        {0.0, 150},
        {3.0, 120},
        {-3.5, 185},
        {15.0, 0},
        {-15.0, 300},
        {15.000000000000002, 0},  // the top of the plot in binary
        {-15.000000000000002, 300},
        {15.6, 0},  // beyond the plot
        {-16.0, 300},
        {std::numeric_limits<double>::quiet_NaN(), 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GainCodeFromGraph(c.db), c.code) << c.db;
}

// For each of the 301 codes, GraphGainOfCode must return a value that GainCodeFromGraph maps back
// to the same code.
TEST(GraphValues, EveryCodeHandedToTheGraphReadsBackAsItself) {
    for (int code = 0; code <= 300; ++code)
        EXPECT_EQ(GainCodeFromGraph(GraphGainOfCode(code)), code);
}

// QFromGraph rounds to two decimals and clamps to 0.1 to 10, so 4.325 reads 4.33, 0.01 gives 0.1,
// and 12 gives 10.
TEST(GraphValues, AQArrowAtItsFarEndGivesTheSmallestQ) {
    EXPECT_EQ(QFromGraph(10.0 - 99 / 10.0), 0.1);
    EXPECT_EQ(QFromGraph(10.0 - 0 / 10.0), 10.0);
    EXPECT_EQ(QFromGraph(10.0 - 90 / 10.0), 1.0);
    EXPECT_EQ(QFromGraph(4.325), 4.33);
    EXPECT_EQ(QFromGraph(0.01), 0.1);
    EXPECT_EQ(QFromGraph(12.0), 10.0);
}

TEST(GraphValues, FrequenciesStayWithinTheAudioBand) {
    // Frequencies are clamped to 20 to 20000, and the largest 32-bit unsigned value also ends at
    // 20000.
    EXPECT_EQ(FreqFromGraph(19), 20);
    EXPECT_EQ(FreqFromGraph(0), 20);
    EXPECT_EQ(FreqFromGraph(1000), 1000);
    EXPECT_EQ(FreqFromGraph(20001), 20000);
    EXPECT_EQ(FreqFromGraph(4294967295u), 20000);
}

using Rename = test::EditTest;

// The command is 0x19, then the output index, then the name in 20 bytes padded with zeros.
TEST_F(Rename, ANameIsStoredAndCarriedByTheChannelNameCommand) {
    const Payload cmd = RenameOutput(p, 2, "Tweeter L");
    EXPECT_EQ(ChannelDisplayName(p, 2), "Tweeter L");
    ASSERT_EQ(cmd.size(), 22u);
    EXPECT_EQ(cmd[0], 0x19);
    EXPECT_EQ(cmd[1], 2);
    const std::string bytes(cmd.begin() + 2, cmd.end());
    // "Tweeter L" is 9 bytes, so 11 zero bytes follow it.
    EXPECT_EQ(bytes, std::string("Tweeter L") + std::string(11, '\0'));
}

TEST_F(Rename, ALongNameIsCutToTwentyBytesAndAnEmptyOneFallsBackToTheDefault) {
    // A name longer than 20 bytes is cut to its first 20, both in the model and in the command.
    const Payload cmd = RenameOutput(p, 15, "Subwoofer left front door");
    EXPECT_EQ(ChannelDisplayName(p, 15), "Subwoofer left front");
    EXPECT_EQ(std::string(cmd.begin() + 2, cmd.end()), "Subwoofer left front");

    SetNameText(Out(4).name, "Mid");
    // An empty name restores the default; index 3 is the output the fixture calls Out(4), so the
    // name becomes CH4.
    const Payload reset = RenameOutput(p, 3, "");
    EXPECT_EQ(NameText(Out(4).name), "CH4");
    EXPECT_EQ(std::string(reset.begin() + 2, reset.begin() + 5), "CH4");
    EXPECT_EQ(reset[5], 0);
}

TEST_F(Rename, AnOutputBeyondSixteenIsNotRenamed) {
    const DspParams before = p;
    // Only indices 0 to 15 are renamed: 16 and -1 give an empty command, and the output names stay
    // as they were.
    EXPECT_TRUE(RenameOutput(p, 16, "X").empty());
    EXPECT_TRUE(RenameOutput(p, -1, "X").empty());
    for (int i = 0; i < kMaxOutputs; ++i)
        EXPECT_EQ(p.outputs[i].name, before.outputs[i].name);
}

}  // namespace
}  // namespace korvel
