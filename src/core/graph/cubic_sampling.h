#pragma once
// Evaluation and fixed sampling of one cubic Bezier segment.

#include <array>

#include "core/graph/curve_types.h"

namespace korvel {

using SegmentSamples = std::array<CurvePoint, kSamplesPerSegment>;

// The point at t, computed in double precision from the integer points, stored as floats.
// At t = 1 (as reached by the sampling step) the result equals p3 exactly.
CurvePoint EvalCubic(const PixelPoint& p0, const PixelPoint& p1, const PixelPoint& p2,
                     const PixelPoint& p3, double t);

// The 39 samples of a segment: t from 0 in steps of 1/38 while t < 1.01.
void SampleSegment(const PixelPoint* p, SegmentSamples& out);

}  // namespace korvel
