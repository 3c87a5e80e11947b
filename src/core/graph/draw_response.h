#pragma once
// Synthesis of one channel's response curve from its control points.

#include <cstdint>

#include "core/graph/cbezier.h"
#include "core/graph/plot_layout.h"
#include "core/graph/response_sink.h"

namespace korvel {

inline constexpr uint32_t kHighPassOffFlag = 1u << 0;
inline constexpr uint32_t kLowPassOffFlag = 1u << 1;

inline constexpr int kBandPolygonPoints = 2 * kSamplesPerSegment;    // 78
inline constexpr int kFilterPolygonPoints = kSamplesPerSegment + 2;  // 41

// Samples every band and filter segment, sums them column by column over the plot, and emits
// the visible runs of the sum and the highlight polygon of selectedBand (-1 or 0..30) or
// selectedFilter (-1, 0 high-pass, 1 low-pass). filterFlags bit 0 / bit 1 leave out the
// high-pass / low-pass.
void DrawResponse(const CBezier& curve, const PlotLayout& layout, int selectedBand,
                  int selectedFilter, uint32_t filterFlags, ResponseSink& sink);

}  // namespace korvel
