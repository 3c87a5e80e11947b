/*
 * Draws a checkable, keyboard-focusable push button as a tall rounded bar with its text rotated to
 * read upward. The painting has three states: checked and current, checked only, and unchecked
 * (with a hover look). A disabled button is darkened in any state. The two setters repaint only
 * when a value actually changes. The size hints swap the font's height and the text's advance
 * because the text is drawn turned.
 */
#include "ui/main/channel_selector.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/main/control_factory.h"
#include "ui/main/main_palette.h"

namespace korvel::ui {

ChannelSelector::ChannelSelector(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    setFocusPolicy(kKeyboardFocus);
    // The width is fixed while the height is expanding, so the bar can fill the strip's height.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

void ChannelSelector::SetTextColors(QColor normal, QColor selected) {
    if (normal == text_ && selected == selectedText_) {
        return;
    }
    text_ = normal;
    selectedText_ = selected;
    update();
}

void ChannelSelector::SetCurrent(bool current) {
    if (current == current_) {
        return;
    }
    current_ = current;
    update();
}

QSize ChannelSelector::sizeHint() const {
    const QFontMetrics fm(font());
    // Width is the font height plus 3 and height is the text advance plus 20, because the text is
    // drawn turned by 90 degrees.
    return {fm.height() + 3, fm.horizontalAdvance(text()) + 20};
}

QSize ChannelSelector::minimumSizeHint() const {
    const QFontMetrics fm(font());
    // The minimum height is measured on the sample "CH16" rather than the current name, so a long
    // name may be elided instead of forcing the bar taller.
    return {fm.height() + 3, fm.horizontalAdvance(QStringLiteral("CH16")) + 20};
}

void ChannelSelector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QColor fill = palette::kSelectorIdle;
    QColor border = palette::kSelectorIdleBorder;
    qreal borderWidth = 1.0;
    // Checked and current must be tested before checked alone; hover applies only to an unchecked
    // bar.
    if (isChecked() && current_) {
        fill = palette::kCurrentFill;
        border = palette::kAccentLight;
        borderWidth = 2.0;
    } else if (isChecked()) {
        fill = palette::kTiedFill;
        border = palette::kAccent;
    } else if (underMouse()) {
        fill = palette::kSelectorHover;
    }
    if (!isEnabled()) {
        fill = fill.darker(140);
    }
    // Insetting by half the pen width keeps the whole stroke inside the widget; a 2-pixel border
    // is inset 1 pixel on each side.
    const qreal inset = borderWidth / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
    p.fillPath(path, fill);
    p.setPen(QPen(border, borderWidth));
    p.drawPath(path);
    if (hasFocus()) {
        QPainterPath mark;
        mark.addRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
        p.setPen(QPen(palette::kFocusMark, 1.0, Qt::DashLine));
        p.drawPath(mark);
    }

    // Name, read bottom to top, elided only when the bar is shorter than the name.
    p.save();
    p.translate(0, height());
    // After moving to the bottom edge and turning by -90 degrees, x runs upward along the bar and
    // y runs across it.
    p.rotate(-90);
    // The text box leaves 6 pixels at each end of the bar and spans the full bar width across.
    const QRect textRect(6, 0, height() - 12, width());
    QFont f = font();
    f.setBold(isChecked() && current_);
    p.setFont(f);
    p.setPen(isChecked() ? selectedText_ : text_);
    const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignCenter, shown);
    p.restore();
}

}  // namespace korvel::ui
