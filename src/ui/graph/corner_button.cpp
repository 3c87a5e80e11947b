#include "ui/graph/corner_button.h"

#include <QFontMetrics>
#include <QToolButton>
#include <algorithm>

namespace korvel {

namespace {

// The buttons' text size: 11 px at 96 DPI, never below 10 px.
int CornerFontPx(int dpi) {
    return std::max(10, 11 * dpi / 96);
}

}  // namespace

void StyleCornerButton(QToolButton& button, int dpi) {
    button.setFocusPolicy(Qt::TabFocus);  // reached with Tab, never taken by a click
    button.setStyleSheet(
        QStringLiteral("QToolButton{color:#999999;background:#1A1818;border:1px solid #3B4635;"
                       "padding:0px 3px;font-size:%1px;}"
                       "QToolButton:checked{color:#F0F0F0;border-color:#6B8F5B;}"
                       // the keyboard's mark, in the colour of the graph's own
                       "QToolButton:focus{border-color:#E3C16F;}")
            .arg(CornerFontPx(dpi)));
}

void SizeCornerButton(QToolButton& button, int dpi) {
    const int fontPx = CornerFontPx(dpi);
    QFont font = button.font();
    font.setPixelSize(fontPx);
    const QFontMetrics metrics(font);
    button.setFixedSize(metrics.horizontalAdvance(button.text()) + fontPx * 2 + 8,
                        metrics.height() + 4);
}

}  // namespace korvel
