/*
 * Turns an output's measurement into per-column curve points and caches them per output, keyed by
 * every input they depend on. Samples first compares a full key built from settings, layout,
 * pixels per decade and revision. On a miss it compares a base key built the same way but with the
 * bands cleared. Only a base-key change reruns the measurement; a band edit just adds the channel
 * response to the stored measured levels.
 */
#include "core/graph/measure_curves.h"

#include "core/graph/true_response.h"

namespace korvel {

namespace {

void MeasureLevelsToPoints(const PlotLayout& layout, const std::vector<double>& db,
                           std::vector<PointD>& out) {
    // One point per column: x is layout.left plus the index, y the level's position on the gain
    // axis.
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
    // at throws std::out_of_range for an output outside 0..15.
    Entry& e = m_entries.at(static_cast<size_t>(output));
    ResponseKey(settings, layout, pixelsPerDecade, m_key);
    m_key.push_back(static_cast<double>(revision));
    if (m_key == e.key) {
        return e.samples;
    }
    // The full key is stored here, before m_key is reused as scratch for the base key below.
    e.key = m_key;
    ++m_computations;
    // The measurement and the target (and the shift) depend on the crossovers, not the bands:
    // a band edit computes only the response and the predicted result again.
    ResponseSettings crossovers = settings;
    crossovers.bands.clear();
    ResponseKey(crossovers, layout, pixelsPerDecade, m_key);
    m_key.push_back(static_cast<double>(revision));
    ColumnFrequencies(layout, pixelsPerDecade, m_hz);
    m_predicted.resize(m_hz.size());
    if (m_key != e.baseKey) {
        e.baseKey = m_key;
        e.measuredDb.resize(m_hz.size());
        m_target.resize(m_hz.size());
        e.samples.shiftDb = MeasurementShift(m, settings);
        MeasureLevels(m, e.samples.shiftDb, ChannelResponse(settings), m_hz,
                      {e.measuredDb, m_target, m_predicted});
        MeasureLevelsToPoints(layout, e.measuredDb, e.samples.measured);
        MeasureLevelsToPoints(layout, m_target, e.samples.target);
    } else {
        // The predicted level is the channel response added to the stored measured level, column
        // by column.
        ChannelResponse(settings).DbAt(m_hz, m_predicted);
        for (size_t i = 0; i < m_hz.size(); ++i)
            m_predicted[i] += e.measuredDb[i];
    }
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
