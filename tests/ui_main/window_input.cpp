/*
 * Drives widgets with QTest events at the points a user would use, and answers the message
 * window's questions. An answerer's timer checks for that modal every few milliseconds and clicks
 * OK or Cancel from a queue of answers. It records each question's text and counts questions that
 * found no answer.
 */
#include "window_input.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "ui/script/script_input.h"

namespace korvel::test {

namespace {
constexpr int kQuestionPollMs = 5;
}

void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void Focus(QLineEdit* entry) {
    Click(entry);
    // The click's follow-up, selecting the whole text, has to happen before focus is checked.
    QApplication::processEvents();  // the click selects the whole text after it
    ASSERT_EQ(QApplication::focusWidget(), entry) << entry->objectName().toStdString();
}

void Type(QLineEdit* entry, const QString& text, Finish how) {
    Focus(entry);
    // Ctrl+A and Delete empty the entry, so the typed text replaces the old value and is not
    // appended to it.
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
    if (how == Finish::kEnter) {
        QTest::keyClick(entry, Qt::Key_Return);
    } else {
        QTest::keyClick(entry, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), entry) << "Tab leaves the entry";
    }
}

void Key(int key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

void Wheel(QLineEdit* entry, int angleDelta) {
    // The wheel is sent only to an entry that already has focus.
    ASSERT_EQ(QApplication::focusWidget(), entry);
    ui::input::Wheel(entry, entry->rect().center(), angleDelta);
}

void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

// The timer is a child of owner, so it goes when the window does even if the answerer outlives it;
// owner_ then reads null.
QuestionAnswerer::QuestionAnswerer(QWidget* owner) : owner_(owner), timer_(new QTimer(owner)) {
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Poll(); });
    timer_->start(kQuestionPollMs);
}

// Deletes the timer only while the owner lives; once the owner is gone, Qt has deleted it with its
// parent.
QuestionAnswerer::~QuestionAnswerer() {
    if (owner_)
        delete timer_;
}

void QuestionAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Only a visible modal named MsgWnd is answered, and each poll answers at most one.
    if (!modal || modal->objectName() != "MsgWnd" || !modal->isVisible())
        return;
    asked_ << modal->findChild<QLabel*>("labText")->text();
    bool yes = false;
    // With no answer queued, the question is cancelled and counted as unexpected.
    if (answers_.empty()) {
        ++unexpected_;
    } else {
        yes = answers_.front();
        answers_.pop_front();
    }
    auto* button = modal->findChild<QAbstractButton*>(yes ? "btnOk" : "btnCancel");
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // On the next turn of the event loop, the owner's window is made active again after the modal
    // closes; the captured QPointer skips this if the window is gone.
    QTimer::singleShot(0, owner_.data(), [owner = owner_] {
        if (owner)
            Activate(owner->window());
    });
}

}  // namespace korvel::test
