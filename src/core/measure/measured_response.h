#pragma once
// A measured frequency response as the measurement file reader leaves it: points in strictly
// increasing frequency, all within the console's 20..20000 Hz, levels finite and within
// +-kMaxMeasuredLevelDb, at least two points. Spacing is whatever the file had.

#include <vector>

namespace korvel {

// A level further from 0 dB than this is refused: no microphone reads it, and sums over a
// response's levels stay finite.
inline constexpr double kMaxMeasuredLevelDb = 1000.0;

struct ResponsePoint {
    double hz = 0.0;
    double db = 0.0;
};

struct MeasuredResponse {
    std::vector<ResponsePoint> points;
};

}  // namespace korvel
