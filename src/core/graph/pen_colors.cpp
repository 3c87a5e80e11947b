/*
 * Maps a channel's colour index to a pen colour and derives lighter or darker opaque RGB shades
 * from it.
 */
#include "core/graph/pen_colors.h"

namespace korvel {

namespace {

constexpr uint32_t kPenColors[16] = {
    0xFFCFC401, 0xFFF18200, 0xFFE70012, 0xFF779900, 0xFF01A964, 0xFF00BCC3, 0xFF1E4EFF, 0xFF4943BD,
    0xFFFFF100, 0xFFFFB762, 0xFFFF6CA0, 0xFF9CFF53, 0xFF00FFA8, 0xFF5CF9FF, 0xFF76B6FF, 0xFF948EFF,
};

}  // namespace

uint32_t CurvePenArgb(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= 16) {
        return 0xFFFF0000;
    }
    return kPenColors[colorIndex];
}

uint32_t HalfwayToBackgroundRgb(uint32_t argb) {
    auto mix = [argb](int shift) {
        // Averages one channel with the background's, rounding down: 0xFF with 0x1A gives 0x8C;
        // alpha is dropped.
        return (((argb >> shift) & 0xFF) + ((kGraphBackgroundRgb >> shift) & 0xFF)) / 2 << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

uint32_t HalfwayToWhiteRgb(uint32_t argb) {
    // For example, 0x00 becomes 0x7F and 0xFF stays 0xFF.
    auto mix = [](uint32_t c) { return (c + 0xFF) / 2; };
    return (mix((argb >> 16) & 0xFF) << 16) | (mix((argb >> 8) & 0xFF) << 8) | mix(argb & 0xFF);
}

}  // namespace korvel
