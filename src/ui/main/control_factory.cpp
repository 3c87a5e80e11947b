/*
 * Creates the main page's controls, each with an object name and a "role" property set by Named
 * for the stylesheet. It also holds the helpers that set text, measure entries and re-apply the
 * stylesheet. EntryWidth relies on the same margin trim that MakeEntry applies, so a width it
 * computes fits an entry that MakeEntry made.
 */
#include "ui/main/control_factory.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVariant>

#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kLineEditMargin = 2;  // what a line edit keeps between text and frame
// MakeEntry removes this much from each side's text margin, and EntryWidth subtracts the same
// amount.
constexpr int kTextMarginTrim = 1;

template <typename W>
W* Named(W* w, const QString& name, const char* role) {
    w->setObjectName(name);
    w->setProperty("role", QString::fromLatin1(role));
    return w;
}

}  // namespace

QPushButton* MakeOption(QWidget* parent, const QString& name, const char* role) {
    auto* b = Named(new QPushButton(parent), name, role);
    b->setCheckable(true);
    b->setFocusPolicy(kKeyboardFocus);
    return b;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* role) {
    auto* b = Named(new QPushButton(parent), name, role);
    b->setFocusPolicy(kKeyboardFocus);
    return b;
}

QLineEdit* MakeEntry(QWidget* parent, const QString& name, const char* role, const QString& text) {
    auto* e = Named(new QLineEdit(text, parent), name, role);
    e->setAlignment(Qt::AlignCenter);
    // The entry keeps two pixels between text and frame; one is enough for numbers.
    e->setTextMargins(-kTextMarginTrim, 0, -kTextMarginTrim, 0);
    return e;
}

int EntryWidth(const QFont& font, const QStringList& samples, int border) {
    const QFontMetrics fm(font);
    int w = 0;
    for (const QString& s : samples) {
        w = qMax(w, fm.horizontalAdvance(s));
    }
    // Each side adds the border plus the remaining margin; with border 0 and a widest sample of 30
    // pixels the width is 30 + 2 * (0 + 2 - 1) = 32.
    return w + 2 * (border + kLineEditMargin - kTextMarginTrim);
}

QSlider* MakeSlider(QWidget* parent, const QString& name, const char* role, int lo, int hi,
                    int value) {
    auto* s = Named(new QSlider(Qt::Vertical, parent), name, role);
    s->setRange(lo, hi);
    s->setValue(value);
    s->setFocusPolicy(kKeyboardFocus);
    return s;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const char* role) {
    auto* l = Named(new QLabel(parent), name, role);
    return l;
}

void SetText(QWidget* w, const QString& textOrId) {
    // Text starting with "ids" is handed to the text table as an id; any other text is written
    // directly.
    if (textOrId.startsWith(QLatin1String("ids"))) {
        TextTable::SetTextId(w, textOrId);
        return;
    }
    // The literal path clears any textId an earlier SetText stored on the widget.
    w->setProperty("textId", QVariant());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(textOrId);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(textOrId);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(textOrId);
    }
}

void Repolish(QWidget* w) {
    // Unpolishing and polishing again makes the style evaluate the stylesheet's property selectors
    // anew, which a setProperty call alone does not do.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

void SetStyleProperty(QWidget* w, const char* name, const QVariant& value) {
    // Returning when the value is unchanged avoids a repolish and repaint when a value is set
    // again.
    if (w->property(name) == value) {
        return;
    }
    w->setProperty(name, value);
    Repolish(w);
}

}  // namespace korvel::ui
