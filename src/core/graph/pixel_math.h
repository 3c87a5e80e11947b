#pragma once
// Conversion of real-valued positions to pixel coordinates.

#include <cstdint>

namespace korvel {

// Pixel coordinates never leave this range, so that sums of a few coordinates stay inside int32.
inline constexpr double kPixelLimit = 1.0e9;

// Truncates toward zero. NaN gives 0, values beyond +-kPixelLimit (infinities included) are held
// there: a frequency of 0 Hz or a Q of 0 must not turn into an undefined conversion.
inline int32_t TruncToPixel(double v) {
    if (!(v == v)) {
        return 0;
    }
    if (v > kPixelLimit) {
        return static_cast<int32_t>(kPixelLimit);
    }
    if (v < -kPixelLimit) {
        return -static_cast<int32_t>(kPixelLimit);
    }
    return static_cast<int32_t>(v);
}

}  // namespace korvel
