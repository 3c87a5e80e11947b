// The curve drawing pieces below the widget: spline flattening and the wide-stroke rasterizer.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/graph/cardinal_spline.h"
#include "core/graph/stroke_raster.h"

namespace korvel {
namespace {

// Checks the two steps under the graph widget: FlattenCardinalSpline turns curve points into a
// polyline, and StrokeRasterizer paints a polyline as a wide stroke into a 32-bit pixel buffer
// owned by the caller. The spline tests rebuild each segment's cubic from the same points and
// measure how far it strays from the polyline. The raster tests attach a 40 by 30 opaque black
// buffer and read single pixels back, using the red channel as a measure of how much of a pixel
// the stroke covers.
TEST(CardinalSpline, PassesThroughEveryPointAndStaysNearTheCubics) {
    const std::vector<CurvePoint> pts = {{10, 50}, {11, 40}, {12, 20},
                                         {13, 45}, {14, 46}, {15, 10}};
    std::vector<PointD> line;
    FlattenCardinalSpline(pts, 0.5, 0.1, line);
    size_t next = 0;
    for (const PointD& p : line) {
        // Matching is exact and in order, so each input point must appear unchanged in the
        // polyline, and in the same order as the inputs.
        if (next < pts.size() && p.x == pts[next].x && p.y == pts[next].y) {
            ++next;
        }
    }
    EXPECT_EQ(next, pts.size());
    // Six points give five segments, so more than six output points means at least one segment was
    // split.
    EXPECT_GT(line.size(), pts.size());  // the steep turns needed splitting

    // Every point of each cubic (Catmull-Rom control points) lies near the polyline.
    auto distanceToLine = [&](double x, double y) {
        // Starts far above any distance within a 40-unit span, so the first segment always
        // replaces it.
        double best = 1e9;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const double dx = line[i + 1].x - line[i].x;
            const double dy = line[i + 1].y - line[i].y;
            const double len2 = dx * dx + dy * dy;
            // Projects the sample onto the segment's line; a zero-length segment (repeated point)
            // uses its start instead of dividing by zero.
            double t = len2 > 0 ? ((x - line[i].x) * dx + (y - line[i].y) * dy) / len2 : 0;
            // Clamping keeps the nearest point on the segment itself, not on its infinite
            // extension.
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(x - line[i].x - t * dx, y - line[i].y - t * dy));
        }
        return best;
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const CurvePoint& b = pts[i == 0 ? 0 : i - 1];
        const CurvePoint& p0 = pts[i];
        const CurvePoint& p3 = pts[i + 1];
        const CurvePoint& a = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        // Each control point is a sixth of the chord between the neighbours. For segment 0: b = p0
        // = (10, 50) and p3 = (11, 40), so c1 = (10 + 1/6, 50 - 10/6) ≈ (10.17, 48.33).
        const double c1x = p0.x + (p3.x - b.x) / 6.0, c1y = p0.y + (p3.y - b.y) / 6.0;
        const double c2x = p3.x - (a.x - p0.x) / 6.0, c2y = p3.y - (a.y - p0.y) / 6.0;
        for (double t = 0; t <= 1.0; t += 0.01) {
            const double s = 1 - t;
            const double x =
                s * s * s * p0.x + 3 * s * s * t * c1x + 3 * s * t * t * c2x + t * t * t * p3.x;
            const double y =
                s * s * s * p0.y + 3 * s * s * t * c1y + 3 * s * t * t * c2y + t * t * t * p3.y;
            // The bound is the same 0.1 that was passed as the third argument to the flattening
            // call.
            EXPECT_LT(distanceToLine(x, y), 0.1) << "segment " << i << " t " << t;
        }
    }
}

TEST(CardinalSpline, StraightRowsNeedNoSplitsAndSinglePointsDrawNothing) {
    const std::vector<CurvePoint> pts = {{0, 5}, {1, 5}, {2, 5}, {3, 5}};
    std::vector<PointD> line;
    FlattenCardinalSpline(pts, 0.5, 0.1, line);
    // Collinear points need no extra points, so exactly the four inputs come back.
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[3].x, 3.0);
    // Emptied so that the single-point call's result is judged on its own.
    line.clear();
    FlattenCardinalSpline(std::span<const CurvePoint>(pts.data(), 1), 0.5, 0.1, line);
    EXPECT_TRUE(line.empty());
}

