#pragma once
// Pieces the measurement windows share: a row of caption, entry and unit, and the number typed
// into an entry.

#include <QString>
#include <optional>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace korvel::ui {

// Adds row `row` to grid: the caption (text id), the entry named entryName holding text, and the
// unit (a text id or a literal text, may be empty).
QLineEdit* AddEntryRow(QWidget* parent, QGridLayout& grid, int row, const QString& captionId,
                       const QString& entryName, const QString& text, const QString& unit);

// The number in the entry (a decimal point, spaces around allowed); nothing when it holds none.
std::optional<double> EntryNumber(const QLineEdit& entry);

// A number as the windows show it: no more decimals than it needs, at most `decimals`.
QString ShownNumber(double value, int decimals = 2);

}  // namespace korvel::ui
