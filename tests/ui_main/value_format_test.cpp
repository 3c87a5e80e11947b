/*
 * Checks the text shown for stored codes of band gain, channel level, master volume, Q, frequency
 * and delay against fixed pairs of code and text.
 */
#include <gtest/gtest.h>

#include "core/format/value_format.h"

namespace korvel {
namespace {

TEST(ValueFormat, BandGainAcrossTheRange) {
    // Gain codes fall in 0.1 dB steps from +15.0 at code 0: 150 is 0.0, 115 is 3.5 and 300 is
    // -15.0. Code 301 is out of range and gives no text.
    const std::pair<int, const char*> cases[] = {{150, "0.0"},  {115, "3.5"},   {0, "15.0"},
                                                 {185, "-3.5"}, {300, "-15.0"}, {149, "0.1"},
                                                 {151, "-0.1"}, {120, "3.0"}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(FormatBandGain(code), std::optional<std::string>(text)) << code;
    }
    EXPECT_FALSE(FormatBandGain(301).has_value());
}

TEST(ValueFormat, ChannelLevelNeverShowsMinusZero) {
    // Level codes count 0.1 dB of attenuation, so code 0 must read "0.0dB", not "-0.0dB"; 600
    // reads OFF instead of -60.0dB.
    EXPECT_EQ(FormatChannelLevel(0), "0.0dB");
    EXPECT_EQ(FormatChannelLevel(15), "-1.5dB");
    EXPECT_EQ(FormatChannelLevel(125), "-12.5dB");
    EXPECT_EQ(FormatChannelLevel(599), "-59.9dB");
    EXPECT_EQ(FormatChannelLevel(600), "OFF");
}

TEST(ValueFormat, MasterVolume) {
    // Master volume counts whole dB, and 60 reads OFF.
    EXPECT_EQ(FormatMasterVolume(0), "0dB");
    EXPECT_EQ(FormatMasterVolume(6), "-6dB");
    EXPECT_EQ(FormatMasterVolume(59), "-59dB");
    EXPECT_EQ(FormatMasterVolume(60), "OFF");
}

TEST(ValueFormat, QAndFrequency) {
    EXPECT_EQ(FormatQ(4.32), "4.32");
    EXPECT_EQ(FormatQ(0.1), "0.10");
    EXPECT_EQ(FormatQ(10.0), "10.00");
    EXPECT_EQ(FormatFrequency(20), "20");
    EXPECT_EQ(FormatFrequency(20000), "20000");
}

TEST(ValueFormat, DelayInEveryUnit) {
    struct Case {
        int steps;
        const char* ms;
        const char* cm;
        const char* in;
    };
    // A step is 1/48 ms, and 1 ms is 34 cm or 13.386 in. So 850 steps is 17.708 ms, 17.708 × 34 =
    // 602.072 cm, and 602.072 / 2.54 = 237.036 in.
    const Case cases[] = {{0, "0.000", "0.000", "0.000"},
                          {1, "0.021", "0.714", "0.281"},
                          {48, "1.000", "34.000", "13.386"},
                          {600, "12.500", "425.000", "167.323"},
                          {850, "17.708", "602.072", "237.036"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDelay(c.steps, kDelayMs), c.ms) << c.steps;
        EXPECT_EQ(FormatDelay(c.steps, kDelayCm), c.cm) << c.steps;
        EXPECT_EQ(FormatDelay(c.steps, kDelayIn), c.in) << c.steps;
    }
    // Step 599 is the nearest whole microsecond of 12.47917 ms.
    EXPECT_DOUBLE_EQ(DelayStepValue(599, kDelayMs), 12.479);
}

}  // namespace
}  // namespace korvel
