#include "core/graph/measure_curves.h"

#include "core/graph/true_response.h"

namespace korvel {

namespace {

void MeasureLevelsToPoints(const PlotLayout& layout, const std::vector<double>& db,
                           std::vector<PointD>& out) {
    out.resize(db.size());
    for (size_t i = 0; i < db.size(); ++i) {
        out[i] =
            PointD{static_cast<double>(layout.left + static_cast<int>(i)), LevelY(layout, db[i])};
    }
}

}  // namespace

const MeasureSamples& MeasureCurveCache::Samples(int output, const OutputMeasurement& m,
                                                 int revision, const ResponseSettings& settings,
                                                 const PlotLayout& layout,
                                                 int32_t pixelsPerDecade) {
    Entry& e = m_entries.at(static_cast<size_t>(output));
    ResponseKey(settings, layout, pixelsPerDecade, m_key);
    m_key.push_back(static_cast<double>(revision));
    if (m_key == e.key) {
        return e.samples;
    }
    e.key = m_key;
    ++m_computations;
    ColumnFrequencies(layout, pixelsPerDecade, m_hz);
    m_measured.resize(m_hz.size());
    m_target.resize(m_hz.size());
    m_predicted.resize(m_hz.size());
    e.samples.shiftDb = MeasurementShift(m, settings);
    MeasureLevels(m, e.samples.shiftDb, ChannelResponse(settings), m_hz,
                  {m_measured, m_target, m_predicted});
    MeasureLevelsToPoints(layout, m_measured, e.samples.measured);
    MeasureLevelsToPoints(layout, m_target, e.samples.target);
    MeasureLevelsToPoints(layout, m_predicted, e.samples.predicted);
    return e.samples;
}

void StrokeInPlot(StrokeRasterizer& raster, const std::vector<PointD>& samples,
                  const PlotLayout& layout, double penWidth, uint32_t opaqueRgb) {
    // One dash as long as the curve: only the plot's edges split it.
    StrokeTrueResponse(raster, samples, layout, penWidth, static_cast<int>(samples.size()),
                       opaqueRgb);
}

}  // namespace korvel
