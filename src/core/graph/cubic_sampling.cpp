/*
 * Evaluates a cubic Bezier in double precision and samples it at fixed steps of t into an array of
 * floats.
 */
#include "core/graph/cubic_sampling.h"

namespace korvel {

namespace {

constexpr double kStep = 0.02631578947368421;  // 1/38
// Slightly above 1 so that the rounding error built up by repeatedly adding kStep still lets the
// sample at t ≈ 1 be taken.
constexpr double kEnd = 1.01;

double Bernstein(double a, double b, double c, double d, double t) {
    const double s = 1.0 - t;
    // Horner-style form of s³a + 3s²tb + 3st²c + t³d.
    return ((a * s + b * 3.0 * t) * s + c * 3.0 * t * t) * s + d * t * t * t;
}

}  // namespace

CurvePoint EvalCubic(const PixelPoint& p0, const PixelPoint& p1, const PixelPoint& p2,
                     const PixelPoint& p3, double t) {
    const double x = Bernstein(p0.x, p1.x, p2.x, p3.x, t);
    const double y = Bernstein(p0.y, p1.y, p2.y, p3.y, t);
    return CurvePoint{static_cast<float>(x), static_cast<float>(y)};
}

void SampleSegment(const PixelPoint* p, SegmentSamples& out) {
    int i = 0;
    for (double t = 0.0; t < kEnd && i < kSamplesPerSegment; t += kStep) {
        out[i++] = EvalCubic(p[0], p[1], p[2], p[3], t);
    }
}

}  // namespace korvel
