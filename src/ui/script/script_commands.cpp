// The commands of a script line.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStyleHints>
#include <QTabBar>

#include "host/console_host.h"
#include "host/model_json.h"
#include "ui/script/script_controls.h"
#include "ui/script/script_input.h"
#include "ui/script/script_runner.h"

namespace korvel::ui {

namespace {

constexpr int kLineGapMs = 10;  // after an input, before the next line
constexpr int kSyncPollMs = 20;
constexpr int kSyncTimeoutMs = 10000;
constexpr int kDragStepPixels = 4;
constexpr int kDragMaxSteps = 25;

struct KeyName {
    const char* name;
    int key;
    const char* text;
};
constexpr KeyName kKeyNames[] = {
    {"Enter", Qt::Key_Return, "\r"}, {"Tab", Qt::Key_Tab, "\t"}, {"Up", Qt::Key_Up, ""},
    {"Down", Qt::Key_Down, ""},      {"Left", Qt::Key_Left, ""}, {"Right", Qt::Key_Right, ""},
};

QString Flag(bool on) {
    return on ? "1" : "0";
}

QString KindOf(const QWidget* w) {
    return QString("a %1").arg(w->metaObject()->className());
}

}  // namespace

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
        case ScriptCommand::Select:
            RunSelect(line);
            break;
        case ScriptCommand::Answer:
            answers_.push_back({line.number, line.answer, line.text});
            NextLine(0);
            break;
        case ScriptCommand::Wait:
            NextLine(line.numbers[0]);
            break;
        case ScriptCommand::WaitSync:
            RunWaitSync(line);
            break;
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

QWidget* ScriptRunner::FocusedWidget() const {
    if (QWidget* w = QApplication::focusWidget())
        return w;
    QWidget* front = QApplication::activeModalWidget();
    return (front ? front : target_.window)->focusWidget();
}

void ScriptRunner::RunPointer(const ScriptLine& line) {
    QWidget* w = Control(line);
    if (!w)
        return;
    QPoint from = w->rect().center();
    QPoint to = from;
    if (line.command == ScriptCommand::Drag) {
        from = QPoint(line.numbers[0], line.numbers[1]);
        to = QPoint(line.numbers[2], line.numbers[3]);
    }
    if (!Reach(line, w, from))
        return;
    if (line.command == ScriptCommand::Wheel && w->focusPolicy() != Qt::NoFocus &&
        FocusedWidget() != w) {
        w->setFocus(Qt::OtherFocusReason);  // the wheel acts on the focused control
    }
    NextLine(kLineGapMs);
    QPointer<QWidget> guard(w);
    Deliver([&] {
        switch (line.command) {
            case ScriptCommand::Click:
                input::Click(w, from);
                break;
            case ScriptCommand::DoubleClick:
                input::DoubleClick(w, from);
                break;
            case ScriptCommand::Wheel:
                input::Wheel(w, from, line.numbers[0]);
                break;
            default: {  // drag: press, moves a few pixels apart, release
                input::Press(w, from);
                const int steps =
                    std::clamp((to - from).manhattanLength() / kDragStepPixels, 1, kDragMaxSteps);
                for (int i = 1; i <= steps && guard; ++i)
                    input::Move(w, from + (to - from) * i / steps);
                if (guard)
                    input::Release(w, to);
            }
        }
    });
}

void ScriptRunner::RunType(const ScriptLine& line) {
    QWidget* w = Control(line);
    if (!w)
        return;
    const QPoint centre = w->rect().center();
    if (!Reach(line, w, centre))
        return;
    const size_t next = pc_;
    NextLine(kLineGapMs);
    QPointer<QWidget> guard(w);
    Deliver([&] { input::Click(w, centre); });
    if (Superseded(next) || !guard)
        return;
    QWidget* focused = FocusedWidget();
    if (focused != w && !w->isAncestorOf(focused)) {
        Fail(line, "the focus on " + line.control, DescribeControl(focused));
        return;
    }
    QWindow* window = w->window()->windowHandle();
    Deliver([&] { input::ReplaceText(window, line.text); });
}

void ScriptRunner::RunKey(const ScriptLine& line) {
    const KeyName* key = nullptr;
    for (const KeyName& k : kKeyNames) {
        if (line.text == QLatin1String(k.name))
            key = &k;
    }
    QWindow* window = input::KeyboardWindow(target_.window);
    NextLine(kLineGapMs);
    Deliver([&] { input::Key(window, key->key, Qt::NoModifier, QString::fromLatin1(key->text)); });
}

void ScriptRunner::RunSelect(const ScriptLine& line) {
    QWidget* w = Control(line);
    if (!w)
        return;
    const int index = line.numbers[0];
    int count = -1;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        count = combo->count();
    else if (auto* view = qobject_cast<QAbstractItemView*>(w))
        count = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    else if (auto* tabs = qobject_cast<QTabBar*>(w))
        count = tabs->count();
    if (count < 0) {
        Fail(line, "a list", KindOf(w));
        return;
    }
    if (index >= count) {
        Fail(line, QString("an item %1").arg(index), QString("%1 items").arg(count));
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(w);
    if (!combo) {
        PickListItem(line, w, index, 0);
        return;
    }
    // A drop-down list: a click opens its list, a click on the item chooses it. The list
    // ignores a release that comes too soon after it opened, as it does for a user.
    const QPoint centre = combo->rect().center();
    if (!Reach(line, combo, centre))
        return;
    const size_t next = pc_;
    Deliver([&] { input::Click(combo, centre); });
    if (Superseded(next))
        return;
    QPointer<QComboBox> guard(combo);
    const int settle = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    Schedule(settle, [this, &line, guard, index] {
        if (!guard)
            return Fail(line, "the list", "gone");
        if (!guard->view()->isVisible())
            return Fail(line, "the list open", "closed");
        PickListItem(line, guard->view(), index, guard->modelColumn());
    });
}

void ScriptRunner::PickListItem(const ScriptLine& line, QWidget* list, int index, int column) {
    QWidget* target = list;
    QPoint at;
    if (auto* tabs = qobject_cast<QTabBar*>(list)) {
        at = tabs->tabRect(index).center();
    } else {
        auto* view = static_cast<QAbstractItemView*>(list);
        const QModelIndex item = view->model()->index(index, column, view->rootIndex());
        view->scrollTo(item);
        target = view->viewport();
        at = view->visualRect(item).center();
    }
    QString why;
    if (!ReachPoint(target, at, &why)) {
        Fail(line, QString("item %1 reachable").arg(index), why);
        return;
    }
    NextLine(kLineGapMs);
    Deliver([&] {
        input::Move(target, at);
        input::Click(target, at);
    });
}

void ScriptRunner::RunWaitSync(const ScriptLine& line) {
    if (!target_.host || !target_.host->connected()) {
        Fail(line, "every change written to the processor", "no processor connected");
        return;
    }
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
    if (clock->elapsed() > kSyncTimeoutMs) {
        Fail(line, "every change written to the processor", "changes still unwritten after 10 s");
        return;
    }
    Schedule(kSyncPollMs, [this, &line, clock] { PollSync(line, clock); });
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
                return Fail(line, "a control that shows a text", KindOf(w));
            expected = line.text;
            break;
        case ScriptCommand::ExpectSelected: {
            auto* option = qobject_cast<QAbstractButton*>(w);
            if (!option)
                return Fail(line, "an option", KindOf(w));
            expected = Flag(line.numbers[0]);
            actual = Flag(option->isChecked());
            break;
        }
        case ScriptCommand::ExpectEnabled:
            expected = Flag(line.numbers[0]);
            actual = Flag(w->isEnabled());
            break;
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
            return Fail(line, "a control that shows a text", KindOf(w));
        out_(line.control + '\t' + text);
    } else if (line.command == ScriptCommand::DumpModel) {
        if (!target_.params)
            return Fail(line, "a model", "none");
        QSaveFile file(line.text);
        const QByteArray json = QJsonDocument(ModelToJson(*target_.params)).toJson();
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
            return Fail(line, line.text + " written", file.errorString());
        }
    } else if (!target_.window->grab().save(line.text)) {
        return Fail(line, line.text + " written", "cannot write it");
    }
    NextLine(0);
}

}  // namespace korvel::ui
