#pragma once
// What Enter, the arrow keys and the mouse wheel do on the value entries of the main window.
// Each part of the page registers its entries with the step, the commit and the neighbours;
// the main window hands every routed key and wheel notch to this table, which acts on the
// entry that has the focus, whatever lies under the mouse.

#include <QPointer>
#include <functional>
#include <unordered_map>

class QLineEdit;
class QWidget;

namespace korvel::ui {

class EntryKeyTable {
  public:
    struct Entry {
        // Enter (key down): commits the text exactly as leaving the entry does.
        std::function<void()> commit;
        // Up (true) or Down (false): one step of the value; rewrites the entry. Returns false
        // when the step would leave the limits (then nothing changed).
        std::function<bool(bool up)> step;
        // The entries Left and Right move to (null: the key does nothing).
        QLineEdit* left = nullptr;
        QLineEdit* right = nullptr;
    };

    // Registers (or replaces) the keys of one entry.
    void Add(QLineEdit* entry, Entry keys);
    // Changes only the neighbours of a registered entry.
    void SetNeighbours(QLineEdit* entry, QLineEdit* left, QLineEdit* right);
    const Entry* Find(const QWidget* widget) const;

    // The routed key on the focused widget: Enter commits on key down and selects the whole
    // text on key up; Up and Down step on key down; Left and Right move on key down; key up of
    // an arrow selects the whole text. Returns whether the focused widget is a registered entry.
    bool Key(QWidget* focused, int key, bool down);
    // One wheel notch on the focused entry: exactly +120 steps up, exactly -120 down, every
    // other delta is ignored. The wheel never moves the focus.
    bool Wheel(QWidget* focused, int angleDelta);

  private:
    std::unordered_map<const QWidget*, Entry> entries_;
};

}  // namespace korvel::ui
