/*
 * Computes the true response overlay and draws it. Samples turns an output's settings into one
 * point per plot column: ColumnFrequencies gives each column's frequency, ChannelResponse gives
 * the dB there, and LevelY turns dB into y. The points are kept per output under the key that
 * ResponseKey builds, and are computed again only when that key changes. StrokeTrueResponse and
 * FillTrueResponse draw such points dashed, each clipping to the band that runs from layout.bottom
 * up six row heights.
 */
#include "core/graph/true_response.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace korvel {

namespace {

constexpr double kLowestHz = 20.0;

}  // namespace

void ColumnFrequencies(const PlotLayout& layout, int32_t pixelsPerDecade, std::vector<double>& hz) {
    const int columns = std::max(0, layout.right - layout.left + 1);
    hz.resize(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        // Column i lies i/pixelsPerDecade decades above 20 Hz: with 100 pixels per decade, column
        // 100 is 200 Hz and column 300 is 20000 Hz.
        hz[i] = kLowestHz * std::pow(10.0, static_cast<double>(i) / pixelsPerDecade);
    }
}

double LevelY(const PlotLayout& layout, double db) {
    // Each row height spans 5 dB, and higher levels lie higher up (smaller y): with zeroDbY 300
    // and rowHeight 40, +10 dB gives 300 - 80 = 220.
    return layout.zeroDbY - layout.rowHeight * db / 5.0;
}

void ResponseKey(const ResponseSettings& s, const PlotLayout& l, int32_t ppd,
                 std::vector<double>& key) {
    // The key is a flat list: three numbers per band, three per crossover (high-pass, then
    // low-pass), then five for the layout. A different band count gives a different length, so
    // such keys never compare equal.
    key.clear();
    for (const PeakBand& b : s.bands) {
        key.insert(key.end(), {b.freqHz, b.gainDb, b.q});
    }
    for (const CrossoverSetting* c : {&s.highPass, &s.lowPass}) {
        key.insert(key.end(),
                   {static_cast<double>(c->family), static_cast<double>(c->order), c->cornerHz});
    }
    key.insert(key.end(), {static_cast<double>(l.left), static_cast<double>(l.right),
                           static_cast<double>(l.zeroDbY), static_cast<double>(l.rowHeight),
                           static_cast<double>(ppd)});
}

const std::vector<PointD>& TrueResponseCache::Samples(int output, const ResponseSettings& settings,
                                                      const PlotLayout& layout,
                                                      int32_t pixelsPerDecade) {
    Entry& e = m_entries.at(static_cast<size_t>(output));
    // An entry's key starts empty and never equals the fresh key, which holds at least eleven
    // numbers, so an output's first call always computes.
    ResponseKey(settings, layout, pixelsPerDecade, m_key);
    if (m_key == e.key) {
        return e.points;
    }
    e.key = m_key;
    ++m_computations;
    ColumnFrequencies(layout, pixelsPerDecade, m_hz);
    const size_t columns = m_hz.size();
    m_db.resize(columns);
    ChannelResponse(settings).DbAt(m_hz, m_db);
    e.points.resize(columns);
    for (size_t i = 0; i < columns; ++i) {
        e.points[i] =
            PointD{static_cast<double>(layout.left + static_cast<int>(i)), LevelY(layout, m_db[i])};
    }
    return e.points;
}

void StrokeTrueResponse(StrokeRasterizer& raster, const std::vector<PointD>& samples,
                        const PlotLayout& layout, double penWidth, int dash, uint32_t opaqueRgb) {
    const double top = layout.bottom - 6.0 * layout.rowHeight;
    const double bottom = layout.bottom;
    const int period = 2 * std::max(1, dash);
    size_t i = 0;
    while (i < samples.size()) {
        // A dash starts at every period-th column and lasts dash columns, split where the curve
        // leaves the plot.
        const size_t start = i;
        // dash + 1 samples span dash columns: with dash 4 a run covers samples 0..4, and the next
        // run starts at sample 8.
        size_t end = std::min(samples.size(), start + static_cast<size_t>(dash) + 1);
        size_t from = start;
        // k == end is a sentinel that closes the last run. Each sample outside the band also
        // closes a run, and a run is stroked only when it holds two or more samples.
        for (size_t k = start; k <= end; ++k) {
            const bool inside = k < end && samples[k].y >= top && samples[k].y <= bottom;
            if (!inside) {
                if (k - from >= 2) {
                    raster.StrokePolyline(std::span(samples.data() + from, k - from), penWidth,
                                          opaqueRgb);
                }
                from = k + 1;
            }
        }
        i = start + static_cast<size_t>(period);
    }
}

void FillTrueResponse(const PixelTarget& target, const std::vector<PointD>& samples,
                      const PlotLayout& layout, int halfWidth, int dash, uint32_t opaqueRgb) {
    const double top = layout.bottom - 6.0 * layout.rowHeight;
    const double bottom = layout.bottom;
    const int period = 2 * std::max(1, dash);
    const uint32_t pixel = 0xFF000000u | opaqueRgb;
    for (size_t i = 1; i < samples.size(); ++i) {
        // A segment that ends at sample i is drawn when i % period < dash: with dash 3 that is i =
        // 1, 2, 6, 7, 8, 12 and so on.
        if (static_cast<int>(i % static_cast<size_t>(period)) >= dash) {
            continue;
        }
        const double y0 = samples[i - 1].y;
        const double y1 = samples[i].y;
        // A segment is skipped only when both ends lie outside on the same side; a segment
        // crossing the band is drawn over its inside part.
        if ((y0 < top && y1 < top) || (y0 > bottom && y1 > bottom)) {
            continue;
        }
        const int x = static_cast<int>(std::lround(samples[i].x));
        if (x < 0 || x >= target.width) {
            continue;
        }
        // The span is clamped to the band first, then widened by halfWidth each way, then clamped
        // to the image's rows; pixels are overwritten, not blended.
        const double lo = std::max(top, std::min(y0, y1));
        const double hi = std::min(bottom, std::max(y0, y1));
        const int from = std::max(0, static_cast<int>(std::lround(lo)) - halfWidth);
        const int to = std::min(target.height - 1, static_cast<int>(std::lround(hi)) + halfWidth);
        for (int y = from; y <= to; ++y) {
            target.pixels[static_cast<size_t>(y) * target.stride + x] = pixel;
        }
    }
}

}  // namespace korvel
