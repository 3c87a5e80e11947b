/*
 * Places the control points of a channel's curve in pixels: each band gets seven points, spread
 * wider at low Q, with the middle three at the gain's height; each crossover filter gets four
 * points, one of them a far point at a depth chosen by slope and family.
 */
#include "core/graph/curve_builders.h"

#include "core/graph/pixel_math.h"

namespace korvel {

namespace {

// Below this Q a band keeps a fixed outer half-width.
constexpr double kWideQ = 0.7;
constexpr double kWideHalfWidth = 542.8571428571429;
constexpr int32_t kFilterReach = 954;  // horizontal extent of a filter's outer control point
constexpr int32_t kFilterInner = 95;

constexpr int32_t kSlopes[8] = {6, 12, 18, 24, 30, 36, 42, 48};
constexpr int32_t kSteepDepth[8] = {500, 900, 1350, 1750, 2150, 2550, 2900, 3600};
constexpr int32_t kBesselDepth[8] = {430, 750, 1200, 1400, 1700, 2000, 2150, 2500};

// P3 is always the centre. From Q 0.7 up, P1 and P5 sit on the centre too and the other offsets
// shrink as 1/Q: Q 2 puts P0 199 px and P2 19.9 px left of centre before TruncToPixel. Below 0.7,
// P0 and P6 keep a fixed half-width and only the inner offsets scale; e.g. Q 0.5 gives 70 and 60.
void SetBandX(std::array<PixelPoint, kPointsPerBand>& p, int32_t c, double q) {
    const double cx = static_cast<double>(c);
    if (q >= kWideQ) {
        p[0].x = TruncToPixel(cx - 398.0 / q);
        p[1].x = c;
        p[2].x = TruncToPixel(cx - 39.8 / q);
        p[4].x = TruncToPixel(cx + 39.8 / q);
        p[5].x = c;
        p[6].x = TruncToPixel(cx + 398.0 / q);
    } else {
        p[0].x = TruncToPixel(cx - kWideHalfWidth);
        p[1].x = TruncToPixel(cx - 35.0 / q);
        p[2].x = TruncToPixel(cx - 30.0 / q);
        p[4].x = TruncToPixel(cx + 30.0 / q);
        p[5].x = TruncToPixel(cx + 35.0 / q);
        p[6].x = TruncToPixel(cx + kWideHalfWidth);
    }
    p[3].x = c;
}

bool InGraphRange(uint32_t hz) {
    return hz >= kMinGraphFreq && hz <= kMaxGraphFreq;
}

// Absolute y of a filter's far control point; a slope outside the table gives the 0 dB line.
int32_t FilterDepth(const FilterSettings& f, int32_t base) {
    // Families 0 and 2 share one depth table and any other family uses the second; e.g. family 1
    // at 24 dB/oct gives 1400.
    const int32_t* table = (f.family == 0 || f.family == 2) ? kSteepDepth : kBesselDepth;
    for (int i = 0; i < 8; ++i) {
        if (kSlopes[i] == f.slopeDbPerOct) {
            return table[i];
        }
    }
    return base;
}

int32_t FilterInnerOffset(int32_t family) {
    if (family == 0) {
        return 162;
    }
    if (family == 2) {
        return 210;
    }
    return 321;
}

}  // namespace

void BuildBandPoints(CBezier& curve, int bandIndex, const PlotLayout& layout,
                     int32_t pixelsPerDecade, uint32_t freq, double gainDb, double q) {
    if (bandIndex < 0 || bandIndex >= kCurveBandCount) {
        return;
    }
    auto& p = curve.bandPoints[bandIndex];
    const int32_t c = FreqToX(layout, pixelsPerDecade, freq);
    const int32_t peak = GainToY(layout, gainDb);
    const int32_t base = layout.zeroDbY;
    SetBandX(p, c, q);
    // The outer pairs stay on the 0 dB line and P2..P4 sit on the gain, so the bump rises from the
    // baseline and returns to it.
    p[0].y = base;
    p[1].y = base;
    p[2].y = peak;
    p[3].y = peak;
    p[4].y = peak;
    p[5].y = base;
    p[6].y = base;
}

void BuildFilterPoints(CBezier& curve, const PlotLayout& layout, int32_t pixelsPerDecade,
                       const FilterSettings& hpf, const FilterSettings& lpf) {
    const int32_t base = layout.zeroDbY;
    if (InGraphRange(hpf.freq)) {
        const int32_t fx = FreqToX(layout, pixelsPerDecade, hpf.freq);
        const int32_t v = FilterInnerOffset(hpf.family);
        // The far point lies left of the corner at the slope's depth and the rest lie on the 0 dB
        // line; the low-pass points below mirror these to the right.
        curve.hpfPoints = {PixelPoint{fx - kFilterReach, FilterDepth(hpf, base)},
                           PixelPoint{fx, base}, PixelPoint{fx - kFilterInner, base},
                           PixelPoint{fx + v, base}};
    }
    if (InGraphRange(lpf.freq)) {
        const int32_t fx = FreqToX(layout, pixelsPerDecade, lpf.freq);
        const int32_t v = FilterInnerOffset(lpf.family);
        curve.lpfPoints = {PixelPoint{fx - v, base}, PixelPoint{fx + kFilterInner, base},
                           PixelPoint{fx, base},
                           PixelPoint{fx + kFilterReach, FilterDepth(lpf, base)}};
    }
}

void RebuildBandX(CBezier& curve, int bandIndex, double q) {
    if (bandIndex < 0 || bandIndex >= kCurveBandCount) {
        return;
    }
    auto& p = curve.bandPoints[bandIndex];
    // Uses the stored P3.x as the centre, so it assumes BuildBandPoints has already placed this
    // band.
    SetBandX(p, p[3].x, q);
}

}  // namespace korvel
