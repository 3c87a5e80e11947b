// Undo and redo in the main window: the app bar's buttons and their tooltips, Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y, and the history cleared by a read of the processor.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "frame_fixture.h"
#include "ui/shell/link_notice.h"

namespace korvel::test {
namespace {

class UndoButtonsTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Enter(6);
        frame->show();
        undo = W<QAbstractButton>("btnUndo");
        redo = W<QAbstractButton>("btnRedo");
        entry = W<QLineEdit>("edtSysVol");
    }
    // The master volume typed into its entry, committed with Enter, as one action.
    void TypeVolume(const QString& text) {
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QAbstractButton* undo = nullptr;
    QAbstractButton* redo = nullptr;
    QLineEdit* entry = nullptr;
};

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

TEST_F(UndoButtonsTest, AReadOfTheProcessorClearsTheHistoryAndSaysSo) {
    TypeVolume("-9");
    ASSERT_TRUE(undo->isEnabled());
    // A processor answers and its settings are read whole.
    core.state.infoReceived = true;
    Tick();
    core.state.completionBits = kChannelDecoded | kSystemDecoded | kGroupDecoded;
    Tick();
    ASSERT_EQ(root->currentIndex(), 1);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(frame->linkNotice()->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->linkNotice()->text().contains("Undo history cleared"));
}

}  // namespace
}  // namespace korvel::test
