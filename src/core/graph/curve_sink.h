#pragma once
// Draws the runs of one channel's curve: cardinal splines of tension 0.5 with a 2-pixel
// anti-aliased pen. The highlight polygon is kept for the painter, which fills it after all
// curves.

#include <optional>
#include <vector>

#include "core/graph/cardinal_spline.h"
#include "core/graph/response_sink.h"
#include "core/graph/stroke_raster.h"

namespace korvel {

inline constexpr double kCurvePenWidth = 2.0;
inline constexpr double kCurveTension = 0.5;
inline constexpr double kFlatteningTolerance = 0.25;  // pixels

class CurveSink : public ResponseSink {
  public:
    CurveSink(StrokeRasterizer& raster, uint32_t penArgb) : m_raster(raster), m_pen(penArgb) {}

    void OnRun(std::span<const CurvePoint> points) override;
    void OnPolygon(std::span<const CurvePoint> points) override;

    const std::optional<std::vector<CurvePoint>>& Polygon() const { return m_polygon; }

  private:
    StrokeRasterizer& m_raster;
    uint32_t m_pen;
    std::vector<PointD> m_line;
    std::optional<std::vector<CurvePoint>> m_polygon;
};

}  // namespace korvel
