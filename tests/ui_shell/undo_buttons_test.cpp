// Undo and redo in the main window: the app bar's buttons and their tooltips, Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y, and the history cleared by a read of the processor.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "edit_history_fixture.h"
#include "ui/graph/spectrum.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/link_notice.h"
#include "ui/shell/status_note.h"

namespace korvel::test {
namespace {

using UndoButtonsTest = EditHistoryTest;

TEST_F(UndoButtonsTest, KeysAndButtonsStepThroughTheEditsAndTheTooltipsNameThem) {
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    TypeVolume("-6");
    QTest::mouseClick(W<QAbstractButton>("optSysVol"), Qt::LeftButton);  // mute
    Settle();
    ASSERT_TRUE(core.params.masterMute);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), "Undo: master volume");

    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(core.params.masterMute);
    EXPECT_EQ(core.params.masterVolume, 6);
    EXPECT_EQ(entry->text(), "-6dB");  // the window shows the model again
    EXPECT_EQ(redo->toolTip(), "Redo: master volume");

    QTest::mouseClick(undo, Qt::LeftButton);
    Settle();
    EXPECT_EQ(core.params.masterVolume, 0);
    EXPECT_EQ(entry->text(), "0dB");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), "Nothing to undo");

    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(core.params.masterVolume, 6);
    QTest::keyClick(entry, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(core.params.masterMute);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(link.sent.empty()) << "undo reaches the processor through the image writes only";
}

TEST_F(UndoButtonsTest, AGainSteppedInTheGraphFromTheKeyboardIsOneStepThatUndoTakesBack) {
    auto* graph = W<CSpectrum>("EqCurve");
    graph->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < kSpectrumBands; ++i)
        QTest::keyClick(graph, Qt::Key_Left);  // band 1, wherever the selection was
    QTest::keyClick(graph, Qt::Key_PageUp);    // +1 dB
    frame->clientArea()->eqEditing()->GraphSyncTick();
    Settle();
    const EqBand& band = core.params.outputs[core.params.selectedOutput].bands[0];
    ASSERT_EQ(band.gain, kGainFlat - 10);
    ASSERT_TRUE(undo->isEnabled());

    QTest::keyClick(graph, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(band.gain, kGainFlat);
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClick(graph, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(band.gain, kGainFlat - 10);
}

TEST_F(UndoButtonsTest, AReadOfTheProcessorClearsTheHistoryAndSaysSoForAMoment) {
    TypeVolume("-9");
    ASSERT_TRUE(undo->isEnabled());
    auto* page = W<QWidget>("verMainScroll");
    const QRect pageBefore = page->geometry();
    // A processor answers and its settings are read whole.
    core.state.infoReceived = true;
    Tick();
    core.state.completionBits = kChannelDecoded | kSystemDecoded | kGroupDecoded;
    Tick();
    ASSERT_EQ(root->currentIndex(), 1);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    auto* note = W<QLabel>("labStatusNote");
    EXPECT_TRUE(note->text().contains("Undo history cleared"));
    EXPECT_TRUE(note->isVisibleTo(frame.get()));
    // It lies over the bar's free room, left of the undo button, wide enough to be read.
    EXPECT_GE(note->width(), 150);
    EXPECT_LE(note->geometry().right(), undo->geometry().left());
    EXPECT_EQ(note->parentWidget(), undo->parentWidget());
    // A note, not an alarm: the error line at the foot stays away and nothing moves.
    EXPECT_FALSE(frame->linkNotice()->isVisibleTo(frame.get()));
    Settle();
    EXPECT_EQ(page->geometry(), pageBefore);
    EXPECT_TRUE(
        QTest::qWaitFor([note] { return note->text().isEmpty(); }, ui::StatusNote::kShownMs + 2000))
        << "the note goes by itself";
    EXPECT_EQ(page->geometry(), pageBefore);
}

}  // namespace
}  // namespace korvel::test
