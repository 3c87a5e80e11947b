/*
 * Builds the graph's font: Qt uses the first installed family in the list, else a sans-serif by
 * the hint, at a pixel height and Medium weight.
 */
#include "ui/graph/graph_fonts.h"

#include <QStringList>

namespace korvel {

QFont GraphFont(int pixelHeight) {
    QFont font;
    font.setFamilies(QStringList{
        QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace korvel
