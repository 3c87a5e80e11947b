#pragma once
// Builds one layout key's output-strip page (bridge row above the strips, one strip per output)
// and its curve-option page, from the page's table entry.

#include "ui/main/main_controls.h"

namespace korvel::ui {

// The strip page is a child of stripParent, the curve page (verCurve<K>) of curveParent.
OutputPage BuildOutputPage(const LayoutPage& layout, QWidget* stripParent, QWidget* curveParent);

// Control names of one page, for the names of the routing controls and bridge options.
QString RoutingOptionName(const LayoutPage& layout, int output, const QString& suffix);
QString RoutingCaptionName(const LayoutPage& layout, int output, const QString& suffix);
QString BridgeOptionName(const LayoutPage& layout, int pair);

}  // namespace korvel::ui
