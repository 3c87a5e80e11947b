/*
 * Keeps one record per registered entry, keyed by the widget pointer, and acts on the routed key
 * and wheel events of whichever widget has the focus. A widget that is not registered gets false
 * and is left untouched.
 */
#include "ui/main/entry_keys.h"

#include <QLineEdit>

namespace korvel::ui {

namespace {
constexpr int kWheelNotch = 120;

void FocusAndSelect(QLineEdit* entry) {
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
}
}  // namespace

void EntryKeyTable::Add(QLineEdit* entry, Entry keys) {
    entries_[entry] = std::move(keys);
}

void EntryKeyTable::SetNeighbours(QLineEdit* entry, QLineEdit* left, QLineEdit* right) {
    auto it = entries_.find(entry);
    // An entry that was never added stays unregistered; its neighbours are not stored.
    if (it == entries_.end())
        return;
    it->second.left = left;
    it->second.right = right;
}

const EntryKeyTable::Entry* EntryKeyTable::Find(const QWidget* widget) const {
    const auto it = entries_.find(widget);
    return it == entries_.end() ? nullptr : &it->second;
}

bool EntryKeyTable::Key(QWidget* focused, int key, bool down) {
    const Entry* e = Find(focused);
    if (!e)
        return false;
    // Only QLineEdit pointers are ever added, so a found widget is a line edit.
    auto* entry = static_cast<QLineEdit*>(focused);
    // The key up of any key on a registered entry selects its text, not only arrows and Enter.
    if (!down) {
        entry->selectAll();
        return true;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (e->commit)
                e->commit();
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The text is reselected only when the step changed the value.
            if (e->step && e->step(key == Qt::Key_Up))
                entry->selectAll();
            break;
        case Qt::Key_Left:
            if (e->left)
                FocusAndSelect(e->left);
            break;
        case Qt::Key_Right:
            if (e->right)
                FocusAndSelect(e->right);
            break;
        default:
            break;
    }
    // Every key down on a registered entry is reported as taken, whether or not the switch acted
    // on it.
    return true;
}

bool EntryKeyTable::Wheel(QWidget* focused, int angleDelta) {
    const Entry* e = Find(focused);
    if (!e)
        return false;
    // A delta of 60, for example, matches neither notch and steps nothing, yet true is still
    // returned.
    if ((angleDelta == kWheelNotch || angleDelta == -kWheelNotch) && e->step &&
        e->step(angleDelta > 0))
        static_cast<QLineEdit*>(focused)->selectAll();
    return true;
}

}  // namespace korvel::ui
