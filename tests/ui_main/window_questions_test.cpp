// The editing rules' questions, answered in the message window over the main window.

#include <QAbstractButton>
#include <QLabel>

#include "core/edit/linking.h"
#include "eq_window_fixture.h"
#include "ui/main/window_questions.h"

namespace korvel::test {
namespace {

using WindowQuestionsTest = EqWindowTest;

// The second check shows that a "%s" inside an inserted name is not filled in again.
TEST_F(WindowQuestionsTest, TheQuestionNamesBothOutputsAndOkConfirms) {
    EXPECT_EQ(ui::WindowQuestions::Fill("idsMsgLink", "CH1", "Sub"),
              "Are you sure to copy CH1 setting of EQ and Filter to Sub？");
    // A name holding "%s" is shown as it is.
    EXPECT_EQ(ui::WindowQuestions::Fill("idsMsgBridge", "%s", "CH2"),
              "Are you sure you want to set %s and CH2 to bridge mode?");

    // The name given to output 3 is what the question shows for it.
    ui::WindowQuestions questions(frame);
    SetNameText(Out(3).name, "Door L");
    QString text, title;
    // The handler is registered before the question is asked, so it can read the modal's texts and
    // confirm when the modal appears.
    WhenModal([&](QWidget* w) {
        text = w->findChild<QLabel*>("labText")->text();
        title = w->findChild<QLabel*>("labTitle")->text();
        w->findChild<QAbstractButton*>("btnOk")->click();
    });
    // Linking output 3 while output 1 is selected asks first.
    const LinkResult linked = LinkToggle(core.params, 2, questions);
    EXPECT_EQ(linked.outcome, LinkOutcome::kCreated);
    EXPECT_EQ(text, "Are you sure to copy CH1 setting of EQ and Filter to Door L？");
    EXPECT_EQ(title, "Prompt");
    // Link group 0 now holds outputs 1 and 3, bits 0 and 2.
    EXPECT_EQ(core.params.linkGroups[0], 0b101);
}

TEST_F(WindowQuestionsTest, CancelDeclinesAndTheGuardIsToldWithOk) {
    ui::WindowQuestions questions(frame);
    WhenModal([](QWidget* w) { w->findChild<QAbstractButton*>("btnCancel")->click(); });
    // Cancel leaves link group 0 empty and the outcome declined.
    EXPECT_EQ(LinkToggle(core.params, 4, questions).outcome, LinkOutcome::kDeclined);
    EXPECT_EQ(core.params.linkGroups[0], 0);

    // With this high-pass on output 5, the link rule refuses without asking. The message window
    // only tells, and its OK merely closes it.
    Out(5).hpf = {kButterworth, 400, 1};  // a tweeter's crossover
    QString text;
    WhenModal([&text](QWidget* w) {
        text = w->findChild<QLabel*>("labText")->text();
        w->findChild<QAbstractButton*>("btnOk")->click();
    });
    // A refusal reports its reason, and the shown text starts with "Link failed!".
    EXPECT_EQ(LinkToggle(core.params, 4, questions).outcome, LinkOutcome::kRefused);
    EXPECT_TRUE(text.startsWith("Link failed!")) << text.toStdString();
}

}  // namespace
}  // namespace korvel::test
