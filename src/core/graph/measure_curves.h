#pragma once
// The measurement overlay of the graph: for each output whose measurement is shown, the shifted
// measurement, the target and the predicted result (measure_session.h says how they are placed
// on the axis), sampled once per pixel column on the graph's axes. Samples are kept per output
// and computed again only when that output's session, its settings or the plot geometry change,
// so a repaint costs only the strokes.

#include <array>
#include <cstdint>
#include <vector>

#include "core/graph/cardinal_spline.h"
#include "core/graph/plot_layout.h"
#include "core/graph/stroke_raster.h"
#include "core/measure/measure_session.h"

namespace korvel {

struct MeasureSamples {
    std::vector<PointD> measured;   // drawn thin
    std::vector<PointD> target;     // drawn dashed
    std::vector<PointD> predicted;  // drawn bold
    double shiftDb = 0.0;           // the level shift the measurement was moved by
};

class MeasureCurveCache {
  public:
    static constexpr int kOutputs = 16;

    // The samples of output's session for these settings on this plot. revision names the
    // session's state: the caller changes it whenever the measurement, target or range change.
    const MeasureSamples& Samples(int output, const OutputMeasurement& m, int revision,
                                  const ResponseSettings& settings, const PlotLayout& layout,
                                  int32_t pixelsPerDecade);

    // How many times samples were computed (not taken from the cache) so far.
    int Computations() const { return m_computations; }

  private:
    struct Entry {
        std::vector<double> key;      // everything the samples depend on
        std::vector<double> baseKey;  // all but the bands: what the measurement's depend on
        std::vector<double> measuredDb;
        MeasureSamples samples;
    };
    std::array<Entry, kOutputs> m_entries;
    std::vector<double> m_key;
    std::vector<double> m_hz;
    std::vector<double> m_target, m_predicted;
    int m_computations = 0;
};

// Strokes the samples solid, leaving out what lies above the +15 dB or below the -15 dB line.
void StrokeInPlot(StrokeRasterizer& raster, const std::vector<PointD>& samples,
                  const PlotLayout& layout, double penWidth, uint32_t opaqueRgb);

}  // namespace korvel
