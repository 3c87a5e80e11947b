/*
 * Strokes each run of a response curve as a flattened spline and keeps the latest polygon for
 * later filling.
 */
#include "core/graph/curve_sink.h"

namespace korvel {

void CurveSink::OnRun(std::span<const CurvePoint> points) {
    if (points.size() < 2) {
        return;  // a single point draws nothing
    }
    m_line.clear();
    FlattenCardinalSpline(points, kCurveTension, kFlatteningTolerance, m_line);
    m_raster.StrokePolyline(m_line, kCurvePenWidth, m_pen);
}

void CurveSink::OnPolygon(std::span<const CurvePoint> points) {
    // Copies the points, replacing any earlier polygon.
    m_polygon.emplace(points.begin(), points.end());
}

}  // namespace korvel
