// Editing levels, mutes, phases and delays from the output strips with real input: typed
// entries with Enter or Tab, slider drags, clicks, arrow keys and wheel notches.

#include <QApplication>
#include <QTest>

#include "core/format/value_format.h"
#include "slider_handle.h"
#include "strip_window_fixture.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

// Expected texts come from the same formatter the strips use, so each case only names the stored
// code: 125 is -12.5 dB, 600 is OFF and 0 is 0.0 dB.
QString LevelText(int code) {
    return QString::fromStdString(FormatChannelLevel(code));
}
QString DelayText(int steps, int unit = kDelayMs) {
    return QString::fromStdString(FormatDelay(steps, unit));
}

class StripEditingTest : public StripWindowTest {
  protected:
    // The slider runs opposite to the code, so code 125 puts the slider at 475, and Mute is
    // checked only at code 600.
    void ExpectLevelShown(int n, int code) {
        EXPECT_EQ(Level(n)->text(), LevelText(code)) << "output " << n;
        EXPECT_EQ(Slider(n)->value(), 600 - code) << "output " << n;
        EXPECT_EQ(Mute(n)->isChecked(), code == 600) << "output " << n;
    }
};

TEST_F(StripEditingTest, TypedLevelsAreStoredAndRejectedOnesShowTheStoredLevelAgain) {
    Show(ModelParams(0));
    struct Case {
        const char* typed;
        Finish how;
        int level;
    };
    // The cases run in order, and each one starts from the level the one before left behind. "12"
    // lies above 0 dB and "-61" below -60 dB, while "-.5" and "1k" do not parse; each of the four
    // leaves the earlier 35 stored and puts its text back. "oFf" shows that the word is read
    // regardless of case, an empty entry stores 0, and "-59.99" stores 599 rather than OFF.
    const Case cases[] = {
        {"-12.5", Finish::kEnter, 125},  {"-60", Finish::kTab, 600},
        {"0", Finish::kEnter, 0},        {"-3.5", Finish::kTab, 35},
        {"12", Finish::kEnter, 35},      {"-61", Finish::kTab, 35},
        {"-.5", Finish::kEnter, 35},     {"1k", Finish::kTab, 35},
        {"oFf", Finish::kEnter, 600},    {"", Finish::kTab, 0},
        {"-59.99", Finish::kEnter, 599}, {"-0", Finish::kTab, 0},
    };
    for (const Case& c : cases) {
        Type(Level(2), c.typed, c.how);
        EXPECT_EQ(p().outputs[1].level, c.level) << c.typed;
        ExpectLevelShown(2, c.level);
        // Output 2's neighbours start at 0 in model 0 and must stay there after every entry.
        EXPECT_EQ(p().outputs[0].level, 0) << c.typed;
        EXPECT_EQ(p().outputs[2].level, 0) << c.typed;
    }
}

TEST_F(StripEditingTest, ABridgedPairSharesLevelAndPhaseBothWays) {
    DspParams params = ModelParams(1);
    params.bridges[1] = true;  // outputs 3 and 4
    Show(params);
    // The entry is made on output 4, yet the level shows on its partner, output 3, and the step
    // after it works the same way back from output 3.
    Type(Level(4), "-6");
    EXPECT_EQ(p().outputs[2].level, 60);
    ExpectLevelShown(3, 60);
    Type(Level(3), "-7", Finish::kTab);
    EXPECT_EQ(p().outputs[3].level, 70);
    ExpectLevelShown(4, 70);

    Click(Phase(4));
    EXPECT_TRUE(p().outputs[2].phase && p().outputs[3].phase);
    EXPECT_TRUE(Phase(3)->isChecked());
    // The phase caption follows the state: idsPhaseN when inverted, idsPhaseP when not.
    EXPECT_EQ(Phase(3)->text(), ui::Tr("idsPhaseN"));
    Click(Phase(3));
    EXPECT_FALSE(p().outputs[2].phase || p().outputs[3].phase);
    EXPECT_FALSE(Phase(4)->isChecked());
    EXPECT_EQ(Phase(4)->text(), ui::Tr("idsPhaseP"));
    EXPECT_EQ(p().outputs[4].level, 0);
}

