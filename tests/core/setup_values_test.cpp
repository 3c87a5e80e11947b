// The setup window's values as typed and shown, the setup word, and the factory reset.

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"
#include "core/setup/factory_reset.h"
#include "core/setup/setup_values.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

// Accepted texts are "0", or a minus sign with up to two digits giving 0 to 60 (leading zero
// allowed), or OFF in any case, which gives code 60. Positive values other than 0, three digits, a
// doubled minus sign and trailing letters are all refused.
TEST(HighLevelMixVolume, TypedTextsAndWhatTheyGive) {
    const struct {
        const char16_t* text;
        std::optional<int> code;
    } cases[] = {
        {u"0", 0},     {u"-0", 0},   {u"-7", 7},   {u"-12", 12}, {u"-60", 60},
        {u"-05", 5},   {u"OFF", 60}, {u"off", 60}, {u"oFf", 60}, {u"-61", {}},
        {u"", {}},     {u"7", {}},   {u"1", {}},   {u"-", {}},   {u"--1", {}},
        {u"-600", {}}, {u"12", {}},  {u"-1a", {}}, {u"OF", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHighLevelMixVolume(c.text), c.code)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
    // Code 60 is shown as "-60dB" even though typing OFF gives that code.
    EXPECT_EQ(FormatHighLevelMixVolume(0), "0dB");
    EXPECT_EQ(FormatHighLevelMixVolume(60), "-60dB") << "never OFF";
    // Stepping with true lowers the code and with false raises it. At either end of 0 to 60 the
    // step gives nullopt and not a clamped value.
    EXPECT_EQ(StepHighLevelMixVolume(1, true), 0);
    EXPECT_EQ(StepHighLevelMixVolume(0, true), std::nullopt);
    EXPECT_EQ(StepHighLevelMixVolume(59, false), 60);
    EXPECT_EQ(StepHighLevelMixVolume(60, false), std::nullopt);
}

TEST(PowerSave, TypedTextsAndWhatTheyGive) {
    const struct {
        const char16_t* text;
        PowerSaveInput result;
        int seconds;
    } cases[] = {
        {u"45s", PowerSaveInput::Accepted, 45},   {u"45", PowerSaveInput::Accepted, 45},
        {u"045", PowerSaveInput::Accepted, 45},   {u"30", PowerSaveInput::Accepted, 30},
        {u"600s", PowerSaveInput::Accepted, 600}, {u"99s", PowerSaveInput::Accepted, 99},
        {u"29", PowerSaveInput::Rejected, 0},     {u"029", PowerSaveInput::Rejected, 0},
        {u"601", PowerSaveInput::Rejected, 0},    {u"2s", PowerSaveInput::Rejected, 0},
        {u"s", PowerSaveInput::Rejected, 0},      {u"", PowerSaveInput::Rejected, 0},
        {u"4s5", PowerSaveInput::Rejected, 0},    {u"45S", PowerSaveInput::Rejected, 0},
        {u"1000", PowerSaveInput::Rejected, 0},   {u"45 s", PowerSaveInput::Rejected, 0},
        {u"045ss", PowerSaveInput::TooLong, 0},   {u"12345", PowerSaveInput::TooLong, 0},
    };
    for (const auto& c : cases) {
        int seconds = 0;
        const std::u16string_view text(c.text);
        EXPECT_EQ(ParsePowerSave(text, seconds), c.result) << std::string(text.begin(), text.end());
        EXPECT_EQ(seconds, c.seconds) << std::string(text.begin(), text.end());
    }
    EXPECT_EQ(FormatPowerSave(45), "45s");
}

TEST(PowerSave, StepsStayWithinThirtyToSixHundredSeconds) {
    EXPECT_EQ(StepPowerSave(599, true), 600);
    EXPECT_EQ(StepPowerSave(600, true), std::nullopt);
    EXPECT_EQ(StepPowerSave(31, false), 30);
    EXPECT_EQ(StepPowerSave(30, false), std::nullopt);
    // A delay the processor reports outside the range steps into it.
    EXPECT_EQ(StepPowerSave(0, true), 30);
    EXPECT_EQ(StepPowerSave(0, false), std::nullopt);
    EXPECT_EQ(StepPowerSave(900, false), 600);
}

TEST(SetupWord, FieldsAndTheirBits) {
    const SetupWordFields fields{.autoMute = 2, .powerSaveEnabled = true, .powerSaveSeconds = 30};
    // Seconds sit from bit 9 up, the enable flag in bit 8 and auto-mute in the low bits. So 30 <<
    // 9 is 0x3C00, plus 0x100, plus 2, which gives 0x3D02. The write command sends the low byte,
    // then the high byte, then a zero byte.
    EXPECT_EQ(EncodeSetupWord(fields), 0x3D02u);
    EXPECT_EQ(cmd::SetupWordWrite(EncodeSetupWord(fields)),
              (Payload{Code(Command::SetupWord), 0x02, 0x3D, 0x00}));
    const SetupWordFields back = DecodeSetupWord(0x3D02);
    EXPECT_EQ(back.autoMute, 2);
    EXPECT_TRUE(back.powerSaveEnabled);
    EXPECT_EQ(back.powerSaveSeconds, 30);
    // 600 << 9 | 5 leaves bit 8 clear. It decodes to 600 seconds, disabled, auto-mute 5, and it
    // encodes back to the same word.
    const SetupWordFields most = DecodeSetupWord(600u << 9 | 5);
    EXPECT_EQ(most.powerSaveSeconds, 600);
    EXPECT_FALSE(most.powerSaveEnabled);
    EXPECT_EQ(most.autoMute, 5);
    EXPECT_EQ(EncodeSetupWord(most), 600u << 9 | 5);
}

TEST_F(ConsoleFixture, FactoryResetClearsTheCouplingsOnceTheProcessorIsKnown) {
    params().linkGroups[3] = 0x0F;
    params().bridges[1] = true;
    params().curveMask = 0x00FF;
    // Before any device information, FactoryReset returns nothing to send and the link groups keep
    // their value. After Connect the couplings are set again before the reset, which must clear
    // them and expect a restart.
    EXPECT_FALSE(FactoryReset(params(), state())) << "no device information yet";
    EXPECT_EQ(params().linkGroups[3], 0x0F);

    Connect('0', 'G', 'B', "201007");
    params().linkGroups[3] = 0x0F;
    params().bridges[1] = true;
    params().curveMask = 0x00FF;
    EXPECT_EQ(FactoryReset(params(), state()), Payload{Code(Command::FactoryReset)});
    EXPECT_EQ(params().linkGroups[3], 0);
    EXPECT_FALSE(params().bridges[1]);
    EXPECT_EQ(params().curveMask, 0);
    EXPECT_TRUE(state().restartExpected);
}
