// The input commands of a script line: pointer, keyboard and list choices.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QStyleHints>
#include <QTabBar>

#include "ui/script/script_controls.h"
#include "ui/script/script_input.h"
#include "ui/script/script_runner.h"

namespace korvel::ui {

namespace {

constexpr int kLineGapMs = 10;  // after an input, before the next line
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

// The menu a button opens with a click (without an event loop of its own, as the graph's
// measurement button and the band table's filter file button do): a menu that is the button's
// child.
QMenu* ClickMenu(QWidget* w) {
    if (!qobject_cast<QAbstractButton*>(w))
        return nullptr;
    return w->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

// The menu's items that a user can point at, in order: separators and hidden items left out.
QList<QAction*> MenuItems(const QMenu* menu) {
    QList<QAction*> items;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->isVisible())
            items.append(a);
    }
    return items;
}

}  // namespace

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
    // The wheel acts on the focused control; a control that a click would focus gets the focus
    // first. One reached only with Tab (a slider, an option) leaves it where it is, as a user's
    // wheel over it does.
    if (line.command == ScriptCommand::Wheel && (w->focusPolicy() & Qt::ClickFocus) &&
        FocusedWidget() != w) {
        w->setFocus(Qt::OtherFocusReason);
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
    PressKey(key->key, Qt::NoModifier, QString::fromLatin1(key->text));
}

void ScriptRunner::RunUndoKey(const ScriptLine& line) {
    // Undo is Ctrl+Z, redo Ctrl+Shift+Z, as a user presses them.
    const bool undo = line.command == ScriptCommand::Undo;
    PressKey(Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier,
             QString(QChar(0x1A)));
}

void ScriptRunner::RunAbKey() {
    // The A/B compare swaps on F9, as a user presses it.
    PressKey(Qt::Key_F9, Qt::NoModifier, QString());
}

void ScriptRunner::PressKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
    QWindow* window = input::KeyboardWindow(target_.window);
    NextLine(kLineGapMs);
    Deliver([&] { input::Key(window, key, mods, text); });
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
    else if (QMenu* menu = ClickMenu(w))
        count = static_cast<int>(MenuItems(menu).size());
    if (count < 0) {
        Fail(line, "a list", DescribeKind(w));
        return;
    }
    if (index >= count) {
        Fail(line, QString("an item %1").arg(index), QString("%1 items").arg(count));
        return;
    }
    if (QMenu* menu = ClickMenu(w)) {
        OpenMenuAndPick(line, w, menu, index);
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

// A button's menu: a click on the button opens it, a click on the item chooses it (once the
// menu takes clicks, as for a user).
void ScriptRunner::OpenMenuAndPick(const ScriptLine& line, QWidget* button, QMenu* menu,
                                   int index) {
    const QPoint centre = button->rect().center();
    if (!Reach(line, button, centre))
        return;
    const size_t next = pc_;
    Deliver([&] { input::Click(button, centre); });
    if (Superseded(next))
        return;
    QPointer<QMenu> guard(menu);
    const int settle = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    Schedule(settle, [this, &line, guard, index] {
        if (!guard)
            return Fail(line, "the menu", "gone");
        if (!guard->isVisible())
            return Fail(line, "the menu open", "closed");
        QAction* item = MenuItems(guard).value(index);
        if (!item)
            return Fail(line, QString("an item %1").arg(index), "none");
        if (!item->isEnabled())
            return Fail(line, QString("item %1 enabled").arg(index), "disabled");
        const QPoint at = guard->actionGeometry(item).center();
        NextLine(kLineGapMs);
        QMenu* menu = guard;
        Deliver([&] {
            input::Move(menu, at);
            input::Click(menu, at);
        });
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

}  // namespace korvel::ui