TEST_F(StripEditingTest, ALinkGroupSharesTheLevelButNotThePhase) {
    DspParams params = ModelParams(1);
    // Bit k of the mask stands for output k + 1, so 0b10101 covers outputs 1, 3 and 5.
    params.linkGroups[0] = 0b10101;  // outputs 1, 3 and 5
    params.bridges[1] = true;        // a link group takes precedence over the pair of 3 and 4
    Show(params);
    Type(Level(3), "-20");
    for (int n : {1, 3, 5}) {
        EXPECT_EQ(p().outputs[n - 1].level, 200) << n;
        ExpectLevelShown(n, 200);
    }
    // Output 4 is output 3's bridge partner, yet it keeps its level because the link group governs
    // output 3.
    EXPECT_EQ(p().outputs[3].level, 0);
    Click(Phase(3));
    EXPECT_TRUE(p().outputs[2].phase);
    // The phase flips only the clicked output and does not reach the other members of the link
    // group.
    EXPECT_FALSE(p().outputs[0].phase || p().outputs[4].phase);
}

TEST_F(StripEditingTest, SubChannelOutputsShareTheLevelOnNewerFirmware) {
    // Each round shows fresh params. Only firmware above 201006 copies output 2's level onto
    // output 3; on 201006 output 3 stays at 0.
    for (const int firmware : {201007, 201006}) {
        DspParams params = ModelParams(1, true, false, firmware);
        params.subChannelMask = 0b0110;  // outputs 2 and 3
        Show(params);
        Type(Level(2), "-10");
        const int shared = firmware > 201006 ? 100 : 0;
        EXPECT_EQ(p().outputs[2].level, shared) << firmware;
        ExpectLevelShown(3, shared);
    }
}

TEST_F(StripEditingTest, DraggingTheSliderSetsTheLevelAndSelectsTheEntry) {
    Show(ModelParams(0));
    QSlider* slider = Slider(1);
    const QPoint start = HandleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    // Dragging down by a third of the slider's height lowers the slider value, so the code rises
    // to somewhere between 0 and 600.
    QTest::mouseMove(slider, start + QPoint(0, slider->height() / 3));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(0, slider->height() / 3));
    const int level = p().outputs[0].level;
    EXPECT_GT(level, 0);
    EXPECT_LT(level, 600);
    ExpectLevelShown(1, level);
    // After the drag the level entry has focus and its text selected, ready to be overwritten by
    // typing.
    EXPECT_EQ(Focused(), Level(1));
    EXPECT_EQ(Level(1)->selectedText(), LevelText(level));

    // Dragged past either end, the level stops at OFF and at 0.0 dB.
    for (const int dy : {4 * slider->height(), -4 * slider->height()}) {
        // Each drag starts from where the handle is now, and four heights carry it well past
        // either end. Down stops at 600, OFF, and up stops at 0.
        const QPoint from = HandleCentre(slider);
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        QTest::mouseMove(slider, from + QPoint(0, dy));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(0, dy));
        const int end = dy > 0 ? 600 : 0;
        EXPECT_EQ(p().outputs[0].level, end);
        ExpectLevelShown(1, end);
    }
}

TEST_F(StripEditingTest, MuteSavesTheLevelAndItsReleaseRestoresIt) {
    Show(ModelParams(0));
    Type(Level(2), "-12.5");
    // The mute stores 600 and keeps 125 aside, and the release below brings it back.
    Click(Mute(2));
    EXPECT_EQ(p().outputs[1].level, 600);
    ExpectLevelShown(2, 600);
    Click(Mute(2));
    EXPECT_EQ(p().outputs[1].level, 125);
    ExpectLevelShown(2, 125);

    // A level typed OFF shows as muted; the release gives the saved level, 0.0dB when the
    // output was never muted.
    Type(Level(3), "off");
    EXPECT_TRUE(Mute(3)->isChecked());
    Click(Mute(3));
    // Output 3 was never muted through its button, so no level was saved and the release gives 0.
    EXPECT_EQ(p().outputs[2].level, 0);
    ExpectLevelShown(3, 0);
}

TEST_F(StripEditingTest, AMuteReleasedFromAnotherLinkedOrBridgedOutputRestoresTheLevel) {
    DspParams params = ModelParams(1);
    params.linkGroups[0] = 0b101;  // outputs 1 and 3
    params.bridges[2] = true;      // outputs 5 and 6
    Show(params);
    Type(Level(1), "-20");
    Type(Level(6), "-8");
    // Mute is pressed on outputs 1 and 5 and released below from their partners 3 and 6, so the
    // saved level has to be shared by the link group and by the bridged pair.
    Click(Mute(1));
    Click(Mute(5));
    for (int n : {1, 3, 5, 6})
        ExpectLevelShown(n, 600);
    // Released from the other output: the level it had, not 0.0 dB.
    Click(Mute(3));
    Click(Mute(6));
    for (int n : {1, 3})
        ExpectLevelShown(n, 200);
    for (int n : {5, 6})
        ExpectLevelShown(n, 80);
}

