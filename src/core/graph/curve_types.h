#pragma once
// Point types of the response curve: integer control points and float samples.

#include <cstdint>

namespace korvel {

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
};

inline bool operator==(const PixelPoint& a, const PixelPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// A sample of a curve segment or of the summed curve, as stored (32-bit floats).
struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr int kCurveBandCount = 31;
inline constexpr int kPointsPerBand = 7;
inline constexpr int kSamplesPerSegment = 39;

}  // namespace korvel
