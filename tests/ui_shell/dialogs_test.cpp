// The small dialogs: accepted and cancelled paths, Enter, the texts they show.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/model/dsp_params.h"
#include "frame_fixture.h"
#include "ui/dialogs/custom_ch_name_wnd.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/dialogs/reset_eq_wnd.h"

namespace korvel::test {
namespace {

// Runs action on the modal window as soon as it is up.
void WhenModal(std::function<void(QWidget*)> action) {
    // Posting with a zero delay defers the action until an event loop runs, which is the dialog's
    // own modal loop. So WhenModal must be armed before the blocking Show or Ask call. A failed
    // ASSERT here only leaves the lambda, not the test.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

void Click(QWidget* window, const char* name) {
    // The button is looked up by object name among all descendants, and the name goes into the
    // failure message.
    auto* b = window->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

class DialogsTest : public ::testing::Test {
  protected:
    QWidget owner;
};

TEST_F(DialogsTest, MessageShowsResolvedTextsAndIsCentred) {
    // The owner gets the layout size at a known place, so the dialog's centre can be compared with
    // the owner's.
    owner.setGeometry(100, 100, 1328, 725);
    owner.show();
    QString text, title;
    QPoint centre;
    WhenModal([&](QWidget* w) {
        text = w->findChild<QLabel*>("labText")->text();
        title = w->findChild<QLabel*>("labTitle")->text();
        centre = w->frameGeometry().center();
        Click(w, "btnOk");
    });
    // Both arguments are text keys here, and the expected strings below are what they resolve to.
    EXPECT_TRUE(ui::ShowMessage("idsPcFileError", "idsPrompt", &owner));
    EXPECT_EQ(text, "Failure. File mismatch,please rebuild the file!");
    EXPECT_EQ(title, "Prompt");
    // A Manhattan length of at most 2 lets the centres differ by, say, (1, 1) or (2, 0) pixels.
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 2);

    // A ready-made text is shown as it is.
    WhenModal([&](QWidget* w) {
        text = w->findChild<QLabel*>("labText")->text();
        Click(w, "btnOk");
    });
    // A string that is not a key, full-width question mark included, must come through unchanged.
    EXPECT_TRUE(ui::ShowMessage("Are you sure to copy CH1 setting of EQ and Filter to CH2？",
                                "idsPrompt", &owner));
    EXPECT_EQ(text, "Are you sure to copy CH1 setting of EQ and Filter to CH2？");
}

TEST_F(DialogsTest, MessageAcceptsWithOkOrEnterOnly) {
    // Each entry pairs a way of ending the dialog with what ShowMessage must return. The OK button
    // and both Enter keys accept; Cancel, the close button and Escape reject.
    const std::pair<std::function<void(QWidget*)>, bool> paths[] = {
        {[](QWidget* w) { Click(w, "btnOk"); }, true},
        {[](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        {[](QWidget* w) { QTest::keyClick(w, Qt::Key_Enter); }, true},
        {[](QWidget* w) { Click(w, "btnCancel"); }, false},
        {[](QWidget* w) { Click(w, "closebtn"); }, false},
        {[](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, false}};
    int i = 0;
    for (const auto& [act, accepted] : paths) {
        WhenModal(act);
        EXPECT_EQ(ui::ShowMessage("idsPleaseCheck", "idsPrompt", &owner), accepted) << i++;
    }
}

TEST_F(DialogsTest, ChannelNameStartsFromTheShownName) {
    DspParams p;
    // Only output 4 gets a name, so output 2 keeps its default for the first round.
    SetNameText(p.outputs[4].name, "Tweeter L");
    QString shown;
    // Confirming without typing returns the default name of an unnamed output.
    WhenModal([&](QWidget* w) {
        shown = w->findChild<QLineEdit*>("edtNewChName")->text();
        Click(w, "btnOk");
    });
    // Output index 2 has no name, so the entry starts with its default, CH3, and OK with no typing
    // returns that text.
    auto answer = ui::AskChannelName(&owner, p, 2);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(shown, "CH3");
    EXPECT_EQ(answer.text, "CH3");

    WhenModal([&](QWidget* w) {
        auto* entry = w->findChild<QLineEdit*>("edtNewChName");
        shown = entry->text();
        entry->setText("Sub");
        // Return pressed in the entry itself must commit the typed text.
        QTest::keyClick(entry, Qt::Key_Return);
    });
    answer = ui::AskChannelName(&owner, p, 4);
    EXPECT_EQ(shown, "Tweeter L");
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.text, "Sub");

    // Both rejecting ways must drop the typed Mid and return an empty text.
    for (const char* way : {"btnCancel", "closebtn"}) {
        WhenModal([way](QWidget* w) {
            w->findChild<QLineEdit*>("edtNewChName")->setText("Mid");
            Click(w, way);
        });
        answer = ui::AskChannelName(&owner, p, 4);
        EXPECT_FALSE(answer.accepted) << way;
        EXPECT_TRUE(answer.text.isEmpty()) << way;
    }
}

TEST_F(DialogsTest, ResetScopeButtonsSelectTheirOption) {
    // Each flag starts at the opposite of its expected value, so a lambda that never ran makes the
    // checks fail.
    bool singleAtStart = false;
    bool allAfterClick = false;
    bool singleAfterClick = true;
    WhenModal([&](QWidget* w) {
        auto* single = w->findChild<QAbstractButton*>("optRstEqSingle");
        auto* all = w->findChild<QAbstractButton*>("optRstEqAll");
        singleAtStart = single->isChecked();
        // The scope button, not the option itself, is clicked. It must check the all option and
        // uncheck the single one.
        Click(w, "btnRstEqAll");
        allAfterClick = all->isChecked();
        singleAfterClick = single->isChecked();
        Click(w, "btnOk");
    });
    auto answer = ui::AskResetScope(&owner);
    EXPECT_TRUE(singleAtStart);
    EXPECT_TRUE(allAfterClick);
    EXPECT_FALSE(singleAfterClick);
    EXPECT_TRUE(answer.accepted);
    EXPECT_FALSE(answer.single);

    // Clicking all and then single leaves single chosen, and Return accepts with it.
    WhenModal([](QWidget* w) {
        Click(w, "btnRstEqAll");
        Click(w, "btnRstEqSingle");
        QTest::keyClick(w, Qt::Key_Return);
    });
    answer = ui::AskResetScope(&owner);
    EXPECT_TRUE(answer.accepted);
    EXPECT_TRUE(answer.single);

    for (const char* way : {"btnCancel", "closebtn"}) {
        WhenModal([way](QWidget* w) { Click(w, way); });
        EXPECT_FALSE(ui::AskResetScope(&owner).accepted) << way;
    }
}

}  // namespace
}  // namespace korvel::test
