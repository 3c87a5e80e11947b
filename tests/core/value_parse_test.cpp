// Typed entries to stored codes: one table per parser, then what a parser stores.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/edit/text_entries.h"
#include "core/format/value_format.h"
#include "core/format/value_parse.h"
#include "edit_fixture.h"

namespace korvel {
namespace {

// Marks an entry that the parser must refuse.
constexpr std::nullopt_t kRejected = std::nullopt;

struct IntCase {
    std::u16string text;
    std::optional<int> code;
};

// Failure messages show the text quoted, with each unit at or above 0x80 written as '?'.
std::string Show(const std::u16string& text) {
    std::string s;
    for (char16_t c : text)
        s += c < 0x80 ? static_cast<char>(c) : '?';
    return "'" + s + "'";
}

// Leading zeros count toward the eight characters, so 00000020 passes and 000000020 does not.
TEST(FrequencyEntry, AcceptsUpToEightDigitsWithin20To20000) {
    const IntCase cases[] = {
        {u"20", 20},
        {u"20000", 20000},
        {u"1000", 1000},
        {u"00000020", 20},
        {u"19", kRejected},
        {u"20001", kRejected},
        {u"1k", kRejected},
        {u"000000020", kRejected},
        {u"", kRejected},
        {u" 100", kRejected},
        {u"-100", kRejected},
        {u"99999999", kRejected},
        // Only the low byte of each unit counts: U+0132 U+0130 reads as "20".
        {u"\u0132\u0130", 20},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(FrequencyFromText(c.text), c.code) << Show(c.text);
}

// The code is 150 minus the entry in tenths of a dB, with later digits dropped: 12.34 reads as
// 12.3 and gives 150 - 123 = 27, and -3.5 gives 185. An empty entry, a lone minus and 0.05 all
// give flat 150, and U+0131 U+0135 reads as 15.
TEST(BandGainEntry, ReadsSignedTenthsWithinFifteenDecibels) {
    const IntCase cases[] = {
        {u"-3.5", 185},
        {u"3.5", 115},
        {u"15", 0},
        {u"-15", 300},
        {u"-0", 150},
        {u"0.5", 145},
        {u"12.34", 27},
        {u"", 150},
        {u"-", 150},
        {u"12.", 30},
        {u"9", 60},
        {u"-9.99", 249},
        {u"15.0", 0},
        {u"-15.09", 300},
        {u"15.00000", 0},
        {u"0.05", 150},
        {u"16", kRejected},
        {u"15.5", kRejected},
        {u"15.01", kRejected},
        {u"16.", kRejected},
        {u"1-2", kRejected},
        {u"+3", kRejected},
        {u".5", kRejected},
        {u"-.5", kRejected},
        {u"1234", kRejected},
        {u"1.2.3", kRejected},
        {u"3dB", kRejected},
        {u"\u0131\u0135", 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(BandGainFromText(c.text), c.code) << Show(c.text);
}

// Characters past the fifth are dropped, so 4.3251 reads as 4.325, and a digit must come before
// the point.
TEST(QEntry, ReadsTheFirstFiveCharactersWithin0Point1To10) {
    const struct {
        std::u16string text;
        std::optional<double> q;
    } cases[] = {
        {u"10", 10.0},        {u"4.32", 4.32},       {u"0.1", 0.1},       {u"10.", 10.0},
        {u"9.999", 9.999},    {u"4.3251", 4.325},    {u"11", kRejected},  {u"0.05", kRejected},
        {u"10.5", kRejected}, {u"10.01", kRejected}, {u"11.", kRejected}, {u"100", kRejected},
        {u".5", kRejected},   {u"0", kRejected},     {u"", kRejected},    {u"-1", kRejected},
        {u"1a", kRejected},   {u"1234", kRejected},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFromText(c.text), c.q) << Show(c.text);
}

// The code is the level in tenths of a dB below zero, with digits past the tenths dropped, so
// -59.99 gives 599. Off in any letter case gives 600, and a positive entry other than zero is
// refused.
TEST(LevelEntry, ReadsOffOrANegativeLevelDownTo60Decibels) {
    const IntCase cases[] = {
        {u"-3.5", 35},
        {u"-60", 600},
        {u"0", 0},
        {u"", 0},
        {u"-12.5", 125},
        {u"-6", 60},
        {u"-59.99", 599},
        {u"-60.0", 600},
        {u"0.0", 0},
        {u"-0.05", 0},
        {u"off", 600},
        {u"OFF", 600},
        {u"oFf", 600},
        {u"-", 0},
        {u"3", kRejected},
        {u"12", kRejected},
        {u"-61", kRejected},
        {u"-.5", kRejected},
        {u"-60.5", kRejected},
        {u"-1234", kRejected},
        {u"offf", kRejected},
        {u"of", kRejected},
        {u"0.05", kRejected},
        {u"-3dB", kRejected},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(LevelFromText(c.text), c.code) << Show(c.text);
}

// Only 0 may be written without a sign, and off stands for 60.
TEST(InputLevelEntry, ReadsOffMinusOneOrTwoDigitsOrZero) {
    const IntCase cases[] = {
        {u"-5", 5},           {u"-05", 5},        {u"-60", 60},
        {u"off", 60},         {u"Off", 60},       {u"0", 0},
        {u"-x", kRejected},   {u"5", kRejected},  {u"-61", kRejected},
        {u"-5dB", kRejected}, {u"00", kRejected}, {u"", kRejected},
        {u"-", kRejected},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(InputLevelFromText(c.text), c.code) << Show(c.text);
}

// 48 steps make 1 ms, 34 cm or 13.386 in. An entry gives the first step whose shown value reaches
// it: step 1 shows 0.021 ms, too little for 0.03, so 0.03 gives 2, and 12.49 needs step 600
// because 599 shows 12.479. Entries beyond maxDelay stop there, as 13 ms does at 600.
TEST(DelayEntry, FindsTheFirstStepWhoseShownValueReachesTheTypedOne) {
    const struct {
        std::u16string text;
        int unit;
        int maxDelay;
        std::optional<int> steps;
    } cases[] = {
        {u"1", kDelayMs, 600, 48},          {u"0.03", kDelayMs, 600, 2},
        {u"13", kDelayMs, 600, 600},        {u"12.5", kDelayMs, 600, 600},
        {u"12.49", kDelayMs, 600, 600},     {u"12.479", kDelayMs, 600, 599},
        {u"0.021", kDelayMs, 600, 1},       {u"", kDelayMs, 600, 0},
        {u"0", kDelayMs, 600, 0},           {u"1.0000009", kDelayMs, 600, 48},
        {u"17.688", kDelayMs, 850, 849},    {u"17.7", kDelayMs, 850, 850},
        {u"425", kDelayCm, 600, 600},       {u"34", kDelayCm, 600, 48},
        {u"0.714", kDelayCm, 600, 1},       {u"13.386", kDelayIn, 600, 48},
        {u"-1", kDelayMs, 600, kRejected},  {u"1ms", kDelayMs, 600, kRejected},
        {u"1,5", kDelayMs, 600, kRejected},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDelay(c.text, c.unit, c.maxDelay), c.steps) << Show(c.text);
}

// The round trip covers every step up to 850 in each unit, so the formatting and the parsing must
// agree on rounding.
TEST(DelayEntry, EveryShownValueTypedBackGivesItsStep) {
    for (int unit : {kDelayMs, kDelayCm, kDelayIn}) {
        for (int steps = 0; steps <= 850; ++steps) {
            const std::string shown = FormatDelay(steps, unit);
            // The shown text is ASCII, so widening each char gives the typed form.
            const std::u16string typed(shown.begin(), shown.end());
            ASSERT_EQ(ParseDelay(typed, unit, 850), steps) << shown << " unit " << unit;
        }
    }
}

using ParserStores = test::EditTest;

// Output 3 is chosen through selectedOutput 2, while level edits name their output index, so 6 is
// output 7. Each setter returns the mask of changed outputs, or 0 when the stored value already
// matches.
TEST_F(ParserStores, AcceptedValuesIntoTheSelectedOutputAndEqualOnesAreUnchanged) {
    p.selectedOutput = 2;
    EXPECT_EQ(ApplyBandGainText(u"-3.5", p, 4), Outputs({3}));
    EXPECT_EQ(Out(3).bands[4].gain, 185);
    EXPECT_EQ(ApplyBandGainText(u"-3.5", p, 4), 0);

    EXPECT_EQ(ApplyFrequencyText(u"1234", p, FreqTarget::kBand, 30), Outputs({3}));
    EXPECT_EQ(Out(3).bands[30].freq, 1234);
    EXPECT_EQ(ApplyFrequencyText(u"80", p, FreqTarget::kHighPass), Outputs({3}));
    EXPECT_EQ(ApplyFrequencyText(u"5000", p, FreqTarget::kLowPass), Outputs({3}));
    EXPECT_EQ(Out(3).hpf.freq, 80);
    EXPECT_EQ(Out(3).lpf.freq, 5000);
    EXPECT_EQ(ApplyFrequencyText(u"80", p, FreqTarget::kHighPass), 0);

    EXPECT_EQ(ApplyQText(u"4.3251", p, 0), Outputs({3}));
    EXPECT_EQ(Out(3).bands[0].q, 4.325);
    EXPECT_EQ(Out(3).bands[0].qIndex, 88);  // 4.42, the first table entry >= 4.325
    EXPECT_EQ(FormatQ(Out(3).bands[0].q), "4.33");
    // Typing 4.325 again matches the stored Q, so nothing changes even though that Q is shown as
    // 4.33.
    EXPECT_EQ(ApplyQText(u"4.325", p, 0), 0);

    EXPECT_EQ(ApplyLevelText(u"-12.5", p, 6), Outputs({7}));
    EXPECT_EQ(Out(7).level, 125);
    EXPECT_EQ(ApplyLevelText(u"-12.5", p, 6), 0);

    // The input edit takes output index 1 and routing bit 6, which InputSlotOfBit maps to slot 8.
    EXPECT_TRUE(ApplyInputLevelText(u"-5", p, 1, 6));  // Aux 1 lives in slot 8
    EXPECT_EQ(p.inputLevels[1][8], 5);
    EXPECT_FALSE(ApplyInputLevelText(u"-5", p, 1, 6));
}

// Band 31, band -1, output 16 and output -1 are refused just like the bad texts; the loop after
// them checks that no field moved.
TEST_F(ParserStores, NothingForARejectedEntryOrABadBandOrOutput) {
    const DspParams before = p;
    EXPECT_EQ(ApplyBandGainText(u"16", p, 0), 0);
    EXPECT_EQ(ApplyBandGainText(u"-3", p, 31), 0);
    EXPECT_EQ(ApplyFrequencyText(u"19", p, FreqTarget::kLowPass), 0);
    EXPECT_EQ(ApplyFrequencyText(u"100", p, FreqTarget::kBand, -1), 0);
    EXPECT_EQ(ApplyQText(u"11", p, 0), 0);
    EXPECT_EQ(ApplyLevelText(u"-61", p, 0), 0);
    EXPECT_EQ(ApplyLevelText(u"-6", p, 16), 0);
    EXPECT_FALSE(ApplyInputLevelText(u"-61", p, 0, 0));
    EXPECT_FALSE(ApplyInputLevelText(u"-6", p, -1, 0));
    for (int i = 0; i < kMaxOutputs; ++i) {
        const OutputChannel& a = before.outputs[i];
        const OutputChannel& b = p.outputs[i];
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.hpf.freq, b.hpf.freq);
        EXPECT_EQ(a.lpf.freq, b.lpf.freq);
        for (int band = 0; band < kBandCount; ++band) {
            EXPECT_EQ(a.bands[band].gain, b.bands[band].gain);
            EXPECT_EQ(a.bands[band].freq, b.bands[band].freq);
            EXPECT_EQ(a.bands[band].q, b.bands[band].q);
        }
    }
    EXPECT_EQ(before.inputLevels, p.inputLevels);
}

}  // namespace
}  // namespace korvel
