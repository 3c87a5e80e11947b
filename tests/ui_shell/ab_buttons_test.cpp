// A/B compare in the main window without a processor: the app bar's btnAB, btnCopyAB and F9,
// what the window shows after a swap, each slot's own undo history, and the slots starting
// again when another model is chosen.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "edit_history_fixture.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

class AbButtonsTest : public EditHistoryTest {
  protected:
    void SetUp() override {
        EditHistoryTest::SetUp();
        ab = W<QAbstractButton>("btnAB");
        copy = W<QAbstractButton>("btnCopyAB");
    }
    void PressF9() {
        QTest::keyClick(entry, Qt::Key_F9);
        Settle();
    }
    QAbstractButton* ab = nullptr;
    QAbstractButton* copy = nullptr;
};

TEST_F(AbButtonsTest, TheButtonAndF9SwapTheSlotsAndTheWindowShowsTheOneHeard) {
    EXPECT_EQ(ab->text(), "A");
    EXPECT_FALSE(ab->isChecked());
    EXPECT_EQ(ab->toolTip(), ui::Tr("idsAbHearingA"));
    EXPECT_EQ(copy->text(), QString::fromUtf8("A\u2192B"));
    EXPECT_EQ(copy->toolTip(), ui::Tr("idsAbCopyAToB"));
    for (QAbstractButton* b : {ab, copy})
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << "text cut off";
    TypeVolume("-6");

    Click(ab);
    EXPECT_EQ(ab->text(), "B");
    EXPECT_TRUE(ab->isChecked());
    EXPECT_EQ(ab->toolTip(), ui::Tr("idsAbHearingB"));
    EXPECT_EQ(copy->text(), QString::fromUtf8("B\u2192A"));
    EXPECT_EQ(copy->toolTip(), ui::Tr("idsAbCopyBToA"));
    EXPECT_EQ(core.params.masterVolume, 0) << "B was taken before the edit";
    EXPECT_EQ(entry->text(), "0dB");
    TypeVolume("-20");

    PressF9();
    EXPECT_EQ(ab->text(), "A");
    EXPECT_EQ(core.params.masterVolume, 6);
    EXPECT_EQ(entry->text(), "-6dB");
    PressF9();
    EXPECT_EQ(core.params.masterVolume, 20);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier, QString(), /*autorep=*/true);
    QApplication::sendEvent(entry, &repeat);
    EXPECT_EQ(ab->text(), "B") << "a held key swaps once";
    EXPECT_TRUE(link.sent.empty()) << "a swap reaches the processor through the image writes only";
}

TEST_F(AbButtonsTest, EachSlotUndoesOnlyItsOwnEdits) {
    TypeVolume("-6");
    Click(ab);  // B
    EXPECT_FALSE(undo->isEnabled()) << "B has no edits yet";
    TypeVolume("-9");
    TypeVolume("-12");
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(core.params.masterVolume, 9);

    Click(ab);  // A: its one edit, and the undo of B's is not A's to redo
    EXPECT_EQ(core.params.masterVolume, 6);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    Click(undo);
    EXPECT_EQ(core.params.masterVolume, 0);
    EXPECT_FALSE(undo->isEnabled());

    Click(ab);  // B again, with its history as it was left
    EXPECT_EQ(core.params.masterVolume, 9);
    EXPECT_TRUE(redo->isEnabled());
}

TEST_F(AbButtonsTest, ACopyIsAnEditOfTheOtherSlotThatItsUndoTakesBack) {
    TypeVolume("-6");
    Click(copy);  // A over B
    EXPECT_EQ(core.params.masterVolume, 6) << "the slot heard stays as it is";
    Click(ab);
    EXPECT_EQ(core.params.masterVolume, 6);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), ui::Tr("idsUndoEdit").replace("%s", "copy A to B"));
    Click(undo);
    EXPECT_EQ(core.params.masterVolume, 0) << "B as it was before the copy";
}

TEST_F(AbButtonsTest, AnotherModelPutsItsSettingsIntoBothSlotsAndSaysSo) {
    Click(ab);
    TypeVolume("-9");
    frame->ShowStartArea();
    Enter(5);
    ASSERT_EQ(root->currentIndex(), 1);
    EXPECT_EQ(ab->text(), "A");
    EXPECT_EQ(W<QLabel>("labStatusNote")->text(), ui::Tr("idsAbResetModel"));
    const uint8_t volume = core.params.masterVolume;
    Click(ab);
    EXPECT_EQ(core.params.masterVolume, volume) << "B holds the chosen model's settings too";
}

}  // namespace
}  // namespace korvel::test
