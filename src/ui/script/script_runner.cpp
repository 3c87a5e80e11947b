// The flow of a script run: one line at a time from a timer, never while a question is open or
// while an input is still being delivered (unless it opened a secondary window that waits for
// the next lines), and the answers to the window's questions.

#include "ui/script/script_runner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTextStream>

#include "ui/script/script_controls.h"
#include "ui/script/script_input.h"
#include "ui/script/script_questions.h"

namespace korvel::ui {

namespace {

constexpr int kRetryMs = 5;        // a line waits for a question or an input to finish
constexpr int kAnswerMs = 20;      // a question is answered once its window is up
constexpr int kActivateMs = 1000;  // at most, for a window that came up to take the keyboard
constexpr int kActivateTries = kActivateMs / kRetryMs;

void WriteLine(FILE* stream, const QString& text) {
    QTextStream s(stream);
    s << text << '\n';
    s.flush();
}

QString Quoted(const QString& text) {
    return '"' + text + '"';
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, const ScriptTarget& target,
                           QObject* parent)
    : QObject(parent), lines_(std::move(lines)), target_(target) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ScriptRunner::OnTimer);
    out_ = [](const QString& text) { WriteLine(stdout, text); };
    err_ = [](const QString& text) { WriteLine(stderr, text); };
}

ScriptRunner::~ScriptRunner() {
    qApp->removeEventFilter(this);
}

void ScriptRunner::Start() {
    qApp->installEventFilter(this);
    NextLine(0);
}

void ScriptRunner::Schedule(int delayMs, std::function<void()> action) {
    if (done_)
        return;
    pending_ = std::move(action);
    timer_.start(delayMs);
}

void ScriptRunner::NextLine(int delayMs) {
    Schedule(delayMs, [this] { RunLine(); });
}

void ScriptRunner::OnTimer() {
    if (done_)
        return;
    if (!MayProceed()) {
        timer_.start(kRetryMs);
        return;
    }
    auto action = std::move(pending_);
    pending_ = nullptr;
    if (action)
        action();
}

bool ScriptRunner::MayProceed() const {
    for (const auto& q : questions_) {
        if (q && q->isVisible())
            return false;
    }
    if (AwaitsActivation())
        return false;
    if (inputs_.empty())
        return true;
    // An input is still being delivered: go on only when it opened a window that now waits
    // for the user, in front of the one that was there before.
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != inputs_.back().data();
}

bool ScriptRunner::AwaitsActivation() const {
    // The window system activates a window a moment after it shows; a user types into it only
    // then.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || QApplication::activeWindow() == modal) {
        awaited_ = nullptr;
        return false;
    }
    if (awaited_ != modal) {
        awaited_ = modal;
        awaitClock_.start();
    }
    return awaitClock_.elapsed() < kActivateMs;
}

void ScriptRunner::Deliver(const std::function<void()>& send) {
    inputs_.emplace_back(QApplication::activeModalWidget());
    send();
    inputs_.pop_back();
}

void ScriptRunner::Fail(const ScriptLine& line, const QString& expected, const QString& actual) {
    QString what = line.verb;
    if (!line.control.isEmpty())
        what += ' ' + line.control;
    FailAt(line.number, what, expected, actual);
}

void ScriptRunner::FailAt(int number, const QString& what, const QString& expected,
                          const QString& actual) {
    if (done_)
        return;
    err_(QString("line %1: %2: expected %3, actual %4")
             .arg(number)
             .arg(what, Quoted(expected), Quoted(actual)));
    Finish(kScriptFailed);
}

void ScriptRunner::Finish(int status) {
    if (done_)
        return;
    done_ = true;
    status_ = status;
    timer_.stop();
    pending_ = nullptr;
    // Windows left open would keep their callers waiting.
    QTimer::singleShot(0, this, &ScriptRunner::CloseSecondaryWindows);
    emit finished(status);
}

void ScriptRunner::CloseSecondaryWindows() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == target_.window || !top->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else if (top->windowType() == Qt::Popup)
            top->close();
    }
}

bool ScriptRunner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        if (QDialog* question = AsQuestion(watched))
            OnQuestionShown(question);
    }
    return QObject::eventFilter(watched, event);
}

void ScriptRunner::OnQuestionShown(QDialog* dialog) {
    std::erase_if(questions_, [](const QPointer<QDialog>& q) { return q.isNull(); });
    questions_.emplace_back(dialog);
    QPointer<QDialog> guard(dialog);
    if (done_ || answers_.empty()) {
        if (!done_) {
            QString what = "a question came";
            if (current_ && !current_->control.isEmpty())
                what = current_->verb + ' ' + current_->control + ": " + what;
            else if (current_)
                what = current_->verb + ": " + what;
            FailAt(current_ ? current_->number : 0, what, "an answer queued before it",
                   QuestionText(dialog));
        }
        QTimer::singleShot(0, dialog, [guard] {
            if (guard)
                guard->reject();
        });
        return;
    }
    const QueuedAnswer answer = answers_.front();
    answers_.pop_front();
    QTimer::singleShot(kAnswerMs, dialog,
                       [this, guard, answer] { AnswerWhenActive(guard, answer, kActivateTries); });
}

void ScriptRunner::AnswerWhenActive(QPointer<QDialog> dialog, const QueuedAnswer& answer,
                                    int triesLeft) {
    if (!dialog || !dialog->isVisible() || done_)
        return;
    // A user answers a window that has the keyboard: typed text reaches its entry, and a file
    // dialog reads the name typed rather than what its list had selected on the way.
    if (!dialog->isActiveWindow() && triesLeft > 0) {
        dialog->activateWindow();
        QTimer::singleShot(kRetryMs, dialog, [this, dialog, answer, triesLeft] {
            AnswerWhenActive(dialog, answer, triesLeft - 1);
        });
        return;
    }
    AnswerQuestion(dialog, answer);
}

void ScriptRunner::AnswerQuestion(QDialog* dialog, const QueuedAnswer& answer) {
    ScriptLine line;
    line.number = answer.line;
    line.verb = "answer";
    const bool text = answer.answer == ScriptAnswer::Text;
    const QuestionControls controls = ControlsOf(dialog);
    if (text && !controls.entry) {
        Fail(line, "a window asking for a text", QuestionText(dialog));
        return;
    }
    QString why;
    if (text) {
        QLineEdit* entry = controls.entry;
        if (!ReachPoint(entry, entry->rect().center(), &why)) {
            Fail(line, "the answer's entry reachable", why);
            return;
        }
        QPointer<QLineEdit> guard(entry);
        input::Click(entry, entry->rect().center());
        if (!guard)
            return;
        input::ReplaceText(entry->window()->windowHandle(), answer.text);
    }
    QAbstractButton* button = answer.answer == ScriptAnswer::No ? controls.no : controls.yes;
    if (!button || !ReachPoint(button, button->rect().center(), &why)) {
        Fail(line, "the window's button reachable", button ? why : "no button");
        return;
    }
    // A click on a disabled button would leave the question open and the script waiting.
    if (!button->isEnabled()) {
        Fail(line, "the window's button enabled", QuestionText(dialog));
        return;
    }
    input::Click(button, button->rect().center());
}

}  // namespace korvel::ui
