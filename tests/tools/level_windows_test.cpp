// The input level window and the sub-channel window, opened from the main page and used with
// real input: rows and captions by model and source, the cells' entry, keys and slider, the
// column wrap, and the sub channels with their level copy.

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include "core/edit/channel_edits.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "output_numbers.h"
#include "tool_window_fixture.h"
#include "ui/base/language.h"
#include "ui/main/channel_selector.h"
#include "ui/text/text_table.h"
#include "ui/tools/delay_calc_wnd.h"
#include "ui/tools/delay_group_wnd.h"
#include "ui/tools/in_vol_wnd.h"
#include "ui/tools/sub_ch_sel_wnd.h"

namespace korvel::test {
namespace {

constexpr int kAux1Slot = 8;  // InputSlot of Aux 1 (RoutingMask bit 6)
constexpr int kAux2Slot = 9;

// ensurePolished applies the style sheet first, so the palette read next holds the styled text
// colour and not the widget's default one.
QColor TextColour(QLabel* label) {
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

// Gives these tests the host window, Enter, Run, p() and W() from ToolWindowTest.
class LevelWindowTest : public ToolWindowTest {};

TEST_F(LevelWindowTest, OnlyTheSourcesRowsTakeInputAndTheKeysWrapAcrossTheModelsOutputs) {
    Enter(kPickQ8);  // 10 outputs
    p().source = 2;  // AUX
    // The first index is the output counted from 0 and the second the input slot, so this is
    // CH10's Aux 1 entry; a stored 3 is shown as -3dB and the slider reads 3.
    p().inputLevels[9][kAux1Slot] = 3;
    // Output 2 starts one step above the floor, so two Down presses test the stop at 60.
    p().inputLevels[1][kAux2Slot] = 59;
    // Trace for CH10: 3 becomes 2, 1 and 0, and the fourth Up stays at 0. On 10 outputs Right from
    // CH10 wraps to CH1 and Left from CH1 back to CH10. Typing 5 or -5dB keeps -5dB, and "off"
    // reads as -60dB. Typing -61 ends at 0dB and is not clamped to -60. The wheel step is not
    // fixed, so the entry and slider are printed instead.
    const Played run =
        Run("click btnInVol\n"
            "expect-text labTitle Input Level\n"
            "expect-text labInOut In/Out\n"
            "expect-text labOutCh10 CH10\n"
            "expect-enabled edtInHigh1Ch1 0\n"
            "expect-enabled sliInHigh1Ch1 0\n"
            "expect-enabled edtInOpt1Ch1 0\n"
            "expect-enabled edtInBtRCh1 0\n"
            "expect-enabled edtInAux2Ch1 1\n"
            "expect-text edtInAux1Ch10 -3dB\n"
            "expect-text sliInAux1Ch10 3\n"
            "# Up raises the level by 1 dB down to 0 dB, no further\n"
            "click edtInAux1Ch10\n"
            "key Up\n"
            "key Up\n"
            "key Up\n"
            "key Up\n"
            "expect-text edtInAux1Ch10 0dB\n"
            "expect-text sliInAux1Ch10 0\n"
            "key Right\n"
            "expect-focus edtInAux1Ch1\n"
            "key Left\n"
            "expect-focus edtInAux1Ch10\n"
            "key Left\n"
            "expect-focus edtInAux1Ch9\n"
            "type edtInAux1Ch9 -5\n"
            "key Enter\n"
            "expect-text edtInAux1Ch9 -5dB\n"
            "expect-text sliInAux1Ch9 5\n"
            "expect-focus edtInAux1Ch9\n"
            "type edtInAux1Ch9 5\n"
            "key Enter\n"
            "expect-text edtInAux1Ch9 -5dB\n"
            "type edtInAux1Ch9 -5dB\n"
            "key Enter\n"
            "expect-text edtInAux1Ch9 -5dB\n"
            "# Down stops at -60 dB\n"
            "click edtInAux2Ch2\n"
            "key Down\n"
            "key Down\n"
            "expect-text edtInAux2Ch2 -60dB\n"
            "type edtInAux2Ch3 off\n"
            "key Enter\n"
            "expect-text edtInAux2Ch3 -60dB\n"
            "type edtInAux2Ch4 -61\n"
            "key Enter\n"
            "expect-text edtInAux2Ch4 0dB\n"
            "# a slider moves the level, its entry follows and takes the focus\n"
            "wheel sliInAux2Ch5 120\n"
            "expect-focus edtInAux2Ch5\n"
            "print edtInAux2Ch5\n"
            "print sliInAux2Ch5\n"
            "click closebtn\n");
    // ASSERT stops the test here, so the level checks below never read values from a script that
    // failed part way.
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
    // Expected values follow the script: Ch10 raised to 0, Ch9 typed -5, Ch2 pushed to 60 by Down,
    // Ch3 set by "off", Ch4 set to 0 by -61.
    EXPECT_EQ(p().inputLevels[9][kAux1Slot], 0);
    EXPECT_EQ(p().inputLevels[8][kAux1Slot], 5);
    EXPECT_EQ(p().inputLevels[1][kAux2Slot], 60);
    EXPECT_EQ(p().inputLevels[2][kAux2Slot], 60);
    EXPECT_EQ(p().inputLevels[3][kAux2Slot], 0);
    // The wheel's step size is not pinned down, so the stored value is read back and only has to
    // be above 0.
    const int moved = p().inputLevels[4][kAux2Slot];
    EXPECT_GT(moved, 0);
    ASSERT_EQ(run.out.size(), 2);
    // Each print line holds the control's name, a tab and its text, so the entry must show the
    // stored value as -NdB and the slider as N.
    EXPECT_EQ(run.out[0], QString("edtInAux2Ch5\t-%1dB").arg(moved));
    EXPECT_EQ(run.out[1], QString("sliInAux2Ch5\t%1").arg(moved));
    // Index 4 is skipped because the wheel moved it; every other output must hold 60 in Aux 2
    // exactly when it is output 2 or 3, so no edit was copied to coupled outputs.
    for (int c = 0; c < kMaxOutputs; ++c) {
        if (c != 4) {
            EXPECT_EQ(p().inputLevels[c][kAux2Slot] == 60, c == 1 || c == 2) << "nothing spreads";
        }
    }
}

TEST_F(LevelWindowTest, RowsAndCaptionsFollowTheModelAndTheSource) {
    // One row per model: the number of High rows shown, whether the optical row is shown, the
    // captions of the first High and first optical rows, and the window size expected at 96 DPI.
    const struct {
        int option;
        int source;
        int highRows;
        bool optical;
        const char* hl1;
        const char* opt1;
        QSize size;
    } cases[] = {
        {kPickR4, 1, 4, false, "High1", "", QSize(602, 357)},
        {kPickR6, 5, 6, true, "H/L1", "Opt-L", QSize(778, 501)},
        {kPickQ8, 8, 8, true, "High1", "Coax-L", QSize(954, 573)},
        {kPickR12, 3, 12, true, "H/L1", "Opt-L", QSize(1482, 573)},
    };
    for (const auto& c : cases) {
        Enter(c.option);
        p().source = static_cast<uint8_t>(c.source);
        SCOPED_TRACE(c.highRows);
        // The window is built directly, without the script, so its widgets can be inspected
        // without showing it.
        ui::CInVolWnd wnd(p(), host_.get());
        EXPECT_EQ(wnd.size(), c.size) << "the model's size at 96 DPI on a large screen";
        // All 12 High rows exist for every model; those past the model's count are only hidden,
        // which is why isVisibleTo is used rather than a null check.
        for (int n = 1; n <= 12; ++n) {
            auto* row = wnd.findChild<QWidget*>(QString("horInHigh%1").arg(n));
            EXPECT_EQ(row->isVisibleTo(&wnd), n <= c.highRows) << n;
        }
        // The optical row is hidden for R4 only, so its caption is checked only where it is shown.
        EXPECT_EQ(wnd.findChild<QWidget*>("horInOptL")->isVisibleTo(&wnd), c.optical);
        for (const char* always : {"horInAux1", "horInAux2", "horInBtL", "horInBtR"})
            EXPECT_TRUE(wnd.findChild<QWidget*>(always)->isVisibleTo(&wnd)) << always;
        EXPECT_EQ(wnd.findChild<QLabel*>("labInHL1")->text(), c.hl1);
        if (c.optical) {
            EXPECT_EQ(wnd.findChild<QLabel*>("labInOpt1")->text(), c.opt1);
        }
        // Row 7 reads High7 in every case, even where row 1 reads H/L1, and even for R4, where
        // that row is hidden.
        EXPECT_EQ(wnd.findChild<QLabel*>("labInHL7")->text(), "High7");
        // Output captions exist up to kMaxOutputs; only the first OutputCount of them may be
        // visible.
        const int outputs = OutputCount(p().modelIndex);
        for (int k = 1; k <= kMaxOutputs; ++k) {
            EXPECT_EQ(wnd.findChild<QLabel*>(QString("labOutCh%1").arg(k))->isVisibleTo(&wnd),
                      k <= outputs);
        }
        // The rows of the current source read white, the others grey.
        const bool highLive = c.source == 1;
        // The colours are compared as full ARGB words, so a change in alpha also fails the check.
        EXPECT_EQ(TextColour(wnd.findChild<QLabel*>("labInHL1")).rgba(),
                  highLive ? 0xFFFFFFFFu : 0xFF999999u);
        EXPECT_EQ(TextColour(wnd.findChild<QLabel*>("labInBtL")).rgba(),
                  c.source == 3 ? 0xFFFFFFFFu : 0xFF999999u);
        // The cells follow the caption colour: only the live source's row is enabled. CH1 stands
        // for the whole row.
        EXPECT_EQ(wnd.findChild<QLineEdit*>("edtInHigh1Ch1")->isEnabled(), highLive);
        EXPECT_EQ(wnd.findChild<QSlider*>("sliInBtLCh1")->isEnabled(), c.source == 3);
    }
}

// On R12 the window lets at most four outputs be marked. OK copies the level of the
// lowest-numbered marked output to the others: with {3,5,9}, outputs 5 and 9 take 125 from output
// 3, though they held 30 and 200, so neither the smallest nor the largest value wins.
TEST_F(LevelWindowTest, FourSubChannelsAtMostAndOkGivesThemTheLowestOnesLevel) {
    Enter(kPickR12);
    p().outputs[2].level = 125;
    p().outputs[4].level = 30;
    p().outputs[8].level = 200;
    p().outputs[0].level = 7;
    // The levels were written straight into the parameters, so the main page is refreshed before
    // the script reads its entries, such as edt16ChVol1 at -0.7dB.
    frame_->RefreshAll();
    const Played run =
        Run("click btnSubSet\n"
            "expect-text labTitle Sub Channels\n"
            "expect-text labSubChSel Please select channel(Up to 4 channels)\n"
            "click optSubCh3\n"
            "click optSubCh5\n"
            "click optSubCh9\n"
            "click optSubCh1\n"
            "expect-enabled optSubCh2 0\n"
            "click optSubCh2\n"
            "expect-selected optSubCh2 0\n"
            "click optSubCh1\n"
            "expect-selected optSubCh1 0\n"
            "expect-enabled optSubCh2 1\n"
            "click btnOk\n"
            "expect-text edt16ChVol5 -12.5dB\n"
            "expect-text edt16ChVol9 -12.5dB\n"
            "expect-text edt16ChVol1 -0.7dB\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
    // Output 1 was unmarked again before OK, so the mask holds only outputs 3, 5 and 9.
    EXPECT_EQ(p().subChannelMask, Outputs({3, 5, 9}));
    for (int n : {3, 5, 9})
        EXPECT_EQ(p().outputs[n - 1].level, 125) << n;
    // The channel selectors of the sub channels turn red.
    auto* sub = W<ui::ChannelSelector>("opt16ChSel5");
    EXPECT_EQ(sub->textColor().rgba(), 0xFFE70012u);
    EXPECT_EQ(W<ui::ChannelSelector>("opt16ChSel2")->textColor().rgba(), 0xFF999999u);

    // Cancelled: nothing stored. None marked: the mask is cleared, no level moves.
    const Played cleared =
        Run("click btnSubSet\n"
            "click optSubCh3\n"
            "click btnCancel\n"
            "expect-text edt16ChVol3 -12.5dB\n"
            "click btnSubSet\n"
            "click optSubCh3\n"
            "click optSubCh5\n"
            "click optSubCh9\n"
            "key Enter\n");
    ASSERT_EQ(cleared.status, ui::kScriptPassed) << cleared.err.join('\n').toStdString();
    EXPECT_EQ(p().subChannelMask, 0);
    // With nothing marked no level is copied; output 5 keeps the 125 it took in the first part.
    EXPECT_EQ(p().outputs[4].level, 125);
}

TEST_F(LevelWindowTest, AMaskOfFiveFromTheProcessorIsShownAndKept) {
    Enter(kPickR12);
    // A mask above the four-output limit, as if read from the processor.
    p().subChannelMask = Outputs({1, 2, 3, 4, 5});
    // All five show as marked and output 6 is disabled because the limit is already passed.
    // Clicking output 1 leaves it marked, so the over-full mask cannot lose a member here, and OK
    // stores it unchanged.
    const Played run =
        Run("click btnSubSet\n"
            "expect-selected optSubCh5 1\n"
            "expect-enabled optSubCh5 1\n"
            "expect-enabled optSubCh6 0\n"
            "click optSubCh1\n"
            "expect-selected optSubCh1 1\n"
            "click btnOk\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(p().subChannelMask, Outputs({1, 2, 3, 4, 5}));
}

// Every text of the four windows resolves in every language.
class ToolTextsTest : public ::testing::TestWithParam<int> {
  protected:
    // The language is process-wide, and main selects English for every test, so each run restores
    // English for the tests that follow.
    void TearDown() override { ui::Language::Instance().UseForThisRun(ui::kLangEnglish); }
};

TEST_P(ToolTextsTest, EveryWindowResolvesEveryId) {
    ui::Language::Instance().UseForThisRun(GetParam());
    // Ids already missing before the windows are built form a baseline; only ids that these
    // windows add to the list fail the test.
    const QStringList missingBefore = ui::TextTable::Instance().MissingIds();
    for (int model : {0, 1, 3, 10}) {
        for (int source : {1, 8}) {
            DspParams p;
            ResetToDefaults(p);
            p.modelIndex = model;
            p.source = static_cast<uint8_t>(source);
            ChannelToolMemory memory;
            for (int unit = 0; unit < 3; ++unit) {
                // One calculator per unit value 0 to 2, because the unit caption differs with the
                // unit.
                ui::CDelayCalcWnd calc(p, memory, unit, nullptr, nullptr);
                EXPECT_FALSE(calc.findChild<QLabel*>("labUint")->text().startsWith("ids"));
            }
            ui::CDelayGroupWnd groups(p, memory, nullptr);
            ui::CInVolWnd levels(p, nullptr);
            ui::CSubChSelWnd subs(p, nullptr);
            // Only labels and buttons carry text here; other widgets leave text empty, which
            // always passes. A text that still starts with "ids" counts as an unresolved id.
            for (QWidget* w : std::initializer_list<QWidget*>{&groups, &levels, &subs}) {
                for (QWidget* c : w->findChildren<QWidget*>()) {
                    QString text;
                    if (auto* l = qobject_cast<QLabel*>(c))
                        text = l->text();
                    else if (auto* b = qobject_cast<QAbstractButton*>(c))
                        text = b->text();
                    EXPECT_FALSE(text.startsWith("ids")) << c->objectName().toStdString();
                }
            }
        }
    }
    QStringList missing = ui::TextTable::Instance().MissingIds();
    for (const QString& id : missingBefore)
        missing.removeAll(id);
    // The text table's file name is added to the failure message.
    EXPECT_EQ(missing, QStringList()) << ui::TextTable::Instance().fileName().toStdString();
}

// On a screen large enough, the matrix of every model fits its window in every language: no
// scrolling, nothing cut off.
TEST_P(ToolTextsTest, TheInputLevelMatrixFitsItsWindow) {
    ui::Language::Instance().UseForThisRun(GetParam());
    for (int model : {0, 1, 2, 3, 4, 10, 12, 13}) {
        DspParams p;
        ResetToDefaults(p);
        p.modelIndex = model;
        p.source = 8;  // the coaxial captions are the longest optical ones
        ui::CInVolWnd wnd(p, nullptr);
        // The window is shown and events processed so that the layout has run and the scroll bars'
        // ranges are final before they are read.
        wnd.show();
        QApplication::processEvents();
        auto* scroller = wnd.findChild<QScrollArea*>("verInVolMatrix");
        // A maximum of 0 means the scroll bar has no range: the matrix fits without scrolling.
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << model;
        EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << model;
        wnd.hide();
    }
}

// Each TEST_P of ToolTextsTest runs once per language listed.
INSTANTIATE_TEST_SUITE_P(FiveLanguages, ToolTextsTest,
                         ::testing::Values(ui::kLangChinese, ui::kLangEnglish, ui::kLangGerman,
                                           ui::kLangFrench, ui::kLangItalian));

}  // namespace
}  // namespace korvel::test
