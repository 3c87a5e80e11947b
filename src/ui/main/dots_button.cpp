/*
 * Paints the filter file button as a framed row of three dots, at a fixed size taken from the band
 * table's constants.
 */
#include "ui/main/dots_button.h"

#include <QPainter>

#include "ui/main/band_table_builder.h"
#include "ui/main/main_palette.h"

namespace korvel::ui {

DotsButton::DotsButton(QWidget* parent) : QToolButton(parent) {
    setFixedSize(sizeHint());
}

QSize DotsButton::sizeHint() const {
    return {kCornerButtonWidth, kBandIdRowHeight};
}

void DotsButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame colour goes by focus first, then by hover or press, then falls back to the resting
    // colour.
    p.setPen(hasFocus()                 ? palette::kFocusMark
             : underMouse() || isDown() ? QColor("#6B8F5B")
                                        : QColor("#3B4635"));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the antialiased one-pixel frame inside the widget's pixels.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#C8C8C8"));
    const QPointF centre = QRectF(rect()).center();
    // Three dots 4 px apart with radius 1.2, the middle one on the centre.
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(centre + QPointF(4.0 * i, 0.0), 1.2, 1.2);
}

}  // namespace korvel::ui
