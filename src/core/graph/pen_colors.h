#pragma once
// Colours of the response curves (0xAARRGGBB).

#include <cstdint>

namespace korvel {

// Pen colour of channel colorIndex 0..15; any other index gives opaque red.
uint32_t CurvePenArgb(int colorIndex);

inline constexpr uint32_t kHighlightArgb = 0x80452916;

}  // namespace korvel
