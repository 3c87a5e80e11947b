#include "core/graph/cardinal_spline.h"

#include <cmath>

namespace korvel {

namespace {

constexpr int kMaxDepth = 10;

// Whether c lies within tolerance of the line through a and b (of a when they coincide), given
// the tolerance squared. Compared without a division: this runs for every cubic of every curve.
bool NearChord(const PointD& a, const PointD& b, const PointD& c, double toleranceSq) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    if (len2 == 0.0) {
        return cx * cx + cy * cy <= toleranceSq;
    }
    const double cross = dx * cy - dy * cx;
    return cross * cross <= toleranceSq * len2;
}

PointD Mid(const PointD& a, const PointD& b) {
    return PointD{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Appends the cubic (p0 is already in out) as line segments ending at p3.
void FlattenCubic(const PointD& p0, const PointD& p1, const PointD& p2, const PointD& p3,
                  double toleranceSq, int depth, std::vector<PointD>& out) {
    if (depth >= kMaxDepth ||
        (NearChord(p0, p3, p1, toleranceSq) && NearChord(p0, p3, p2, toleranceSq))) {
        out.push_back(p3);
        return;
    }
    const PointD a = Mid(p0, p1);
    const PointD b = Mid(p1, p2);
    const PointD c = Mid(p2, p3);
    const PointD ab = Mid(a, b);
    const PointD bc = Mid(b, c);
    const PointD m = Mid(ab, bc);
    FlattenCubic(p0, a, ab, m, toleranceSq, depth + 1, out);
    FlattenCubic(m, bc, c, p3, toleranceSq, depth + 1, out);
}

}  // namespace

void FlattenCardinalSpline(std::span<const CurvePoint> points, double tension, double tolerance,
                           std::vector<PointD>& out) {
    const size_t n = points.size();
    if (n < 2) {
        return;
    }
    const double k = tension / 3.0;
    auto at = [&](size_t i) { return PointD{points[i].x, points[i].y}; };
    out.push_back(at(0));
    for (size_t i = 0; i + 1 < n; ++i) {
        const PointD before = at(i == 0 ? 0 : i - 1);
        const PointD from = at(i);
        const PointD to = at(i + 1);
        const PointD after = at(i + 2 < n ? i + 2 : n - 1);
        const PointD c1{from.x + k * (to.x - before.x), from.y + k * (to.y - before.y)};
        const PointD c2{to.x - k * (after.x - from.x), to.y - k * (after.y - from.y)};
        FlattenCubic(from, c1, c2, to, tolerance * tolerance, 0, out);
    }
}

}  // namespace korvel
