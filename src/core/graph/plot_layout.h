#pragma once
// Plot rectangle of the response graph and the mapping of frequency and gain to pixels.

#include <cstdint>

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

}  // namespace korvel
