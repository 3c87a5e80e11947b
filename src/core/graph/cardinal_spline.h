#pragma once
// A cardinal spline through a row of points, flattened into a polyline.

#include <span>
#include <vector>

#include "core/graph/curve_types.h"

namespace korvel {

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// The spline through points is made of one cubic Bezier per pair of neighbours. Tension 0.5 gives
// the Catmull-Rom tangents: an inner control point lies tension / 3 of the distance between the
// point's two neighbours away from the point; at the ends the end point stands in for the missing
// neighbour. Each cubic is split until its control points lie within tolerance pixels of the
// chord, so the polyline (appended to out, passing through every input point) stays within
// tolerance of the spline. Fewer than two points give nothing.
void FlattenCardinalSpline(std::span<const CurvePoint> points, double tension, double tolerance,
                           std::vector<PointD>& out);

}  // namespace korvel
