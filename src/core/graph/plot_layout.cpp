/*
 * Places the response graph's plot inside the client rectangle and converts between pixels and
 * frequency or gain. Frequency is on a log scale with 20 Hz at the left edge and three decades
 * across; gain is 5 dB per row, with 0 dB three rows above the bottom. ComputePixelsPerDecade
 * picks the horizontal scale from the DPI, and ComputeLayout uses it to size the plot. The other
 * functions need that same layout and scale to agree with one another, and they size the handle,
 * Q-arrow and marker boxes that drawing and hit tests share.
 */
#include "core/graph/plot_layout.h"

#include <algorithm>
#include <cmath>

#include "core/graph/pixel_math.h"

namespace korvel {

namespace {

// Indexed by DpiBand; for example, 96 dpi falls in band 0, giving 318 pixels per decade before the
// horizontal scale.
constexpr int32_t kBasePixelsPerDecade[] = {318, 396, 477, 557, 636};

constexpr int32_t kHandleHalf = 8;
constexpr int32_t kArrowNear = 20;  // arrow start beyond the handle, before the Q offset
constexpr int32_t kArrowLength = 18;
constexpr int32_t kArrowHalfHeight = 6;
constexpr int32_t kMarkerWidth = 10;
constexpr int32_t kMarkerHeight = 14;
constexpr int32_t kMarkerLift = 15;        // the low-pass letter and the high-pass readout
constexpr int32_t kReadoutInset = 2;       // least room between the plot's left edge and a readout
constexpr int32_t kReadoutRightRoom = 54;  // room kept for a readout at the plot's right edge

double Log10Of20() {
    return std::log10(20.0);
}

}  // namespace

bool operator==(const PlotLayout& a, const PlotLayout& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.rowHeight == b.rowHeight && a.zeroDbY == b.zeroDbY;
}

int DpiBand(int dpi) {
    if (dpi < 110) {
        return 0;
    }
    if (dpi < 132) {
        return 1;
    }
    if (dpi < 158) {
        return 2;
    }
    if (dpi < 188) {
        return 3;
    }
    return 4;
}

int32_t ComputePixelsPerDecade(int dpi, float hScale) {
    const float scaled = static_cast<float>(kBasePixelsPerDecade[DpiBand(dpi)]) * hScale;
    return TruncToPixel(scaled);
}

PlotLayout ComputeLayout(const ClientRect& client, int32_t pixelsPerDecade) {
    PlotLayout layout;
    // 32 pixels are kept for margins and the rest splits into six 5 dB rows. With height 400: h is
    // 368, rowHeight 61, the remainder 2 gives half 1, top 11, bottom 377 and zeroDbY 194, so
    // bottom - top is exactly six rows.
    const int32_t h = client.bottom - client.top - 32;
    layout.rowHeight = h / 6;
    const int32_t half = (h % 6) / 2;
    layout.top = half + 10;
    layout.bottom = client.bottom - half - 22;
    // log10(20000) - log10(20) is three decades, so the width is about 3 × pixelsPerDecade.
    const int32_t plotWidth =
        TruncToPixel((std::log10(20000.0) - Log10Of20()) * static_cast<double>(pixelsPerDecade));
    const int32_t width = client.right - client.left;
    // The plot is centred when there is room beyond 30 pixels on the left and 10 on the right;
    // width 1100 with plotWidth 950 gives left = 30 + 55.
    if (width > plotWidth + 40) {
        layout.left = client.left + 30 + (width - plotWidth - 40) / 2;
    } else {
        layout.left = client.left + 30;
    }
    layout.right = layout.left + plotWidth;
    layout.zeroDbY = layout.bottom - 3 * layout.rowHeight;
    return layout;
}

int32_t FreqToX(const PlotLayout& layout, int32_t pixelsPerDecade, uint32_t hz) {
    // 20 Hz maps to left, and each tenfold frequency adds one decade of pixels; 0 Hz gives log10
    // of minus infinity, which TruncToPixel holds at its limit.
    const double offset =
        static_cast<double>(pixelsPerDecade) * (std::log10(static_cast<double>(hz)) - Log10Of20());
    return layout.left + TruncToPixel(offset);
}

uint32_t XToFreq(const PlotLayout& layout, int32_t pixelsPerDecade, int32_t x) {
    // With no scale to invert, the lowest plotted frequency is returned; results too large, or
    // NaN, saturate at the uint32 maximum.
    if (pixelsPerDecade <= 0) {
        return 20;
    }
    const double hz =
        std::pow(10.0, static_cast<double>(x - layout.left) / static_cast<double>(pixelsPerDecade) +
                           Log10Of20());
    if (!(hz < 4294967295.0)) {
        return 4294967295u;
    }
    return static_cast<uint32_t>(hz);
}

int32_t GainToY(const PlotLayout& layout, double gainDb) {
    // Exactly 0 dB returns the line itself; otherwise +5 dB is one rowHeight up, toward smaller y.
    if (gainDb == 0.0) {
        return layout.zeroDbY;
    }
    return TruncToPixel(static_cast<double>(layout.zeroDbY) -
                        static_cast<double>(layout.rowHeight) * gainDb / 5.0);
}

double YToGain(const PlotLayout& layout, int32_t y) {
    return (5.0 / static_cast<double>(layout.rowHeight)) * static_cast<double>(layout.zeroDbY - y);
}

int32_t MarkerX(const PlotLayout& layout, int32_t pixelsPerDecade, uint32_t hz) {
    return TruncToPixel(static_cast<double>(pixelsPerDecade) *
                            (std::log10(static_cast<double>(hz)) - Log10Of20()) +
                        static_cast<double>(layout.left) - 5.0);
}

PixelBox BandHandleBox(const PixelPoint& handle) {
    return PixelBox{handle.x - kHandleHalf, handle.y - kHandleHalf, handle.x + kHandleHalf,
                    handle.y + kHandleHalf};
}

int32_t QArrowOffset(double q) {
    // For example, q 2.5 gives 99 - 25 = 74.
    return kQArrowOffsetMax - static_cast<int32_t>(10.0 * q);
}

double QForArrowOffset(int32_t offset) {
    // offset / 10 is integer division, so Q changes in whole steps: offset 74 gives 10 - 7 = 3.0.
    return 10.0 - offset / 10.0;
}

int32_t QArrowOffsetAt(const PixelPoint& handle, QArrowSide side, int32_t x) {
    // On either side x is taken as the arrow box's left edge, matching QArrowBox.
    const int32_t offset = side == QArrowSide::kRight ? x - (handle.x + kArrowNear)
                                                      : (handle.x - kArrowNear - kArrowLength) - x;
    return std::clamp(offset, 0, kQArrowOffsetMax);
}

PixelBox QArrowBox(const PixelPoint& handle, int32_t offset, QArrowSide side) {
    const int32_t left = side == QArrowSide::kRight ? handle.x + offset + kArrowNear
                                                    : handle.x - offset - kArrowNear - kArrowLength;
    return PixelBox{left, handle.y - kArrowHalfHeight, left + kArrowLength,
                    handle.y + kArrowHalfHeight};
}

PixelBox FilterMarkerBox(const PlotLayout& layout, int32_t pixelsPerDecade, FilterMarker marker,
                         uint32_t hz) {
    const int32_t x = MarkerX(layout, pixelsPerDecade, hz);
    // The top of the high-pass letter sits on the -5 dB line, and the top of the low-pass letter
    // 15 pixels above the -10 dB line.
    const int32_t y = marker == FilterMarker::kHighPass
                          ? layout.bottom - 2 * layout.rowHeight
                          : layout.bottom - layout.rowHeight - kMarkerLift;
    return PixelBox{x, y, x + kMarkerWidth, y + kMarkerHeight};
}

PixelPoint FilterReadoutOrigin(const PlotLayout& layout, int32_t pixelsPerDecade,
                               FilterMarker marker, uint32_t hz) {
    // Where the plot is too narrow for both limits, only a marker left of it takes the left one.
    int32_t x = MarkerX(layout, pixelsPerDecade, hz);
    if (x < layout.left + kReadoutInset) {
        x = layout.left + kReadoutInset;
    } else if (x > layout.right - kReadoutRightRoom) {
        x = layout.right - kReadoutRightRoom;
    }
    const int32_t y = marker == FilterMarker::kHighPass
                          ? layout.bottom - 2 * layout.rowHeight - kMarkerLift
                          : layout.bottom - layout.rowHeight;
    return PixelPoint{x, y};
}

}  // namespace korvel
