/*
 * Paints the loudspeaker picture: a filled body with two sound arcs, or with a cross for the muted
 * look. The picture is drawn on a 16-unit logical grid at device pixel ratios 1 and 2. All four
 * state combinations are cached in one icon that is built on the first call.
 */
#include "ui/main/mute_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korvel::ui {

namespace {

constexpr int kSize = 16;

QPixmap Speaker(bool muted, qreal dpr, QColor colour) {
    // The pixmap is dpr times the logical size and is tagged with dpr, so the drawing coordinates
    // stay on the 16-unit grid. For example, dpr 2 gives a 32×32 pixmap drawn with the same path.
    QPixmap pm(QSize(kSize, kSize) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath body;
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(9, 2.5);
    body.lineTo(9, 13.5);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    p.drawPath(body);
    QPen pen(colour, 1.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.drawLine(QPointF(11, 5.5), QPointF(15, 10.5));
        p.drawLine(QPointF(15, 5.5), QPointF(11, 10.5));
    } else {
        // Qt arc angles are in sixteenths of a degree, so both arcs run from -60° to +60° around
        // the right side. The second arc is wider and taller, forming the outer wave.
        p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
        p.drawArc(QRectF(7, 2.5, 8, 11), -60 * 16, 120 * 16);
    }
    return pm;
}

}  // namespace

QIcon MuteIcon() {
    // The function-local static builds the icon once, on the first call. Off holds the sounding
    // picture and On the crossed one, so a checked option shows muted. The disabled states use one
    // colour for both pictures.
    static const QIcon icon = [] {
        QIcon i;
        for (qreal dpr : {1.0, 2.0}) {
            i.addPixmap(Speaker(false, dpr, QColor(0xC8, 0xCC, 0xD2)), QIcon::Normal, QIcon::Off);
            i.addPixmap(Speaker(true, dpr, QColor(0xFF, 0xFF, 0xFF)), QIcon::Normal, QIcon::On);
            i.addPixmap(Speaker(false, dpr, QColor(0x60, 0x64, 0x6A)), QIcon::Disabled, QIcon::Off);
            i.addPixmap(Speaker(true, dpr, QColor(0x60, 0x64, 0x6A)), QIcon::Disabled, QIcon::On);
        }
        return i;
    }();
    return icon;
}

}  // namespace korvel::ui
