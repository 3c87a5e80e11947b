#pragma once
// The look of the graph's corner buttons (btnTrueResponse, btnMeasure): small text buttons in
// the graph's colours, sized to their text and menu arrow at the graph's DPI.

class QToolButton;

namespace korvel {

inline constexpr int kCornerMargin = 3;  // from the graph's edge and between the buttons

// Sets the button's style sheet for dpi.
void StyleCornerButton(QToolButton& button, int dpi);
// Gives the button the size its current text needs (the window's style sheet may pad tool
// buttons more: the size is set so the text and the menu arrow always fit).
void SizeCornerButton(QToolButton& button, int dpi);

}  // namespace korvel
