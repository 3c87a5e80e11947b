#pragma once
// The true response overlay of the graph: the magnitude response the settings really give
// (core/response), sampled once per pixel column on the graph's axes and stroked dashed over
// the stylised curves. Samples are kept per output and computed again only when that output's
// settings or the plot geometry change, so a repaint costs only the strokes.

#include <array>
#include <cstdint>
#include <vector>

#include "core/graph/cardinal_spline.h"
#include "core/graph/plot_layout.h"
#include "core/graph/stroke_raster.h"
#include "core/response/channel_response.h"

namespace korvel {

enum class TrueResponseMode {
    kOff,           // the graph's own look: stylised curves only
    kCurrent,       // the current output's true response
    kWithOverlays,  // also the outputs whose curves are overlaid
};

// The frequency of every pixel column of the plot, from 20 Hz at its left edge to its right edge.
void ColumnFrequencies(const PlotLayout& layout, int32_t pixelsPerDecade, std::vector<double>& hz);
// The y of a level in dB on the plot (not rounded).
double LevelY(const PlotLayout& layout, double db);
// The settings and the plot geometry as numbers: samples computed for one key stay valid while
// the key stays the same.
void ResponseKey(const ResponseSettings& settings, const PlotLayout& layout,
                 int32_t pixelsPerDecade, std::vector<double>& key);

class TrueResponseCache {
  public:
    static constexpr int kOutputs = 16;

    // The samples (x, y in pixels) of output's response for these settings on this plot, from
    // the cache when neither changed since the last call for that output.
    const std::vector<PointD>& Samples(int output, const ResponseSettings& settings,
                                       const PlotLayout& layout, int32_t pixelsPerDecade);

    // How many times samples were computed (not taken from the cache) so far.
    int Computations() const { return m_computations; }

  private:
    struct Entry {
        std::vector<double> key;
        std::vector<PointD> points;
    };
    std::array<Entry, kOutputs> m_entries;
    std::vector<double> m_key;
    std::vector<double> m_hz;
    std::vector<double> m_db;
    int m_computations = 0;
};

// Strokes the samples dashed (dash pixels drawn, then as many left out), leaving out what lies
// above the +15 dB or below the -15 dB line.
void StrokeTrueResponse(StrokeRasterizer& raster, const std::vector<PointD>& samples,
                        const PlotLayout& layout, double penWidth, int dash, uint32_t opaqueRgb);

// A cheaper dashed line for the overlaid outputs: each column of a dash is filled opaque from
// the previous sample's y to its own, widened by halfWidth pixels up and down, without
// anti-aliasing; clipped to the plot between +15 and -15 dB and to the image.
struct PixelTarget {
    uint32_t* pixels = nullptr;  // premultiplied 0xAARRGGBB
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
};
void FillTrueResponse(const PixelTarget& target, const std::vector<PointD>& samples,
                      const PlotLayout& layout, int halfWidth, int dash, uint32_t opaqueRgb);

}  // namespace korvel
