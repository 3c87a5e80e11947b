#pragma once
// Pieces shared by the channel tool windows: the grid of output cells in rows of four with the
// empty cells of absent outputs, named options, and the keys of their value entries.

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "core/tools/tool_grid.h"
#include "ui/main/entry_keys.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace korvel::ui {

// The rows of a window's output cells: row r (outputs 4r+1..4r+4) is named
// <prefix>1_4, <prefix>5_8, <prefix>9_12 or <prefix>13_16.
struct OutputGrid {
    QWidget* root = nullptr;
    std::array<QWidget*, kToolGridRows> rows{};
};

// cell(k) makes the cell of output k (0-based), placeholder(k) the empty cell that stands in its
// place where the model lacks it (asked only for outputs that have one). Every cell is made;
// the model decides which rows, cells and empty cells are shown. The columns line up across
// the rows.
OutputGrid BuildOutputGrid(QWidget* parent, int modelIndex, const QString& rowPrefix,
                           const std::function<QWidget*(int)>& cell,
                           const std::function<QWidget*(int)>& placeholder);

// A control's objectName of output (or group) index, counted from 1: NumberedName("edtChDly", 0)
// is "edtChDly1".
QString NumberedName(const char* prefix, int index, const char* suffix = "");

// A checkable button with its objectName, as the tool windows use for options; it never takes
// the keyboard focus.
QPushButton* MakeToolOption(QWidget* parent, const QString& name, const char* role);
// A disabled, empty stand-in for a control of an absent output.
QPushButton* MakePlaceholderOption(QWidget* parent, const QString& name);
QLineEdit* MakePlaceholderEntry(QWidget* parent, const QString& name);

// Enter, Up, Down (and Left, Right where an entry has neighbours) on the value entries of a
// tool window, with the rules of the main window's entries; leaving an entry commits it as
// Enter does. Keys that act are kept from the window (Enter never closes it).
class ToolEntryKeys : public QObject {
    Q_OBJECT
  public:
    explicit ToolEntryKeys(QObject* parent) : QObject(parent) {}

    void Add(QLineEdit* entry, EntryKeyTable::Entry keys);
    // A wheel turned over any of the entries goes to wheel (with its angle delta) instead of
    // the entry under the pointer.
    void SetWheel(std::function<void(int)> wheel) { wheel_ = std::move(wheel); }
    const EntryKeyTable& table() const { return table_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EntryKeyTable table_;
    std::function<void(int)> wheel_;
};

}  // namespace korvel::ui
