#pragma once
// Fonts of the response graph.

#include <QFont>

namespace korvel {

// The graph's bold-ish sans face at a pixel height, weight 500. "黑体" comes first; where it is
// missing a CJK-capable sans face stands in so Chinese texts never show as boxes.
QFont GraphFont(int pixelHeight);

}  // namespace korvel
