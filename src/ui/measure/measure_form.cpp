/*
 * Builds the caption, entry and unit rows of the measurement windows, reads numbers back out of
 * the entries, and formats numbers for display. The three functions share only the fixed entry
 * width.
 */
#include "ui/measure/measure_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Every entry has this fixed width, so the entry column lines up in every row.
constexpr int kMeasureEntryWidth = 90;

}  // namespace

// The three widgets are owned by parent and go into columns 0, 1 and 2 of the row. The caller
// keeps the returned entry and reads it later with EntryNumber.
QLineEdit* AddEntryRow(QWidget* parent, QGridLayout& grid, int row, const QString& captionId,
                       const QString& entryName, const QString& text, const QString& unit) {
    auto* caption = new QLabel(parent);
    caption->setProperty("role", "toolCaption");
    TextTable::SetTextId(caption, captionId);
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(entryName);
    entry->setAlignment(Qt::AlignCenter);
    entry->setFixedWidth(kMeasureEntryWidth);
    entry->setText(text);
    auto* unitLabel = new QLabel(parent);
    unitLabel->setProperty("role", "toolCaption");
    TextTable::SetTextId(unitLabel, unit);
    grid.addWidget(caption, row, 0);
    grid.addWidget(entry, row, 1);
    grid.addWidget(unitLabel, row, 2);
    return entry;
}

std::optional<double> EntryNumber(const QLineEdit& entry) {
    bool ok = false;
    const double v = entry.text().trimmed().toDouble(&ok);
    // Text that does not parse gives nothing, and so do inf and nan, so no non-finite value
    // reaches a calculation.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString ShownNumber(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // Trailing zeros go, and the point goes with them when nothing follows it: 2.50 becomes 2.5
    // and 3.00 becomes 3. With zero decimals there is no point, so 100 must keep its zeros.
    if (decimals > 0)
        text.remove(QRegularExpression("\\.?0+$"));
    return text;
}

}  // namespace korvel::ui
