#include "ui/main/link_badge.h"

#include <QPainter>

#include "ui/main/main_palette.h"

namespace korvel::ui {

namespace {

// The badge sits in the button's right padding (the page's stylesheet keeps it free).
int BadgeWidth(const QFontMetrics& fm) {
    return fm.horizontalAdvance(QStringLiteral("16")) + 4;
}

}  // namespace

LinkBadge::LinkBadge(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
}

void LinkBadge::SetGroupNumber(int number) {
    if (number == group_) {
        return;
    }
    group_ = number;
    update();
}

void LinkBadge::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (group_ <= 0) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(qMax(8, fontInfo().pixelSize() - 2));
    p.setFont(f);
    const QFontMetrics fm(f);
    const int w = BadgeWidth(fm);
    const int h = qMin(height() - 4, fm.height());
    const QRectF badge(width() - w - 3, (height() - h) / 2.0, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kAccentLight);
    p.drawRoundedRect(badge, h / 2.0, h / 2.0);
    p.setPen(palette::kBadgeText);
    p.drawText(badge, Qt::AlignCenter, QString::number(group_));
}

}  // namespace korvel::ui
