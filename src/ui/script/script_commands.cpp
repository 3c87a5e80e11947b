// The commands of a script line: finding the control, waiting, checking and writing out. The
// input commands are in script_input_commands.cpp.

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QSaveFile>

#include "host/console_host.h"
#include "host/model_json.h"
#include "ui/script/script_controls.h"
#include "ui/script/script_runner.h"

namespace korvel::ui {

namespace {

// Poll interval shared by wait-sync and wait-text; each poll reschedules itself through Schedule
// until it succeeds or times out.
constexpr int kSyncPollMs = 20;
// The wait-sync failure message spells this limit as "10 s", so the two change together.
constexpr int kSyncTimeoutMs = 10000;
constexpr int kWaitTextTimeoutMs = 20000;  // longer than a failed read takes to be given up

// Expectations compare booleans as the texts 1 and 0, so expected and actual read alike in a
// failure message.
QString Flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

// pc_ advances before the handler runs, so the handler's NextLine continues after this line. Past
// the last line, an answer still queued means its question never came, and the script fails at
// that answer's line. Otherwise the script passes.
void ScriptRunner::RunLine() {
    if (pc_ >= lines_.size()) {
        if (!answers_.empty()) {
            const QueuedAnswer& left = answers_.front();
            FailAt(left.line, "answer", "a question", "none came");
            return;
        }
        Finish(kScriptPassed);
        return;
    }
    const ScriptLine& line = lines_[pc_++];
    current_ = &line;
    switch (line.command) {
        case ScriptCommand::Click:
        case ScriptCommand::DoubleClick:
        case ScriptCommand::Wheel:
        case ScriptCommand::Drag:
            RunPointer(line);
            break;
        case ScriptCommand::Type:
            RunType(line);
            break;
        case ScriptCommand::Key:
            RunKey(line);
            break;
        case ScriptCommand::Undo:
        case ScriptCommand::Redo:
            RunUndoKey(line);
            break;
        case ScriptCommand::Ab:
            RunAbKey();
            break;
        case ScriptCommand::Select:
            RunSelect(line);
            break;
        case ScriptCommand::Answer:
            // An answer only queues the reply for a later question, and the next line follows
            // without delay.
            answers_.push_back({line.number, line.answer, line.text});
            NextLine(0);
            break;
        case ScriptCommand::Wait:
            NextLine(line.numbers[0]);
            break;
        case ScriptCommand::WaitSync:
            RunWaitSync(line);
            break;
        case ScriptCommand::WaitText: {
            // The clock is shared by pointer with every rescheduled poll, so the timeout counts
            // from the line's start.
            auto clock = std::make_shared<QElapsedTimer>();
            clock->start();
            PollText(line, clock);
            break;
        }
        case ScriptCommand::ExpectText:
        case ScriptCommand::ExpectSelected:
        case ScriptCommand::ExpectEnabled:
        case ScriptCommand::ExpectFocus:
            RunExpectation(line);
            break;
        case ScriptCommand::Print:
        case ScriptCommand::DumpModel:
        case ScriptCommand::Screenshot:
            RunOutput(line);
            break;
    }
}

// On null the line has already failed, and callers just return.
QWidget* ScriptRunner::Control(const ScriptLine& line) {
    QWidget* w = FindControl(target_.window, line.control);
    if (!w)
        Fail(line, "a control named " + line.control, "none");
    return w;
}

bool ScriptRunner::Reach(const ScriptLine& line, QWidget* control, QPoint pos) {
    QString why;
    if (ReachPoint(control, pos, &why))
        return true;
    Fail(line, QString("%1 reachable at (%2, %3)").arg(line.control).arg(pos.x()).arg(pos.y()),
         why);
    return false;
}

// Application focus comes first. With none, the focus child recorded in the front modal window, or
// else in the main window, is used; that child can be null.
QWidget* ScriptRunner::FocusedWidget() const {
    if (QWidget* w = QApplication::focusWidget())
        return w;
    QWidget* front = QApplication::activeModalWidget();
    return (front ? front : target_.window)->focusWidget();
}

void ScriptRunner::RunWaitSync(const ScriptLine& line) {
    if (!target_.host || !target_.host->connected()) {
        Fail(line, "every change written to the processor", "no processor connected");
        return;
    }
    // Quiet ticks count from here, so a tick from before this command cannot satisfy the wait.
    target_.host->ResetQuietTicks();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    PollSync(line, clock);
}

void ScriptRunner::PollSync(const ScriptLine& line, std::shared_ptr<QElapsedTimer> clock) {
    ConsoleHost& host = *target_.host;
    if (!host.connected()) {
        Fail(line, "every change written to the processor", "the processor went away");
        return;
    }
    // A synchronisation tick that found nothing to write, and nothing left in the ring.
    if (host.quietSyncTicks() >= 1 && host.TransmitIdle()) {
        NextLine(0);
        return;
    }
    // Success is checked before the timeout, so a sync that completes at the last poll still
    // passes.
    if (clock->elapsed() > kSyncTimeoutMs) {
        Fail(line, "every change written to the processor", "changes still unwritten after 10 s");
        return;
    }
    // The clock is captured by value, so each rescheduled poll keeps the same start time.
    Schedule(kSyncPollMs, [this, &line, clock] { PollSync(line, clock); });
}

void ScriptRunner::PollText(const ScriptLine& line, std::shared_ptr<QElapsedTimer> clock) {
    // Looked up at each look: the control may belong to a window that is still to come.
    QWidget* w = FindControl(target_.window, line.control);
    QString actual;
    // A control that exists but shows no text fails at once instead of waiting out the timeout.
    if (w && !ControlText(w, &actual))
        return Fail(line, "a control that shows a text", DescribeKind(w));
    if (w && actual == line.text)
        return NextLine(0);
    // Example: past 20000 ms the failure gives the last actual text followed by " after 20 s", or
    // the missing control's name when none was found.
    if (clock->elapsed() > kWaitTextTimeoutMs) {
        return Fail(line, line.text,
                    w ? actual + QString(" after %1 s").arg(kWaitTextTimeoutMs / 1000)
                      : "no control named " + line.control);
    }
    Schedule(kSyncPollMs, [this, &line, clock] { PollText(line, clock); });
}

void ScriptRunner::RunExpectation(const ScriptLine& line) {
    QWidget* w = Control(line);
    if (!w)
        return;
    QString expected;
    QString actual;
    switch (line.command) {
        case ScriptCommand::ExpectText:
            if (!ControlText(w, &actual))
                return Fail(line, "a control that shows a text", DescribeKind(w));
            expected = line.text;
            break;
        case ScriptCommand::ExpectSelected: {
            auto* option = qobject_cast<QAbstractButton*>(w);
            if (!option)
                return Fail(line, "an option", DescribeKind(w));
            expected = Flag(line.numbers[0]);
            actual = Flag(option->isChecked());
            break;
        }
        case ScriptCommand::ExpectEnabled:
            expected = Flag(line.numbers[0]);
            actual = Flag(w->isEnabled());
            break;
        // Focus on w or on any of its descendants counts as on w. Otherwise the message names the
        // control that holds focus, or "nothing".
        default: {  // expect-focus
            QWidget* focused = FocusedWidget();
            expected = line.control;
            actual = focused && (focused == w || w->isAncestorOf(focused))
                         ? line.control
                         : DescribeControl(focused);
        }
    }
    if (expected != actual)
        return Fail(line, expected, actual);
    NextLine(0);
}

void ScriptRunner::RunOutput(const ScriptLine& line) {
    if (line.command == ScriptCommand::Print) {
        QWidget* w = Control(line);
        if (!w)
            return;
        QString text;
        if (!ControlText(w, &text))
            return Fail(line, "a control that shows a text", DescribeKind(w));
        // Printed through the runner's output function as the control's name, a tab and the text.
        out_(line.control + '\t' + text);
    } else if (line.command == ScriptCommand::DumpModel) {
        if (!target_.params)
            return Fail(line, "a model", "none");
        // QSaveFile writes to a temporary file and replaces line.text only on commit, so a failed
        // dump leaves any earlier file in place.
        QSaveFile file(line.text);
        const QByteArray json = QJsonDocument(ModelToJson(*target_.params)).toJson();
        // A short write fails the line just as a failed open or commit does.
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
            return Fail(line, line.text + " written", file.errorString());
        }
    } else if (!target_.window->grab().save(line.text)) {
        return Fail(line, line.text + " written", "cannot write it");
    }
    NextLine(0);
}

}  // namespace korvel::ui
