/*
 * Pins the pixel geometry of the graph's Bézier control points: seven per band and four per
 * crossover, from one fixed layout at 318 pixels per decade. Positions are truncated to integers,
 * so any change to rounding, widths or the layout shows up in the exact arrays. The last test
 * checks how one cubic segment is sampled.
 */
#include "core/graph/curve_builders.h"

#include <gtest/gtest.h>

#include "core/graph/cubic_sampling.h"

namespace korvel {
namespace {

using Band = std::array<PixelPoint, kPointsPerBand>;

class CurveBuilders : public testing::Test {
  protected:
    // The same pixelsPerDecade the curve command reports for a 992 × 214 graph at 96 DPI.
    const int32_t ppd = 318;
    // As the curve command test reads back, this layout has left 30, right 984 and the 0 dB line
    // at y = 101.
    const PlotLayout layout = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    CBezier curve;
};

TEST_F(CurveBuilders, ConstructedEmpty) {
    for (const Band& b : curve.bandPoints) {
        for (const PixelPoint& p : b) {
            EXPECT_EQ(p, (PixelPoint{0, 0}));
        }
    }
    EXPECT_EQ(curve.hpfPoints[3], (PixelPoint{0, 0}));
    // Seven points make two cubic segments that share the centre point, index 3.
    EXPECT_EQ(curve.pointsPerBand, 7);
}

TEST_F(CurveBuilders, WorkedExampleBand) {
    BuildBandPoints(curve, 4, layout, ppd, 1000, 6.0, 1.41);
    // 1 kHz lies at 30 + 318·log10(50) ≈ 570.27, kept as 570. The outer half-width at Q 1.41 is
    // about 282.27 (568.57 px at Q 0.7, so about 398/Q), giving 287 and 852 after truncation. +6
    // dB lifts the inner points 36 px, from 101 to 65.
    const Band expected = {
        {{287, 101}, {570, 101}, {541, 65}, {570, 65}, {598, 65}, {570, 101}, {852, 101}}};
    EXPECT_EQ(curve.bandPoints[4], expected);
    // Only the named band's row is written.
    EXPECT_EQ(curve.bandPoints[3][3], (PixelPoint{0, 0}));  // other bands untouched
}

struct QCase {
    double q;
    Band expected;  // around c = 570, peak +6 dB at y = 65
};

class BandWidthRule : public CurveBuilders, public testing::WithParamInterface<QCase> {};

TEST_P(BandWidthRule, OuterAndInnerPoints) {
    const QCase c = GetParam();
    BuildBandPoints(curve, 0, layout, ppd, 1000, 6.0, c.q);
    EXPECT_EQ(curve.bandPoints[0], c.expected);
}

// Q 0.7 still scales with 1/Q (568.57 px half-width); just below it the outer half-width is fixed
// and the inner points follow 35/Q and 30/Q.
INSTANTIATE_TEST_SUITE_P(
    QBoundary, BandWidthRule,
    testing::Values(
        QCase{0.7,
              {{{1, 101}, {570, 101}, {513, 65}, {570, 65}, {626, 65}, {570, 101}, {1138, 101}}}},
        QCase{0.69,
              {{{27, 101}, {519, 101}, {526, 65}, {570, 65}, {613, 65}, {620, 101}, {1112, 101}}}},
        QCase{
            10.0,
            {{{530, 101}, {570, 101}, {566, 65}, {570, 65}, {573, 65}, {570, 101}, {609, 101}}}}));

TEST_F(CurveBuilders, ZeroGainStaysOnTheZeroLine) {
    // With 0 dB, every point, controls included, stays on the zero line.
    BuildBandPoints(curve, 0, layout, ppd, 1000, 0.0, 2.0);
    for (const PixelPoint& p : curve.bandPoints[0]) {
        EXPECT_EQ(p.y, layout.zeroDbY);
    }
}

TEST_F(CurveBuilders, NegativePositionsTruncateTowardZero) {
    // 20 Hz, Q 0.5: P0.x = 30 - 542.857 = -512.857 -> -512.
    BuildBandPoints(curve, 0, layout, ppd, 20, -3.0, 0.5);
    EXPECT_EQ(curve.bandPoints[0][0].x, -512);
    EXPECT_EQ(curve.bandPoints[0][1].x, -40);
    // A −3 dB cut puts the centre 18 px below the zero line, at 6 px per dB.
    EXPECT_EQ(curve.bandPoints[0][3].y, 119);
}

TEST_F(CurveBuilders, DegenerateInputsStayDefined) {
    // A graph that was never given settings holds 0 Hz and Q 0.
    BuildBandPoints(curve, 0, layout, ppd, 0, 0.0, 0.0);
    // At 0 Hz the centre lands far left of the plot; the test only bounds it and checks that point
    // 1 does not pass the centre.
    EXPECT_LT(curve.bandPoints[0][3].x, -100000);
    EXPECT_LT(curve.bandPoints[0][1].x, curve.bandPoints[0][3].x + 1);
    BuildBandPoints(curve, 31, layout, ppd, 1000, 6.0, 1.0);  // no such band: ignored
    BuildBandPoints(curve, -1, layout, ppd, 1000, 6.0, 1.0);
}

TEST_F(CurveBuilders, WorkedExampleHighPass) {
    BuildFilterPoints(curve, layout, ppd, FilterSettings{100, 24, 0}, FilterSettings{0, 24, 0});
    // 100 Hz lies at 30 + 318·log10(5) ≈ 252, the high-pass's point 1. Its start point lies off
    // the plot at (−702, 1750).
    const std::array<PixelPoint, 4> hp = {{{-702, 1750}, {252, 101}, {157, 101}, {414, 101}}};
    EXPECT_EQ(curve.hpfPoints, hp);
}

TEST_F(CurveBuilders, FilterFamiliesAndMirroredLowPass) {
    BuildFilterPoints(curve, layout, ppd, FilterSettings{100, 48, 2}, FilterSettings{1000, 6, 1});
    // A 48 dB slope with family 2 starts far lower (y = 3600) than 24 dB with family 0. The
    // low-pass at 1 kHz puts its point 2 at x = 570, the same x as a 1 kHz band.
    const std::array<PixelPoint, 4> hp = {{{-702, 3600}, {252, 101}, {157, 101}, {462, 101}}};
    const std::array<PixelPoint, 4> lp = {{{249, 101}, {665, 101}, {570, 101}, {1524, 430}}};
    EXPECT_EQ(curve.hpfPoints, hp);
    EXPECT_EQ(curve.lpfPoints, lp);
    // Unknown family codes draw as Bessel.
    BuildFilterPoints(curve, layout, ppd, FilterSettings{100, 36, 7}, FilterSettings{0, 0, 0});
    EXPECT_EQ(curve.hpfPoints[0].y, 2000);
    EXPECT_EQ(curve.hpfPoints[3].x, 252 + 321);
}

TEST_F(CurveBuilders, SlopeOutsideTheTableIsFlat) {
    // Slopes 0, 5 and 49 are not in the table, so both filters lie on the zero line.
    for (int slope : {0, 5, 49}) {
        BuildFilterPoints(curve, layout, ppd, FilterSettings{100, slope, 0},
                          FilterSettings{1000, slope, 1});
        EXPECT_EQ(curve.hpfPoints[0].y, layout.zeroDbY) << slope;
        EXPECT_EQ(curve.lpfPoints[3].y, layout.zeroDbY) << slope;
    }
}

TEST_F(CurveBuilders, FilterFrequencyLimits) {
    BuildFilterPoints(curve, layout, ppd, FilterSettings{1000, 12, 0}, FilterSettings{1000, 12, 0});
    const CBezier before = curve;
    // Frequencies just outside 20 Hz to 20 kHz leave the previous points as they were.
    BuildFilterPoints(curve, layout, ppd, FilterSettings{19, 24, 1}, FilterSettings{20001, 24, 1});
    EXPECT_EQ(curve.hpfPoints, before.hpfPoints);
    EXPECT_EQ(curve.lpfPoints, before.lpfPoints);
    BuildFilterPoints(curve, layout, ppd, FilterSettings{20, 24, 1}, FilterSettings{20000, 24, 1});
    // At the limits themselves, the filters' inner points sit on the plot's left and right edges.
    EXPECT_EQ(curve.hpfPoints[1], (PixelPoint{layout.left, layout.zeroDbY}));
    EXPECT_EQ(curve.lpfPoints[2], (PixelPoint{layout.right, layout.zeroDbY}));
}

TEST_F(CurveBuilders, RebuildBandXKeepsCentreAndHeights) {
    BuildBandPoints(curve, 7, layout, ppd, 1000, 6.0, 1.41);
    // Only x is recomputed, around the moved centre, and y is kept. At Q 9 the half-width of about
    // 44.2 px gives 600 − 44.2 → 555 and 600 + 44.2 → 644.
    curve.bandPoints[7][3].x = 600;  // moved by a drag
    RebuildBandX(curve, 7, 9.0);
    const Band expected = {
        {{555, 101}, {600, 101}, {595, 65}, {600, 65}, {604, 65}, {600, 101}, {644, 101}}};
    EXPECT_EQ(curve.bandPoints[7], expected);
}

TEST(CubicSampling, ThirtyNineSamplesEndingExactlyOnP3) {
    const PixelPoint p[4] = {{287, 101}, {570, 101}, {541, 65}, {570, 65}};
    SegmentSamples s;
    // The first sample is exactly P0 and sample 38, the last, is exactly P3.
    SampleSegment(p, s);
    EXPECT_EQ(s[0].x, 287.0f);
    EXPECT_EQ(s[0].y, 101.0f);
    EXPECT_EQ(s[38].x, 570.0f);
    EXPECT_EQ(s[38].y, 65.0f);
    const CurvePoint mid = EvalCubic(p[0], p[1], p[2], p[3], 0.5);
    // A cubic Bézier at t = 0.5 is (P0 + 3·P1 + 3·P2 + P3)/8.
    EXPECT_FLOAT_EQ(mid.x, (287 + 3 * 570 + 3 * 541 + 570) / 8.0f);
    EXPECT_FLOAT_EQ(mid.y, (101 + 3 * 101 + 3 * 65 + 65) / 8.0f);
    // x strictly increases, so this segment's samples never fold back.
    for (int i = 1; i < kSamplesPerSegment; ++i) {
        EXPECT_LT(s[i - 1].x, s[i].x);
    }
}

}  // namespace
}  // namespace korvel
