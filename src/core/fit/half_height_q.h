#pragma once
// A first guess of the Q of a peak or dip of an error curve, from where it falls to half its
// height.

#include <span>

#include "core/fit/fit_points.h"

namespace korvel {

// Q (within kMinQ..kMaxQ) of the peak or dip at point i of e (one value per point); a side cut by
// the range's end is taken as wide as the other.
double HalfHeightQ(const FitPoints& points, std::span<const double> e, int i);

}  // namespace korvel