class Raster : public testing::Test {
  protected:
    // The buffer is kW by kH pixels with a row stride of kW, the same layout At indexes with y *
    // kW + x.
    static constexpr int kW = 40;
    static constexpr int kH = 30;
    static constexpr uint32_t kBack = 0xFF000000;
    Raster() : pixels(kW * kH, kBack) { raster.Attach(pixels.data(), kW, kH, kW); }
    uint32_t At(int x, int y) const { return pixels[y * kW + x]; }
    // Bits 16 to 23 of a pixel; a full red stroke gives 255 here, and partial coverage gives a
    // smaller value.
    static int Red(uint32_t p) { return (p >> 16) & 0xFF; }

    std::vector<uint32_t> pixels;
    StrokeRasterizer raster;
};

TEST_F(Raster, HorizontalStrokeCoversTwoRowsExactly) {
    const PointD line[] = {{5, 10}, {30, 10}};
    // A width of 2 centred on y = 10 spans y = 9 to 11, which is exactly rows 9 and 10.
    raster.StrokePolyline(line, 2.0, 0xFF0000);
    // The colour passed has no alpha byte, yet the pixel keeps the buffer's opaque 0xFF top byte.
    EXPECT_EQ(At(15, 9), 0xFFFF0000u);
    EXPECT_EQ(At(15, 10), 0xFFFF0000u);
    EXPECT_EQ(At(15, 8), kBack);
    EXPECT_EQ(At(15, 11), kBack);
    // Round cap: the pixel right of the end holds a quarter disc (pi / 4 of it covered).
    EXPECT_NEAR(Red(At(30, 9)), 200, 3);
    EXPECT_EQ(At(31, 9), kBack);
}

TEST_F(Raster, FractionalPositionGivesPartialCoverage) {
    const PointD line[] = {{5, 10.25}, {30, 10.25}};
    raster.StrokePolyline(line, 2.0, 0xFF0000);
    // Centred at 10.25, the band spans 9.25 to 11.25. Row 9 is covered from 9.25 to 10, so 0.75 ×
    // 255 ≈ 191; row 11 is covered from 11 to 11.25, so 0.25 × 255 ≈ 64.
    EXPECT_NEAR(Red(At(15, 9)), 191, 1);  // 0.75
    EXPECT_EQ(Red(At(15, 10)), 255);
    EXPECT_NEAR(Red(At(15, 11)), 64, 1);  // 0.25
    EXPECT_EQ(At(15, 12), kBack);
}

TEST_F(Raster, OverlappingSegmentsCoverOnce) {
    const PointD there[] = {{5, 10.25}, {30, 10.25}};
    const PointD thereAndBack[] = {{5, 10.25}, {30, 10.25}, {5, 10.25}, {30, 10.25}};
    raster.StrokePolyline(there, 2.0, 0x00FF00);
    const std::vector<uint32_t> once = pixels;
    // Resets to the background so the second stroke is not painted over the first.
    pixels.assign(kW * kH, kBack);
    raster.StrokePolyline(thereAndBack, 2.0, 0x00FF00);
    // The same segment drawn three times must not blend its partial edges more than once.
    EXPECT_EQ(pixels, once);
}

TEST_F(Raster, PointsOffTheImageAreClipped) {
    // The first segment crosses the whole image, from about y = 5 at x = 0 to y = 27 at x = 40;
    // the NaN point and the very large y must not stop that part from being drawn.
    const PointD line[] = {{-100, -50}, {100, 60}, {std::nan(""), 3}, {20, 1e9}};
    raster.StrokePolyline(line, 2.0, 0x0000FF);
    int painted = 0;
    for (uint32_t p : pixels) {
        painted += p != kBack ? 1 : 0;
    }
    EXPECT_GT(painted, 40);
}

}  // namespace
}  // namespace korvel
