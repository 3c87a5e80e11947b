/*
 * Draws the response curve the direct, slow way as a reference. It seeds one accumulator entry per
 * plot column on the 0 dB line. Each band's two cubic segments and each enabled filter's one
 * segment are sampled at 39 points, and their offsets from the zero line are added column by
 * column, interpolating between samples. Filters then push the columns beyond their end points
 * below the bottom. A final pass splits the columns into runs clipped at the top and bottom lines,
 * and the selected band's or filter's samples become the highlight polygon, all returned in a
 * Result.
 */
#include "response_oracle.h"

#include <algorithm>
#include <cmath>

namespace korvel::oracle {

namespace {

struct Sample {
    float x;
    float y;
};

// Truncates toward zero. NaN gives 0, and the clamp keeps the cast within int range.
int Trunc(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

void Sample39(const PixelPoint* p, Sample* out) {
    int n = 0;
    // The step is 1/38, so t goes 0, 1/38, ... up to about 1, and the 1.01 bound yields 39
    // samples; out must hold 39.
    for (double t = 0.0; t < 1.01; t += 0.02631578947368421) {
        const double s = 1.0 - t;
        // This is the Bernstein form of the cubic Bezier in nested order: s^3 p0 + 3 t s^2 p1 + 3
        // t^2 s p2 + t^3 p3.
        const double x =
            ((p[0].x * s + p[1].x * 3.0 * t) * s + p[2].x * 3.0 * t * t) * s + p[3].x * t * t * t;
        const double y =
            ((p[0].y * s + p[1].y * 3.0 * t) * s + p[2].y * 3.0 * t * t) * s + p[3].y * t * t * t;
        out[n++] = Sample{static_cast<float>(x), static_cast<float>(y)};
    }
}

// Adds one segment to the accumulator column by column.
void Accumulate(const Sample* s, bool secondOfBand, const PlotLayout& l, std::vector<Sample>& acc) {
    int first = -1;
    int startX = 0;
    // A filter segment or a band's first segment starts at the left edge if earlier samples lie
    // left of the plot; otherwise it starts at its first sample's column.
    if (!secondOfBand) {
        for (int i = 0; i < 39; ++i) {
            if (s[i].x >= l.left) {
                first = i;
                break;
            }
        }
        if (first < 0) {
            return;
        }
        startX = first > 0 ? l.left : Trunc(s[0].x);
    } else {
        // A band's second segment begins where the first ended, so it starts one column later to
        // avoid adding that column twice. Requiring Trunc(x) > x0 keeps first at 1 or more, so s[i
        // - 1] exists below.
        const int x0 = Trunc(s[0].x);
        for (int i = 0; i < 39; ++i) {
            if (Trunc(s[i].x) > x0 && s[i].x >= l.left) {
                first = i;
                break;
            }
        }
        if (first < 0) {
            return;
        }
        startX = std::max(x0 + 1, l.left);
    }
    int last = -1;
    for (int i = 38; i >= 0; --i) {
        if (s[i].x <= l.right) {
            last = i;
            break;
        }
    }
    if (last < 0) {
        return;
    }
    // If later samples run past the plot, the sum goes up to the right edge; otherwise it stops at
    // the last sample's column.
    const int endX = last < 38 ? l.right : Trunc(s[38].x);
    for (int x = startX; x <= endX; ++x) {
        if (x < l.left || x > l.right) {
            continue;
        }
        bool found = false;
        float y = 0.0f;
        // The first sample reaching column x is used. An exact column takes its y; a later one
        // interpolates from the previous sample, so columns 100 (y 90) and 104 (y 94) give y 92 at
        // column 102.
        for (int i = first; i < 39; ++i) {
            const int xi = Trunc(s[i].x);
            if (xi == x) {
                y = s[i].y;
                found = true;
                break;
            }
            if (xi > x) {
                const int xp = Trunc(s[i - 1].x);
                y = s[i - 1].y - static_cast<float>(x - xp) * (s[i - 1].y - s[i].y) /
                                     static_cast<float>(xi - xp);
                found = true;
                break;
            }
        }
        if (found) {
            // Only the offset from the zero line is added, so flat segments contribute nothing and
            // overlapping bands sum.
            acc[x - l.left].y += y - static_cast<float>(l.zeroDbY);
        }
    }
}

// Adds the plot's lower half plus 0.01: at 96 DPI a 0 dB column goes to 191.01, just below the
// bottom, so it leaves the runs unless a boost lifts it back. Indices are held to the array.
void StopBand(std::vector<Sample>& acc, int from, int to, const PlotLayout& l) {
    for (int j = std::max(from, 0); j <= to && j < static_cast<int>(acc.size()); ++j) {
        acc[j].y = static_cast<float>(static_cast<double>(acc[j].y) +
                                      (static_cast<double>(l.bottom - l.zeroDbY) + 0.01));
    }
}

}  // namespace

Result DrawResponse(const CBezier& curve, const PlotLayout& l, int selectedBand, int selectedFilter,
                    uint32_t filterFlags) {
    Result result;
    const int n = l.right - l.left + 1;
    std::vector<Sample> acc(n);
    for (int j = 0; j < n; ++j) {
        acc[j] = Sample{static_cast<float>(l.left + j), static_cast<float>(l.zeroDbY)};
    }
    Sample poly[78] = {};
    Sample s[39];
    const float left = static_cast<float>(l.left);
    const float right = static_cast<float>(l.right);
    const float top = static_cast<float>(l.top);
    const float bottom = static_cast<float>(l.bottom);

    for (int b = 0; b < 31; ++b) {
        // Four points make a segment; the next segment starts three points later.
        for (int start = 0, seg = 0; start + 4 <= 7; start += 3, ++seg) {
            Sample39(&curve.bandPoints[b][start], s);
            Accumulate(s, seg == 1, l, acc);
            if (b == selectedBand) {
                for (int i = 0; i < 39; ++i) {
                    // A band highlight is clamped to the plot in x only, and each segment fills
                    // its own 39 slots.
                    poly[seg * 39 + i] = Sample{std::clamp(s[i].x, left, right), s[i].y};
                }
                result.hasPolygon = true;
            }
        }
    }
    for (int f = 0; f < 2; ++f) {
        // Bit 0 takes out the high-pass and bit 1 the low-pass.
        if (filterFlags & (1u << f)) {
            continue;
        }
        Sample39(f == 0 ? curve.hpfPoints.data() : curve.lpfPoints.data(), s);
        Accumulate(s, false, l, acc);
        if (f == 0) {
            // Columns strictly left of the high-pass's first point are pushed down; with that
            // point at x 198 and left at 30, that means indices 0..167.
            if (s[0].x > l.left) {
                StopBand(acc, 0, Trunc(s[0].x - left) - 1, l);
            }
        } else {
            // If the last sample lies past the right edge, the start index becomes n and nothing
            // is pushed. A never-built low-pass at x 0 gives m = -30, which pushes every column.
            const int m = Trunc(s[38].x - left);
            StopBand(acc, std::min(m, n - 1) + 1, n - 1, l);
        }
        if (selectedFilter == f) {
            for (int i = 0; i < 39; ++i) {
                // A filter highlight is clamped in both axes and closed against its own side's
                // edge through the zero line and the bottom.
                poly[i] = Sample{std::clamp(s[i].x, left, right), std::clamp(s[i].y, top, bottom)};
            }
            if (f == 0) {
                poly[39] = Sample{left, static_cast<float>(l.zeroDbY)};
                poly[40] = Sample{left, bottom};
            } else {
                poly[39] = Sample{right, bottom};
                poly[40] = Sample{right, static_cast<float>(l.zeroDbY)};
            }
            result.hasPolygon = true;
        }
    }

    int runStart = -1;
    auto emit = [&](int from, int to) {
        std::vector<CurvePoint> run;
        for (int j = from; j <= to; ++j) {
            run.push_back(CurvePoint{acc[j].x, acc[j].y});
        }
        result.runs.push_back(std::move(run));
    };
    for (int j = 0; j < n; ++j) {
        // A run starts on an in-range column. If its left neighbour was past an edge, the start is
        // snapped onto that edge so the curve meets the border.
        if (runStart < 0) {
            if (acc[j].y >= top && acc[j].y <= bottom) {
                runStart = j;
                if (j > 0 && acc[j - 1].y > bottom) {
                    acc[j].y = bottom;
                } else if (j > 0 && acc[j - 1].y < top) {
                    acc[j].y = top;
                }
                if (j == n - 1) {
                    emit(j, j);
                }
            }
        } else if (acc[j].y >= bottom || acc[j].y <= top || j == n - 1) {
            acc[j].y = std::clamp(acc[j].y, top, bottom);
            emit(runStart, j);
            runStart = -1;
        }
    }

    if (result.hasPolygon) {
        // A band highlight holds both 39-sample segments, and a filter highlight holds its 39
        // samples plus two corners.
        const int count = (selectedBand >= 0 && selectedBand < 31) ? 78 : 41;
        for (int i = 0; i < count; ++i) {
            result.polygon.push_back(CurvePoint{poly[i].x, poly[i].y});
        }
    }
    return result;
}

}  // namespace korvel::oracle
