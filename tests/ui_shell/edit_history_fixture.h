#pragma once
// A main window on the 6-output page, shown, for tests of the edit history (undo and redo, A/B
// compare): edits are made by typing into the master volume entry, each one user action.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "frame_fixture.h"

namespace korvel::test {

class EditHistoryTest : public FrameTest {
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
    void Click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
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

}  // namespace korvel::test
