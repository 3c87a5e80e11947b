#pragma once
// Control points of one channel's response curve: 31 band bumps and the two filter slopes.

#include <array>

#include "core/graph/curve_types.h"

namespace korvel {

class CBezier {
  public:
    CBezier() = default;
    virtual ~CBezier() = default;
    CBezier(const CBezier&) = default;
    CBezier& operator=(const CBezier&) = default;

    std::array<std::array<PixelPoint, kPointsPerBand>, kCurveBandCount> bandPoints{};
    std::array<PixelPoint, 4> hpfPoints{};
    std::array<PixelPoint, 4> lpfPoints{};
    int32_t pointsPerBand = kPointsPerBand;
    int32_t colorIndex = 0;  // channel 0..15, selects the pen colour
};

}  // namespace korvel
