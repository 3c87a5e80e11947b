#include "ui/tools/tool_widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/model/dsp_params.h"
#include "ui/base/keyboard_focus.h"

namespace korvel::ui {

namespace {

constexpr int kRowSpacing = 8;
constexpr int kCellSpacing = 10;
constexpr int kViewMargin = 6;  // around an entry scrolled into view

const char* const kRowSuffix[kToolGridRows] = {"1_4", "5_8", "9_12", "13_16"};

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

OutputGrid BuildOutputGrid(QWidget* parent, int modelIndex, const QString& rowPrefix,
                           const std::function<QWidget*(int)>& cell,
                           const std::function<QWidget*(int)>& placeholder) {
    OutputGrid grid;
    grid.root = new QWidget(parent);
    auto* v = new QVBoxLayout(grid.root);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(kRowSpacing);
    for (int r = 0; r < kToolGridRows; ++r) {
        auto* row = new QWidget(grid.root);
        row->setObjectName(rowPrefix + kRowSuffix[r]);
        auto* g = new QGridLayout(row);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(kCellSpacing);
        for (int c = 0; c < kToolGridColumns; ++c) {
            // Outputs run row by row: with four columns, row 2 column 1 is k = 9, which is output
            // 10 in the row named <prefix>9_12.
            const int k = r * kToolGridColumns + c;
            const ToolCell kind = ToolCellOf(modelIndex, k);
            QWidget* real = cell(k);
            g->addWidget(real, 0, c);
            real->setVisible(kind == ToolCell::kOutput);
            if (HasPlaceholderCell(k)) {
                QWidget* empty = placeholder(k);
                g->addWidget(empty, 0, c);
                empty->setVisible(kind == ToolCell::kPlaceholder);
            }
            // Every column stretches equally in every row, which keeps the columns of the separate
            // row layouts aligned.
            g->setColumnStretch(c, 1);
        }
        row->setVisible(ToolRowShown(modelIndex, r));
        v->addWidget(row);
        grid.rows[r] = row;
    }
    return grid;
}

QString NumberedName(const char* prefix, int index, const char* suffix) {
    return QString("%1%2%3").arg(QLatin1String(prefix)).arg(index + 1).arg(QLatin1String(suffix));
}

QPushButton* MakeToolOption(QWidget* parent, const QString& name, const char* role) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setProperty("role", QString::fromLatin1(role));
    b->setCheckable(true);
    b->setFocusPolicy(kKeyboardFocus);
    // The button is not auto-default, so it never becomes the dialog's default button and is never
    // pressed by Enter.
    b->setAutoDefault(false);
    return b;
}

QPushButton* MakePlaceholderOption(QWidget* parent, const QString& name) {
    auto* b = MakeToolOption(parent, name, "placeholder");
    b->setEnabled(false);
    return b;
}

QLineEdit* MakePlaceholderEntry(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setProperty("role", "placeholder");
    e->setEnabled(false);
    return e;
}

void ToolEntryKeys::Add(QLineEdit* entry, EntryKeyTable::Entry keys) {
    table_.Add(entry, std::move(keys));
    entry->installEventFilter(this);
}

bool ToolEntryKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* entry = qobject_cast<QLineEdit*>(watched);
    const EntryKeyTable::Entry* keys = entry ? table_.Find(entry) : nullptr;
    if (!keys)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
            // Other keys fall through to the entry's own editing, and so do Left and Right on an
            // entry that has no neighbour on either side.
            if (!IsEnter(key) && key != Qt::Key_Up && key != Qt::Key_Down &&
                !(sideways && (keys->left || keys->right))) {
                break;
            }
            // Both press and release go to the table, flagged by whether the event is a press;
            // returning true keeps the event from both the entry and the window.
            table_.Key(entry, key, event->type() == QEvent::KeyPress);
            return true;
        }
        case QEvent::FocusIn:
            // An entry reached by the keys inside a scrolled matrix comes into view whole (not
            // only its text cursor).
            for (QWidget* p = entry->parentWidget(); p; p = p->parentWidget()) {
                auto* area = qobject_cast<QScrollArea*>(p);
                if (area && area->widget() && area->widget()->isAncestorOf(entry)) {
                    // The entry's centre is mapped into the scrolled widget's coordinates, and
                    // margins of half its size plus kViewMargin bring its whole rect into view.
                    // For example, an 80 by 24 entry gets margins of 46 and 18.
                    const QPoint centre = entry->mapTo(area->widget(), entry->rect().center());
                    area->ensureVisible(centre.x(), centre.y(), entry->width() / 2 + kViewMargin,
                                        entry->height() / 2 + kViewMargin);
                    break;
                }
            }
            break;
        case QEvent::Wheel:
            if (wheel_) {
                // Only the vertical angle delta is passed on, and the event is consumed, so the
                // entry does not act on the wheel itself.
                wheel_(static_cast<QWheelEvent*>(event)->angleDelta().y());
                return true;
            }
            break;
        case QEvent::FocusOut:
            // The focus-out is not consumed, so the entry still handles it after the commit.
            if (keys->commit)
                keys->commit();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvel::ui
