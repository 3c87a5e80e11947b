/*
 * Guesses a starting Q from the width of a peak or dip. It walks out from point i while the error
 * stays beyond half its height on the same side, takes that span in octaves and turns the
 * bandwidth into Q.
 */
#include "core/fit/half_height_q.h"

#include <algorithm>
#include <cmath>

namespace korvel {

double HalfHeightQ(const FitPoints& points, std::span<const double> e, int i) {
    const double half = 0.5 * e[i];
    const auto inside = [&](int j) { return e[i] > 0.0 ? e[j] > half : e[j] < half; };
    int left = i;
    while (left > 0 && inside(left - 1))
        --left;
    int right = i;
    while (right + 1 < points.size() && inside(right + 1))
        ++right;
    double lowOct = std::log2(points.hz[i] / points.hz[left]);
    double highOct = std::log2(points.hz[right] / points.hz[i]);
    if (left == 0)
        lowOct = std::max(lowOct, highOct);
    if (right + 1 == points.size())
        highOct = std::max(highOct, lowOct);
    const double octaves = std::max(lowOct + highOct, 0.01);
    const double r = std::exp2(octaves);
    // Example: a span of two octaves gives r = 4 and Q = 2 / 3, about 0.67.
    return std::clamp(std::sqrt(r) / (r - 1.0), kMinQ, kMaxQ);
}

}  // namespace korvel