TEST_F(StripEditingTest, ArrowsAndWheelStepTheLevelWithinItsLimits) {
    Show(ModelParams(0));
    // "-59.9" stores 599, one step above OFF.
    Type(Level(1), "-59.9");
    ASSERT_EQ(Focused(), Level(1));
    Key(Qt::Key_Down);
    ExpectLevelShown(1, 600);
    EXPECT_EQ(Level(1)->selectedText(), "OFF");
    Key(Qt::Key_Down);
    EXPECT_EQ(p().outputs[0].level, 600) << "Down at OFF does nothing";
    // A delta of 60 is half of a standard 120 notch and changes nothing; a full notch up takes 600
    // to 599, and a notch down returns it to 600.
    Wheel(Level(1), 60);
    EXPECT_EQ(p().outputs[0].level, 600) << "a fine wheel step is ignored";
    Wheel(Level(1), 120);
    ExpectLevelShown(1, 599);
    EXPECT_EQ(Level(1)->selectedText(), "-59.9dB");
    Wheel(Level(1), -120);
    EXPECT_EQ(p().outputs[0].level, 600);

    Type(Level(1), "0");
    Key(Qt::Key_Up);
    EXPECT_EQ(p().outputs[0].level, 0) << "Up at 0.0dB does nothing";
    Key(Qt::Key_Down);
    // From 0.0 dB a Down key moves one step, to code 1, shown as -0.1dB.
    ExpectLevelShown(1, 1);
    EXPECT_EQ(Level(1)->selectedText(), "-0.1dB");
}

TEST_F(StripEditingTest, LeftAndRightWrapAcrossTheModelsOutputs) {
    // Model 12 has 9 outputs, so Left from output 1 wraps to output 9, and Right from output 9
    // wraps back to 1, on both the level and the delay rows.
    Show(ModelParams(12));  // 9 outputs
    Focus(Level(1));
    EXPECT_EQ(Level(1)->selectedText(), "0.0dB") << "a click selects the whole text";
    Key(Qt::Key_Left);
    EXPECT_EQ(Focused(), Level(9));
    EXPECT_EQ(Level(9)->selectedText(), Level(9)->text());
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), Level(1));
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), Level(2));
    Focus(Delay(9));
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), Delay(1));
    EXPECT_EQ(Delay(1)->selectedText(), Delay(1)->text());
    Key(Qt::Key_Left);
    EXPECT_EQ(Focused(), Delay(9));

    // Another model: the wrap follows its outputs.
    ApplyModel(0);
    Focus(Level(1));
    Key(Qt::Key_Left);
    EXPECT_EQ(Focused(), Level(6));
    Focus(Delay(6));
    Key(Qt::Key_Right);
    EXPECT_EQ(Focused(), Delay(1));
}

TEST_F(StripEditingTest, TypedDelaysAreStoredInTheCurrentUnit) {
    Show(ModelParams(0));
    const int max = p().maxDelay;
    struct Case {
        const char* typed;
        Finish how;
        int steps;
    };
    // In ms one step is 1/48 ms, so "1" stores 48. "0.03" is 1.44 steps and stores 2, and "12.49"
    // is 599.52 steps and stores 600. "-1" and "1x" keep the earlier 2, "99" stops at maxDelay,
    // and an empty entry stores 0.
    const Case cases[] = {
        {"1", Finish::kEnter, 48}, {"0.03", Finish::kTab, 2},    {"-1", Finish::kEnter, 2},
        {"1x", Finish::kTab, 2},   {"99", Finish::kEnter, max},  {"0", Finish::kTab, 0},
        {"", Finish::kEnter, 0},   {"12.49", Finish::kTab, 600},
    };
    for (const Case& c : cases) {
        Type(Delay(2), c.typed, c.how);
        EXPECT_EQ(p().outputs[1].delay, c.steps) << c.typed;
        EXPECT_EQ(Delay(2)->text(), DelayText(c.steps)) << c.typed;
    }

    // The unit button cycles ms, cm, inch on every strip at once.
    Type(Delay(4), "1");
    const char* const captions[] = {"idsDlyCm", "idsDlyIn", "idsDlyMs"};
    for (int click = 0; click < 3; ++click) {
        Click(DelayUnit(3));
        // Each click advances the unit by one and wraps after three, and the caption shown names
        // the unit now in use.
        const int unit = (click + 1) % 3;
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(DelayUnit(n)->text(), ui::Tr(captions[click])) << n;
            EXPECT_EQ(Delay(n)->text(), DelayText(p().outputs[n - 1].delay, unit)) << n;
        }
        if (unit == kDelayCm) {
            // 34 cm stores the same 48 steps as 1 ms.
            Type(Delay(5), "34");
            EXPECT_EQ(p().outputs[4].delay, 48);
            EXPECT_EQ(Delay(5)->text(), "34.000");
        }
    }
}

