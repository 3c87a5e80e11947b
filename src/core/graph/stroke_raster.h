#pragma once
// Anti-aliased wide strokes written straight into 32-bit pixels.
//
// The graph strokes up to 16 curves of about 2000 segments each at every repaint. The general
// path stroker of the painting library needs tens of milliseconds for that at 192 DPI; this one
// needs a small fraction: each pixel near a segment is covered by max(0, min(1, w/2 + 0.5 - d)),
// d being the distance of the pixel's centre from the polyline, which is exact for straight
// horizontal and vertical strokes and gives round joins and caps.

#include <cstdint>
#include <span>
#include <vector>

#include "core/graph/cardinal_spline.h"

namespace korvel {

class StrokeRasterizer {
  public:
    // Points the rasterizer at an image: premultiplied 0xAARRGGBB pixels, stride in pixels. The
    // pixels must stay valid while strokes are drawn.
    void Attach(uint32_t* pixels, int width, int height, int stride);

    // Strokes the polyline with an opaque colour; overlapping segments of one polyline cover a
    // pixel once (the largest coverage counts).
    void StrokePolyline(std::span<const PointD> points, double penWidth, uint32_t opaqueRgb);

  private:
    void CoverSegment(const PointD& a, const PointD& b, float reach);
    void Composite(uint32_t rgb);

    uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::vector<uint8_t> m_coverage;  // height x stride, all zero between strokes
    std::vector<uint32_t> m_touched;  // indexes of the non-zero coverage entries
};

}  // namespace korvel
