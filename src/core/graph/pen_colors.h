#pragma once
// Colours of the response curves (0xAARRGGBB).

#include <cstdint>

namespace korvel {

// Pen colour of channel colorIndex 0..15; any other index gives opaque red.
uint32_t CurvePenArgb(int colorIndex);

// The graph's background.
inline constexpr uint32_t kGraphBackgroundRgb = 0x1A1818;

// The colour halfway to the graph's background, opaque RGB: a measurement is drawn in its
// output's hue, darker than the output's curves.
uint32_t HalfwayToBackgroundRgb(uint32_t argb);

// The colour halfway to white, opaque RGB (no alpha): the true and predicted curves of an output
// stand out from its stylised curve in the same hue.
uint32_t HalfwayToWhiteRgb(uint32_t argb);

inline constexpr uint32_t kHighlightArgb = 0x80452916;

}  // namespace korvel