TEST_F(StripEditingTest, ADelayMovesItsDelayGroupAndItsBridgePartner) {
    for (const int firmware : {211212, 201006}) {
        DspParams params = ModelParams(1, true, false, firmware);
        // Outputs 2, 3 and 5 form the delay group, and 3 and 4 are a bridged pair.
        params.delayGroups[0] = 0b10110;  // outputs 2, 3 and 5
        params.bridges[1] = true;         // outputs 3 and 4
        params.outputs[1].delay = 100;
        params.outputs[2].delay = 100;
        params.outputs[4].delay = 20;
        Show(params);
        // Output 3 moves from 100 to 148, a change of +48. The bridge partner takes the value
        // itself, 148, while on newer firmware the group members move by the same +48: output 2
        // goes from 100 to 148 and output 5 from 20 to 68. On 201006 only the partner follows.
        Type(Delay(3), DelayText(148));
        const bool moves = firmware > 201006;
        EXPECT_EQ(p().outputs[2].delay, 148) << firmware;
        EXPECT_EQ(p().outputs[3].delay, 148) << "the bridge partner, " << firmware;
        EXPECT_EQ(p().outputs[1].delay, moves ? 148 : 100) << firmware;
        EXPECT_EQ(p().outputs[4].delay, moves ? 68 : 20) << firmware;
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(Delay(n)->text(), DelayText(p().outputs[n - 1].delay)) << n;
    }
}

TEST_F(StripEditingTest, DelayGroupMembersStopAtZeroAndAtTheMaximum) {
    DspParams params = ModelParams(1);
    params.delayGroups[2] = 0b10110;  // outputs 2, 3 and 5
    const int max = params.maxDelay;
    params.outputs[1].delay = static_cast<uint16_t>(max - 10);
    params.outputs[2].delay = 100;
    params.outputs[4].delay = 20;
    Show(params);
    // The +48 takes output 2 from max-10 past the limit, so it stops at max, while output 5 goes
    // from 20 to 68.
    Type(Delay(3), DelayText(148));
    EXPECT_EQ(p().outputs[1].delay, max);
    EXPECT_EQ(p().outputs[4].delay, 68);
    // The -148 from output 3 takes output 2 from max to max-148, so the 10 steps lost at the clamp
    // stay lost, and output 5, at 68, stops at 0.
    Type(Delay(3), "0");
    EXPECT_EQ(p().outputs[1].delay, max - 148);
    EXPECT_EQ(p().outputs[4].delay, 0);
    EXPECT_EQ(Delay(5)->text(), "0.000");
}

TEST_F(StripEditingTest, ArrowsAndWheelStepTheDelayWithinZeroAndTheMaximum) {
    DspParams params = ModelParams(1);
    params.delayGroups[3] = 0b0011;  // outputs 1 and 2
    Show(params);
    const int max = p().maxDelay;
    Type(Delay(1), "0");
    Key(Qt::Key_Down);
    EXPECT_EQ(p().outputs[0].delay, 0) << "Down at 0 does nothing";
    Key(Qt::Key_Up);
    EXPECT_EQ(p().outputs[0].delay, 1);
    EXPECT_EQ(p().outputs[1].delay, 1) << "the group member moves one step";
    // One step in ms is 1/48, about 0.0208, shown as 0.021, and the entry keeps its text selected
    // after a key.
    EXPECT_EQ(Delay(1)->selectedText(), "0.021");
    EXPECT_EQ(Delay(2)->text(), "0.021");

    Type(Delay(1), "99");
    EXPECT_EQ(p().outputs[0].delay, max);
    // At max, neither Up nor a wheel notch up moves the delay; a notch down moves it and its group
    // member together to max-1.
    Key(Qt::Key_Up);
    Wheel(Delay(1), 120);
    EXPECT_EQ(p().outputs[0].delay, max) << "no step beyond the maximum";
    Wheel(Delay(1), -120);
    EXPECT_EQ(p().outputs[0].delay, max - 1);
    EXPECT_EQ(p().outputs[1].delay, max - 1);
    EXPECT_EQ(Delay(1)->selectedText(), DelayText(max - 1));
}

}  // namespace
}  // namespace korvel::test
