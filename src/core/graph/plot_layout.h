#pragma once
// Plot rectangle of the response graph and the mapping of frequency and gain to pixels.

#include <cstdint>

#include "core/graph/curve_types.h"

namespace korvel {

// Client rectangle of the graph in device pixels (origin (0, 0) in practice).
struct ClientRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct PlotLayout {
    int32_t left = 0;       // x of the 20 Hz line
    int32_t top = 0;        // y of the +15 dB line
    int32_t right = 0;      // x of the 20 kHz line
    int32_t bottom = 0;     // y of the -15 dB line
    int32_t rowHeight = 0;  // pixels per 5 dB
    int32_t zeroDbY = 0;    // y of the 0 dB line
};

bool operator==(const PlotLayout& a, const PlotLayout& b);

// Horizontal pixels per decade for the screen's logical DPI, times the horizontal scale.
int32_t ComputePixelsPerDecade(int dpi, float hScale);

// Index 0..4 of the DPI band (below 110, 110-131, 132-157, 158-187, 188 and above).
int DpiBand(int dpi);

PlotLayout ComputeLayout(const ClientRect& client, int32_t pixelsPerDecade);

int32_t FreqToX(const PlotLayout& layout, int32_t pixelsPerDecade, uint32_t hz);
uint32_t XToFreq(const PlotLayout& layout, int32_t pixelsPerDecade, int32_t x);
int32_t GainToY(const PlotLayout& layout, double gainDb);
double YToGain(const PlotLayout& layout, int32_t y);

// Left edge of a filter marker ("H" or "L"): five pixels left of the corner frequency's x.
int32_t MarkerX(const PlotLayout& layout, int32_t pixelsPerDecade, uint32_t hz);

// A box in client pixels: the left and top edges are inside, the right and bottom edges
// outside. The same box places what is drawn and decides what the pointer hits.
struct PixelBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Contains(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    int32_t CentreY() const { return (top + bottom) / 2; }
};

// The filter markers: high-pass "H" and low-pass "L". kNone is also "no filter selected".
enum class FilterMarker { kNone = -1, kHighPass = 0, kLowPass = 1 };
// The Q arrows either side of the selected band's handle.
enum class QArrowSide { kNone = 0, kLeft = -1, kRight = 1 };

// The box around a band's handle (its control point 3) that the pointer grabs.
PixelBox BandHandleBox(const PixelPoint& handle);

// Pixels between a band's handle and its Q arrows for the band's Q: the arrows close in as the
// Q rises (99 - trunc(10 q), so -1 at Q 10.0).
inline constexpr int32_t kQArrowOffsetMax = 99;
int32_t QArrowOffset(double q);
// The Q a dragged arrow sets at offset 0..99: 10 - offset / 10.
double QForArrowOffset(int32_t offset);
// The offset a dragged arrow takes with the pointer at x, held to 0..99.
int32_t QArrowOffsetAt(const PixelPoint& handle, QArrowSide side, int32_t x);
// Where a Q arrow is drawn and hit, offset pixels beyond the handle on its side.
PixelBox QArrowBox(const PixelPoint& handle, int32_t offset, QArrowSide side);

// Where a filter marker's letter is drawn and hit, for its corner frequency.
PixelBox FilterMarkerBox(const PlotLayout& layout, int32_t pixelsPerDecade, FilterMarker marker,
                         uint32_t hz);
// Top-left corner of the "F:..." readout of a hovered marker: beside the letter, held inside
// the plot.
PixelPoint FilterReadoutOrigin(const PlotLayout& layout, int32_t pixelsPerDecade,
                               FilterMarker marker, uint32_t hz);

}  // namespace korvel
