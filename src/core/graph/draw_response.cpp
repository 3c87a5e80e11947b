#include "core/graph/draw_response.h"

#include <algorithm>
#include <vector>

#include "core/graph/cubic_sampling.h"
#include "core/graph/pixel_math.h"

namespace korvel {

namespace {

constexpr int kLast = kSamplesPerSegment - 1;

// Column sums of one call: y of column left + j at y[j].
struct Columns {
    const PlotLayout& layout;
    std::vector<float> y;
};

// Adds one sampled segment to the columns it covers. A band's second segment starts one column
// right of its first sample, which the first segment has already counted.
//
// The value of column x comes from the first sample (from the segment's first relevant one)
// whose truncated x reaches x: that sample itself when it lies exactly on the column, otherwise
// the straight line from its predecessor. As the columns grow that sample index never goes back,
// so one forward walk over the samples serves the whole range, a stretch of columns at a time.
void AddSegment(const SegmentSamples& s, bool continuesBand, Columns& cols) {
    const PlotLayout& l = cols.layout;
    const float zero = static_cast<float>(l.zeroDbY);
    bool flat = true;
    for (const CurvePoint& p : s) {
        flat = flat && p.y == zero;
    }
    if (flat) {
        return;  // every contribution would be exactly 0
    }
    int32_t xi[kSamplesPerSegment];
    for (int i = 0; i < kSamplesPerSegment; ++i) {
        xi[i] = TruncToPixel(s[i].x);
    }
    const float leftF = static_cast<float>(l.left);
    const float rightF = static_cast<float>(l.right);

    int first = 0;
    int32_t startX = 0;
    if (!continuesBand) {
        while (first < kSamplesPerSegment && s[first].x < leftF) {
            ++first;
        }
        if (first == kSamplesPerSegment) {
            return;
        }
        startX = first > 0 ? l.left : xi[0];
    } else {
        first = 1;
        while (first < kSamplesPerSegment && (xi[first] <= xi[0] || s[first].x < leftF)) {
            ++first;
        }
        if (first == kSamplesPerSegment) {
            return;
        }
        startX = std::max(xi[0] + 1, l.left);
    }
    int lastIn = kLast;
    while (lastIn >= 0 && s[lastIn].x > rightF) {
        --lastIn;
    }
    if (lastIn < 0) {
        return;
    }
    const int32_t endX = lastIn < kLast ? l.right : xi[kLast];

    float* column = cols.y.data() - l.left;
    int k = first;
    int32_t x = startX;
    while (x <= endX) {
        while (k < kSamplesPerSegment && xi[k] < x) {
            ++k;
        }
        if (k == kSamplesPerSegment) {
            break;  // no later column finds a sample either
        }
        if (xi[k] == x) {
            column[x] += s[k].y - zero;
            ++x;
            continue;
        }
        // Every column before sample k's own takes the line from sample k - 1 to sample k.
        const int32_t stop = std::min(xi[k] - 1, endX);
        const int32_t xp = xi[k - 1];
        const float y0 = s[k - 1].y;
        const float rise = y0 - s[k].y;
        const float span = static_cast<float>(xi[k] - xp);
        for (; x <= stop; ++x) {
            column[x] += (y0 - static_cast<float>(x - xp) * rise / span) - zero;
        }
    }
}

// Pushes columns [from, to] below the plot: the stop band of a filter.
void AddStopBand(Columns& cols, int64_t from, int64_t to) {
    const int64_t n = static_cast<int64_t>(cols.y.size());
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, n - 1);
    const double drop = static_cast<double>(cols.layout.bottom - cols.layout.zeroDbY) + 0.01;
    for (int64_t j = from; j <= to; ++j) {
        cols.y[j] = static_cast<float>(static_cast<double>(cols.y[j]) + drop);
    }
}

void CopyBandSegment(const SegmentSamples& s, const PlotLayout& l, CurvePoint* out) {
    const float leftF = static_cast<float>(l.left);
    const float rightF = static_cast<float>(l.right);
    for (int i = 0; i < kSamplesPerSegment; ++i) {
        out[i] = CurvePoint{std::clamp(s[i].x, leftF, rightF), s[i].y};
    }
}

void CopyFilterSegment(const SegmentSamples& s, const PlotLayout& l, bool highPass,
                       CurvePoint* out) {
    const float leftF = static_cast<float>(l.left);
    const float rightF = static_cast<float>(l.right);
    const float topF = static_cast<float>(l.top);
    const float bottomF = static_cast<float>(l.bottom);
    for (int i = 0; i < kSamplesPerSegment; ++i) {
        out[i] = CurvePoint{std::clamp(s[i].x, leftF, rightF), std::clamp(s[i].y, topF, bottomF)};
    }
    const float zero = static_cast<float>(l.zeroDbY);
    if (highPass) {
        out[kSamplesPerSegment] = CurvePoint{leftF, zero};
        out[kSamplesPerSegment + 1] = CurvePoint{leftF, bottomF};
    } else {
        out[kSamplesPerSegment] = CurvePoint{rightF, bottomF};
        out[kSamplesPerSegment + 1] = CurvePoint{rightF, zero};
    }
}

// Walks the column sums and emits every stretch that lies inside [top, bottom]. A stretch that
// comes in from outside starts on the edge it crossed; one that leaves ends clamped on it.
void EmitRuns(Columns& cols, ResponseSink& sink) {
    const PlotLayout& l = cols.layout;
    const float topF = static_cast<float>(l.top);
    const float bottomF = static_cast<float>(l.bottom);
    const int n = static_cast<int>(cols.y.size());
    std::vector<CurvePoint> run;
    run.reserve(static_cast<size_t>(n));
    auto emit = [&](int from, int to) {
        run.clear();
        for (int j = from; j <= to; ++j) {
            run.push_back(CurvePoint{static_cast<float>(l.left + j), cols.y[j]});
        }
        sink.OnRun(run);
    };
    bool open = false;
    int start = 0;
    for (int j = 0; j < n; ++j) {
        float& y = cols.y[j];
        if (!open) {
            if (y >= topF && y <= bottomF) {
                open = true;
                start = j;
                if (j > 0) {
                    if (cols.y[j - 1] > bottomF) {
                        y = bottomF;
                    } else if (cols.y[j - 1] < topF) {
                        y = topF;
                    }
                }
                if (j == n - 1) {
                    emit(start, j);
                }
            }
        } else if (y >= bottomF || y <= topF || j == n - 1) {
            y = std::clamp(y, topF, bottomF);
            emit(start, j);
            open = false;
        }
    }
}

}  // namespace

