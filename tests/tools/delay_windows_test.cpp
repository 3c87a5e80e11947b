// The delay calculator and the delay-group editor, opened from the main page and used with real
// input: what they show for a model, the calculation and its reset, what an opening keeps from
// the last one, the keys and the wheel, and the groups with their taken outputs.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/model/dsp_params.h"
#include "output_numbers.h"
#include "tool_window_fixture.h"
#include "ui/tools/delay_calc_wnd.h"
#include "ui/tools/delay_group_wnd.h"
#include "ui/tools/tool_openers.h"

namespace korvel::test {
namespace {

// As in the core tests, 48 steps format as 1.000 ms.
constexpr int kStepsPerMs = 48;

// The kept distances and the last group are read through the main frame's ChannelToolOpeners,
// which holds them between openings. UnitColour reads the text colour of the main page's delay
// unit button for a 1-based output.
class DelayWindowTest : public ToolWindowTest {
  protected:
    const ChannelToolMemory& memory() {
        return frame_->findChild<ui::ChannelToolOpeners*>()->memory();
    }
    QColor UnitColour(int output) {
        return W<QPushButton>(QString("btn16ChDlyU%1").arg(output))
            ->palette()
            .color(QPalette::ButtonText);
    }
};

// Every delay starts at 10 so that oldDelay can be checked afterwards. Output 5 ends at 3 ms
// because its typed 2 was cancelled and its distance stayed 0. The main page shows the new delays
// straight after Calc.
TEST_F(DelayWindowTest, CalculatesFromTheFarthestLoudspeakerAndTheMainPageFollowsAtOnce) {
    Enter(kPickR12);
    for (OutputChannel& out : p().outputs)
        out.delay = 10;
    const Played run =
        Run("click btnDelayCale\n"
            "expect-text labTitle Delay Calculator\n"
            "expect-text labUint Milliseconds (ms)\n"
            "expect-text labChDly16 CH16\n"
            "expect-text edtChDly1 0.000\n"
            "type edtChDly2 1\n"
            "key Enter\n"
            "expect-text edtChDly2 1.000\n"
            "# a distance still in its entry counts when btnCalc is clicked\n"
            "type edtChDly3 3\n"
            "click btnCalc\n"
            "expect-text edtChDly3 3.000\n"
            "expect-text edt16ChDelay1 3.000\n"
            "expect-text edt16ChDelay2 2.000\n"
            "expect-text edt16ChDelay3 0.000\n"
            "expect-text edt16ChDelay16 3.000\n"
            "# typed and abandoned: not kept; calculated: shown again\n"
            "type edtChDly5 2\n"
            "key Enter\n"
            "click btnCancel\n"
            "click btnDelayCale\n"
            "expect-text edtChDly3 3.000\n"
            "expect-text edtChDly5 0.000\n"
            "click closebtn\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(p().outputs[0].delay, 3 * kStepsPerMs);
    EXPECT_EQ(p().outputs[1].delay, 2 * kStepsPerMs);
    EXPECT_EQ(p().outputs[2].delay, 0);
    EXPECT_EQ(p().outputs[4].delay, 3 * kStepsPerMs);
    EXPECT_EQ(p().outputs[4].oldDelay, 10) << "the previous delay is kept for the delay groups";
    EXPECT_EQ(memory().calcDistance[2], 3 * kStepsPerMs);
    EXPECT_EQ(memory().calcDistance[4], 0);

    // The next opening shows the kept distances in the unit current then.
    area()->SetDelayUnit(1);
    const Played cm =
        Run("click btnDelayCale\n"
            "expect-text labUint Centimeters (cm)\n"
            "expect-text edtChDly3 102.000\n"
            "expect-text edtChDly2 34.000\n"
            "click btnRst\n"
            "expect-text edtChDly3 0.000\n"
            "expect-text edt16ChDelay1 0.000\n"
            "click btnCancel\n");
    ASSERT_EQ(cm.status, ui::kScriptPassed) << cm.err.join('\n').toStdString();
    for (const OutputChannel& out : p().outputs)
        EXPECT_EQ(out.delay, 0) << "a reset sets every delay to 0";
    EXPECT_EQ(memory().calcDistance, decltype(memory().calcDistance){});
}

// R4's maximum of 600 steps is 12.500 ms, and 599 steps is 12.479. Up reaches 600, the wheel takes
// 598 only as far as 599, and a delta of 60 does nothing. Typed 0.03 becomes 2 steps (0.042), and
// -1 reverts. The 20 is clamped to 12.500 at Calc, so output 1 at 599 gets 1 step (0.021).
TEST_F(DelayWindowTest, UpReachesTheMaximumTheWheelStopsOneStepBelowAndBadTextReverts) {
    Enter(kPickR4);
    ASSERT_EQ(p().maxDelay, 600);
    const Played run =
        Run("click btnDelayCale\n"
            "type edtChDly1 12.479\n"
            "key Enter\n"
            "expect-text edtChDly1 12.479\n"
            "key Up\n"
            "expect-text edtChDly1 12.500\n"
            "key Up\n"
            "expect-text edtChDly1 12.500\n"
            "key Down\n"
            "wheel edtChDly1 120\n"
            "expect-text edtChDly1 12.479\n"
            "key Down\n"
            "expect-text edtChDly1 12.458\n"
            "wheel edtChDly1 120\n"
            "expect-text edtChDly1 12.479\n"
            "wheel edtChDly1 60\n"
            "expect-text edtChDly1 12.479\n"
            "type edtChDly2 0.03\n"
            "key Enter\n"
            "expect-text edtChDly2 0.042\n"
            "key Down\n"
            "key Down\n"
            "key Down\n"
            "expect-text edtChDly2 0.000\n"
            "wheel edtChDly2 -120\n"
            "expect-text edtChDly2 0.000\n"
            "type edtChDly2 -1\n"
            "key Enter\n"
            "expect-text edtChDly2 0.000\n"
            "type edtChDly2 20\n"
            "click btnCalc\n"
            "expect-text edtChDly2 12.500\n"
            "expect-text edt6ChDelay1 0.021\n"
            "expect-text edt6ChDelay2 0.000\n"
            "click btnCancel\n");
    EXPECT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
}

TEST_F(DelayWindowTest, OnOlderFirmwareTheFullWidthButtonsOpenTheWindows) {
    Enter(kPickQ8);
    // The firmware is set on p directly, and RefreshAll is needed so that the main page lays
    // itself out again for it and shows the full-width buttons the script clicks.
    p().firmwareDate = 201006;
    frame_->RefreshAll();
    const Played run =
        Run("click btnDlyCalc2\n"
            "expect-text labTitle Delay Calculator\n"
            "click btnCancel\n"
            "click btnInVol2\n"
            "expect-text labTitle Input Level\n"
            "click closebtn\n");
    EXPECT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
}

TEST_F(DelayWindowTest, ShowsExactlyTheModelsOutputsWithEmptyCellsInTheirRows) {
    const struct {
        int option;
        int outputs;
        std::vector<int> placeholders;
        int groups;
    } models[] = {{kPickR4, 6, {7, 8}, 6}, {kPickQ8, 10, {11, 12}, 9}, {kPickR12, 16, {}, 16}};
    for (const auto& m : models) {
        Enter(m.option);
        SCOPED_TRACE(m.outputs);
        ChannelToolMemory memory;
        ui::CDelayCalcWnd calc(p(), memory, 0, nullptr, nullptr);
        ui::CDelayGroupWnd groups(p(), memory, nullptr);
        for (int k = 1; k <= kMaxOutputs; ++k) {
            const bool present = k <= m.outputs;
            const bool empty =
                std::find(m.placeholders.begin(), m.placeholders.end(), k) != m.placeholders.end();
            const QString n = QString::number(k);
            EXPECT_EQ(calc.findChild<QLineEdit*>("edtChDly" + n)->isVisibleTo(&calc), present);
            EXPECT_EQ(groups.findChild<QPushButton*>("optDlyCh" + n)->isVisibleTo(&groups),
                      present);
            if (auto* e = calc.findChild<QLineEdit*>("edtChDly" + n + "I")) {
                EXPECT_EQ(e->isVisibleTo(&calc), empty) << k;
                EXPECT_EQ(calc.findChild<QLabel*>("labChDly" + n + "I")->isVisibleTo(&calc), empty);
                EXPECT_EQ(
                    groups.findChild<QPushButton*>("optDlyCh" + n + "I")->isVisibleTo(&groups),
                    empty);
            } else {
                EXPECT_FALSE(empty) << k;
            }
            EXPECT_EQ(groups.findChild<QPushButton*>("optDlyGroup" + n)->isVisibleTo(&groups),
                      k <= m.groups);
        }
        // A row is shown only when the model has its first output, so R4 hides both rows and Q8
        // hides only the second.
        for (const char* row : {"horDlyCh9_12", "horDlyCh13_16"}) {
            const int first = QString(row).contains("13") ? 13 : 9;
            EXPECT_EQ(calc.findChild<QWidget*>(row)->isVisibleTo(&calc), m.outputs >= first);
            EXPECT_EQ(groups.findChild<QWidget*>(row)->isVisibleTo(&groups), m.outputs >= first);
        }
        EXPECT_EQ(calc.findChild<QLabel*>("labChDly2")->text(), "CH2");
    }
}

// Captions list members joined by 、 in ascending order, whatever the click order: output 4 was
// clicked before output 1, yet the caption reads CH1、CH4. Ticking output 4 twice leaves it as it
// was, and Enter acts as OK.
TEST_F(DelayWindowTest, ATakenOutputIsFreedByDeletingItsGroupAndOkStoresTheGroups) {
    Enter(kPickR12);
    p().delayGroups[2] = Outputs({4});  // as a processor may deliver them
    p().delayGroups[5] = Outputs({9, 10});
    const Played run =
        Run("click btnDelayGroup\n"
            "expect-text labTitle Delay Groups\n"
            "expect-text labDlyGroup Group\n"
            "expect-selected optDlyGroup1 1\n"
            "expect-text optDlyGroup3 CH4\n"
            "expect-text optDlyGroup6 CH9、CH10\n"
            "expect-enabled optDlyCh4 0\n"
            "click optDlyCh4\n"
            "expect-selected optDlyCh4 0\n"
            "click btnGroupDel3\n"
            "expect-selected optDlyGroup3 1\n"
            "expect-selected optDlyGroup1 0\n"
            "expect-text optDlyGroup3 \n"
            "expect-enabled optDlyCh4 1\n"
            "click optDlyGroup1\n"
            "click optDlyCh4\n"
            "click optDlyCh1\n"
            "expect-text optDlyGroup1 CH1、CH4\n"
            "click optDlyCh4\n"
            "click optDlyCh4\n"
            "expect-text optDlyGroup1 CH1、CH4\n"
            "click optDlyGroup2\n"
            "expect-enabled optDlyCh1 0\n"
            "expect-selected optDlyCh1 0\n"
            "click optDlyCh2\n"
            "expect-selected optDlyCh2 1\n"
            "key Enter\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(p().delayGroups[0], Outputs({1, 4}));
    EXPECT_EQ(p().delayGroups[1], Outputs({2}));
    EXPECT_EQ(p().delayGroups[2], 0);
    EXPECT_EQ(p().delayGroups[5], Outputs({9, 10}));
    // lastDelayGroup is 1 because group 2 was current when Enter confirmed the window.
    EXPECT_EQ(memory().lastDelayGroup, 1);
    // The main page's delay unit buttons take their group's colour.
    EXPECT_EQ(UnitColour(1).rgba(), 0xFFCFC401u);
    EXPECT_EQ(UnitColour(4).rgba(), 0xFFCFC401u);
    EXPECT_EQ(UnitColour(2).rgba(), 0xFFF18200u);
    EXPECT_EQ(UnitColour(3).rgba(), 0xFFCCCCCCu);
    EXPECT_EQ(UnitColour(9).rgba(), 0xFF00BCC3u);

    // The next opening starts on the group confirmed last; closing stores nothing.
    const Played again =
        Run("click btnDelayGroup\n"
            "expect-selected optDlyGroup2 1\n"
            "click btnGroupDel1\n"
            "click optDlyCh3\n"
            "click btnCancel\n");
    // Cancel discards both the deleted group 1 and the ticked output 3, and it leaves
    // lastDelayGroup as it was.
    ASSERT_EQ(again.status, ui::kScriptPassed) << again.err.join('\n').toStdString();
    EXPECT_EQ(p().delayGroups[0], Outputs({1, 4}));
    EXPECT_EQ(p().delayGroups[1], Outputs({2}));
    EXPECT_EQ(memory().lastDelayGroup, 1);
}

}  // namespace
}  // namespace korvel::test
