// The model picker: entering each model offline, marking the current model, the two rows.

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "core/model/device_model.h"
#include "frame_fixture.h"
#include "ui/shell/model_picker.h"

namespace korvel::test {
namespace {

struct PickerCase {
    int option;
    const char* name;
    int modelIndex;
    bool variant;
    bool plus;
    int maxDelay;
};

class EnterModelTest : public FrameTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(EnterModelTest, AdoptsTheOptionAndShowsTheMainPage) {
    const PickerCase& c = GetParam();
    // Non-default values go in before entering the model. The test can then tell what entering
    // keeps and what it resets: firmwareDate must survive, while subChannelMask, delayGroups[2]
    // and the all-0xFFFFFF routing must come back as zero or default.
    core.params.firmwareDate = 190910;  // the last device's date stays
    core.params.subChannelMask = 0x3;
    core.params.delayGroups[2] = 0x30;
    core.params.routing.fill(0xFFFFFF);

    Enter(c.option);

    const DspParams& p = core.params;
    EXPECT_EQ(p.modelIndex, c.modelIndex);
    EXPECT_EQ(p.variantB, c.variant);
    EXPECT_EQ(p.plus, c.plus);
    EXPECT_EQ(p.maxDelay, c.maxDelay);
    EXPECT_EQ(p.firmwareDate, 190910);
    // The expected routing is built by DefaultRouting on a fresh DspParams for the same model
    // index. The comparison therefore checks that the 0xFFFFFF fill was replaced, not merely
    // changed.
    DspParams expected;
    DefaultRouting(expected, c.modelIndex);
    EXPECT_EQ(p.routing, expected.routing);
    EXPECT_EQ(p.subChannelMask, 0);
    EXPECT_EQ(p.delayGroups[2], 0);
    EXPECT_EQ(root->currentIndex(), 1);
    EXPECT_TRUE(frame->statusTimer().isActive());
    EXPECT_EQ(Text("labMachineName"), c.name);
    EXPECT_EQ(QString::fromStdString(DisplayName(c.modelIndex, c.plus, c.variant)), c.name);

    // Back on the picker, the same option is marked again.
    Option(c.option == 1 ? 2 : 1)->setChecked(true);
    // Another option is checked first (option 2 when option 1 was entered, otherwise option 1).
    // This means option c.option can only be checked again at the next line if ShowStartArea marks
    // it anew.
    frame->ShowStartArea();
    EXPECT_TRUE(Option(c.option)->isChecked());
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_EQ(startup->currentIndex(), 0);
}

// There is one case for each of the ten options. Options 1, 4 and 7 all give model index 1 and
// differ only in the variant and plus flags, so the flags are what tell R6, QS68 and R4+ apart.
INSTANTIATE_TEST_SUITE_P(EveryOption, EnterModelTest,
                         ::testing::Values(PickerCase{1, "R6", 1, true, false, 600},
                                           PickerCase{2, "Q8", 3, true, false, 600},
                                           PickerCase{3, "QT12", 2, false, false, 850},
                                           PickerCase{4, "QS68", 1, false, false, 600},
                                           PickerCase{5, "R4", 0, true, false, 600},
                                           PickerCase{6, "R12", 10, true, false, 850},
                                           PickerCase{7, "R4+", 1, true, true, 600},
                                           PickerCase{8, "R5", 12, true, false, 850},
                                           PickerCase{9, "R10", 13, true, false, 850},
                                           PickerCase{10, "R6+", 4, true, false, 850}));

TEST_F(FrameTest, PickerShowsTenOptionsInTwoRowsUnderTheEnterButton) {
    frame->show();
    QApplication::processEvents();
    // This is the expected left-to-right order on screen, top row then bottom row. Each option
    // must share its row's top edge, start right of the previous option's right edge, and lie
    // lower in the frame than btnMachineSel.
    const int rows[2][5] = {{5, 7, 1, 8, 4}, {2, 10, 6, 9, 3}};
    const auto* enter = W<QPushButton>("btnMachineSel");
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 5; ++i) {
            const QRect g = Option(rows[r][i])->geometry();
            // kPickerOptions is indexed from zero, so option n's text sits at n - 1.
            EXPECT_EQ(Option(rows[r][i])->text(), ui::kPickerOptions[rows[r][i] - 1].text);
            EXPECT_EQ(g.top(), Option(rows[r][0])->geometry().top());
            if (i > 0) {
                EXPECT_GT(g.left(), Option(rows[r][i - 1])->geometry().right());
            }
            EXPECT_GT(Option(rows[r][i])->mapTo(frame.get(), QPoint(0, 0)).y(),
                      enter->mapTo(frame.get(), QPoint(0, 0)).y());
        }
    }
    // The rows must not overlap: option 2, first of the bottom row, starts below the bottom of
    // option 5, first of the top row.
    EXPECT_GT(Option(2)->geometry().top(), Option(5)->geometry().bottom());
    // At start the R4 is chosen, whatever model the empty parameter model names.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(Option(n)->isChecked(), n == 5) << "optMachine" << n;
}

// Clicking option 3 and then option 9 must leave exactly one checked, namely 9.
TEST_F(FrameTest, PickerIsOneRadioGroup) {
    Option(3)->click();
    Option(9)->click();
    int checked = 0;
    for (int n = 1; n <= 10; ++n)
        checked += Option(n)->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(Option(9)->isChecked());
}

// Three ways of entering are checked in turn. A click with option 8 gives model 12, and a
// double-click on option 3 gives model 2. A Return key-down with option 10 gives model 4, but only
// after the key-up has left the picker shown.
TEST_F(FrameTest, EnterButtonDoubleClickAndEnterKeyEnterTheModel) {
    Option(8)->setChecked(true);
    W<QPushButton>("btnMachineSel")->click();
    EXPECT_EQ(core.params.modelIndex, 12);
    EXPECT_EQ(root->currentIndex(), 1);

    frame->ShowStartArea();
    QTest::mouseDClick(Option(3), Qt::LeftButton);
    EXPECT_EQ(core.params.modelIndex, 2);
    EXPECT_EQ(root->currentIndex(), 1);

    frame->ShowStartArea();
    Option(10)->setChecked(true);
    frame->OnRoutedKey(Qt::Key_Return, false);  // key up does nothing
    EXPECT_EQ(root->currentIndex(), 0);
    frame->OnRoutedKey(Qt::Key_Return, true);
    EXPECT_EQ(core.params.modelIndex, 4);
    EXPECT_EQ(root->currentIndex(), 1);
}

TEST_F(FrameTest, MarkCurrentModelFollowsTheDevicesModel) {
    struct Case {
        int modelIndex;
        bool variant;
        bool plus;
        int option;
    };
    // Each case pairs the device's model fields with the option MarkCurrentModel must check. Model
    // 0 gives option 5 with either variant. Model 1 gives option 1, 4 or 7 depending on the
    // variant and plus flags.
    const Case cases[] = {{0, false, false, 5}, {0, true, false, 5},  {1, true, false, 1},
                          {1, false, false, 4}, {1, false, true, 7},  {2, false, false, 3},
                          {3, true, false, 2},  {4, true, false, 10}, {10, false, false, 6},
                          {12, true, false, 8}, {13, true, false, 9}};
    for (const Case& c : cases) {
        core.params.modelIndex = c.modelIndex;
        core.params.variantB = c.variant;
        core.params.plus = c.plus;
        frame->MarkCurrentModel();
        EXPECT_TRUE(Option(c.option)->isChecked()) << "model " << c.modelIndex;
    }
}

}  // namespace
}  // namespace korvel::test
