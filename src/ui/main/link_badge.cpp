/*
 * Paints a checkable push button showing a tilted chain and, when the group number is above zero,
 * a rounded badge with that number to its right. The stylesheet paints the button first;
 * paintEvent then centres chain and badge together and colours the chain by enabled and checked
 * state. Size hints use a bold font one pixel smaller than the button's, and they always reserve
 * badge room even when no badge is drawn.
 */
#include "ui/main/link_badge.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/main/main_palette.h"

namespace korvel::ui {

namespace {

constexpr qreal kChainWidth = 15.0;
constexpr qreal kChainHeight = 7.0;
constexpr int kGap = 3;

QFont BadgeFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    // The badge font is never smaller than 8 px.
    f.setPixelSize(qMax(8, QFontInfo(base).pixelSize() - 1));
    return f;
}

int BadgeWidth(const QFontMetrics& fm) {
    // Measured for two digits plus 4 px, so every one- or two-digit group number gets the same
    // badge width.
    return fm.horizontalAdvance(QStringLiteral("16")) + 4;
}

// Two interlocking rounded links, centred on `centre`.
void DrawChain(QPainter& p, QPointF centre, const QColor& colour) {
    // Each link is 62% of the chain width, so they overlap. With width 15, each link is 9.3 wide:
    // the left spans -7.5 to 1.8 and the right -1.8 to 7.5.
    const qreal linkW = kChainWidth * 0.62;
    const qreal h = kChainHeight;
    const qreal r = h / 2.0;
    QPen pen(colour, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Tilted like a chain lying across the button.
    p.save();
    p.translate(centre);
    p.rotate(-30.0);
    const QRectF left(-kChainWidth / 2.0, -h / 2.0, linkW, h);
    const QRectF right(kChainWidth / 2.0 - linkW, -h / 2.0, linkW, h);
    // The 0.75 inset is half the 1.5 pen width, keeping the stroke inside each link's rectangle.
    p.drawRoundedRect(left.adjusted(0.75, 0.75, -0.75, -0.75), r - 1, r - 1);
    p.drawRoundedRect(right.adjusted(0.75, 0.75, -0.75, -0.75), r - 1, r - 1);
    p.restore();
}

}  // namespace

LinkBadge::LinkBadge(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
}

// Repaints only on a change. Zero or a negative number hides the badge.
void LinkBadge::SetGroupNumber(int number) {
    if (number == group_) {
        return;
    }
    group_ = number;
    update();
}

QSize LinkBadge::sizeHint() const {
    return minimumSizeHint();
}

QSize LinkBadge::minimumSizeHint() const {
    const QFontMetrics fm(BadgeFont(font()));
    const int w = 4 + static_cast<int>(kChainWidth) + kGap + BadgeWidth(fm) + 4;
    // Four pixels of margin on each side, and at least 16 px of height.
    return {w, qMax(16, fm.height() + 6)};
}

void LinkBadge::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);  // frame and fill from the page's stylesheet
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = BadgeFont(font());
    const QFontMetrics fm(f);
    const int badgeW = group_ > 0 ? BadgeWidth(fm) : 0;
    const qreal contentW = kChainWidth + (badgeW > 0 ? kGap + badgeW : 0);
    const qreal left = (width() - contentW) / 2.0;
    const QColor chain = !isEnabled()  ? QColor(0x60, 0x64, 0x6A)
                         : isChecked() ? QColor(0xFF, 0xFF, 0xFF)
                                       : QColor(0xC8, 0xCC, 0xD2);
    DrawChain(p, QPointF(left + kChainWidth / 2.0, height() / 2.0), chain);
    if (badgeW == 0) {
        return;
    }
    // The badge is at most the font height and stays 4 px shorter than the button, vertically
    // centred.
    const int h = qMin(height() - 4, fm.height());
    const QRectF badge(left + kChainWidth + kGap, (height() - h) / 2.0, badgeW, h);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kAccentLight);
    p.drawRoundedRect(badge, h / 2.0, h / 2.0);
    p.setFont(f);
    p.setPen(palette::kBadgeText);
    p.drawText(badge, Qt::AlignCenter, QString::number(group_));
}

}  // namespace korvel::ui