void DrawResponse(const CBezier& curve, const PlotLayout& layout, int selectedBand,
                  int selectedFilter, uint32_t filterFlags, ResponseSink& sink) {
    const int64_t columnCount = static_cast<int64_t>(layout.right) - layout.left + 1;
    if (columnCount <= 0) {
        return;
    }
    Columns cols{layout, std::vector<float>(static_cast<size_t>(columnCount),
                                            static_cast<float>(layout.zeroDbY))};
    CurvePoint polygon[kBandPolygonPoints] = {};
    bool polygonFilled = false;
    SegmentSamples s;

    for (int b = 0; b < kCurveBandCount; ++b) {
        const auto& p = curve.bandPoints[b];
        for (int seg = 0; seg < 2; ++seg) {
            SampleSegment(&p[3 * seg], s);
            AddSegment(s, seg == 1, cols);
            if (b == selectedBand) {
                CopyBandSegment(s, layout, &polygon[seg * kSamplesPerSegment]);
                polygonFilled = true;
            }
        }
    }
    if ((filterFlags & kHighPassOffFlag) == 0) {
        SampleSegment(curve.hpfPoints.data(), s);
        AddSegment(s, false, cols);
        if (s[0].x > static_cast<float>(layout.left)) {
            const int32_t n = TruncToPixel(s[0].x - static_cast<float>(layout.left));
            AddStopBand(cols, 0, static_cast<int64_t>(n) - 1);
        }
        if (selectedFilter == 0) {
            CopyFilterSegment(s, layout, true, polygon);
            polygonFilled = true;
        }
    }
    if ((filterFlags & kLowPassOffFlag) == 0) {
        SampleSegment(curve.lpfPoints.data(), s);
        AddSegment(s, false, cols);
        const int32_t m = TruncToPixel(s[kLast].x - static_cast<float>(layout.left));
        AddStopBand(cols, std::min<int64_t>(m, columnCount - 1) + 1, columnCount - 1);
        if (selectedFilter == 1) {
            CopyFilterSegment(s, layout, false, polygon);
            polygonFilled = true;
        }
    }

    EmitRuns(cols, sink);

    if (polygonFilled) {
        const bool band = selectedBand >= 0 && selectedBand < kCurveBandCount;
        sink.OnPolygon(
            std::span<const CurvePoint>(polygon, band ? kBandPolygonPoints : kFilterPolygonPoints));
    }
}

}  // namespace korvel
