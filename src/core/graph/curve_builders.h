#pragma once
// Builders of the control points of equaliser bands and crossover filters.

#include <cstdint>

#include "core/graph/cbezier.h"
#include "core/graph/plot_layout.h"

namespace korvel {

// Crossover filter settings as the graph draws them.
struct FilterSettings {
    uint32_t freq = 20;         // corner frequency in Hz
    int32_t slopeDbPerOct = 0;  // 6, 12, ..., 48; anything else draws a flat line
    int32_t family = 0;         // 0 Butterworth, 1 Bessel, 2 Linkwitz-Riley
};

inline constexpr uint32_t kMinGraphFreq = 20;
inline constexpr uint32_t kMaxGraphFreq = 20000;

// Fills P0..P6 of band bandIndex (0..30; other indexes are ignored).
void BuildBandPoints(CBezier& curve, int bandIndex, const PlotLayout& layout,
                     int32_t pixelsPerDecade, uint32_t freq, double gainDb, double q);

// Fills the high-pass and low-pass points. A filter whose frequency lies outside 20..20000 Hz
// keeps its previous points.
void BuildFilterPoints(CBezier& curve, const PlotLayout& layout, int32_t pixelsPerDecade,
                       const FilterSettings& hpf, const FilterSettings& lpf);

// Recomputes the x of P0, P1, P2, P4, P5 and P6 of a band around its current P3.x for a new Q;
// every y stays.
void RebuildBandX(CBezier& curve, int bandIndex, double q);

}  // namespace korvel
