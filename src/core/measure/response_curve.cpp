/*
 * Gives a response's level at any frequency by interpolating on a log-frequency axis, and builds
 * the log-spaced frequency grid. LevelAt's binary search needs the points sorted by increasing
 * frequency.
 */
#include "core/measure/response_curve.h"

#include <algorithm>
#include <cmath>

namespace korvel {

double LevelAt(const MeasuredResponse& response, double hz) {
    const std::vector<ResponsePoint>& p = response.points;
    if (p.empty())
        return 0.0;
    if (hz <= p.front().hz)
        return p.front().db;
    if (hz >= p.back().hz)
        return p.back().db;
    // The two end checks above ensure upper_bound lands neither on the first point nor past the
    // end, so above - 1 is a valid lower neighbour. When hz equals a point's frequency, that point
    // becomes lo and t is 0.
    const auto above = std::upper_bound(p.begin(), p.end(), hz,
                                        [](double f, const ResponsePoint& q) { return f < q.hz; });
    const ResponsePoint& hi = *above;
    const ResponsePoint& lo = *(above - 1);
    // The fraction is taken in log frequency. With lo at 100 Hz, hi at 400 Hz and hz at 200 Hz, t
    // = log 2 / log 4 = 0.5, halfway in dB.
    const double t = std::log(hz / lo.hz) / std::log(hi.hz / lo.hz);
    return lo.db + t * (hi.db - lo.db);
}

std::vector<double> LogGrid(double loHz, double hiHz, int pointsPerOctave) {
    if (!(loHz > 0.0) || !(hiHz >= loHz) || !std::isfinite(hiHz) || pointsPerOctave < 1)
        return {};
    const double octaves = std::log2(hiHz / loHz);
    // The 1e-9 stops float error from adding a step on an exact octave count. For 100 to 800 Hz at
    // 48 per octave this gives 144 steps, not 145.
    const int steps = static_cast<int>(std::ceil(octaves * pointsPerOctave - 1e-9));
    std::vector<double> grid;
    grid.reserve(static_cast<std::size_t>(steps) + 1);
    grid.push_back(loHz);
    for (int i = 1; i < steps; ++i)
        grid.push_back(loHz * std::exp2(octaves * i / steps));
    // hiHz is pushed as given rather than computed, so the last point does not drift. When loHz ==
    // hiHz, steps is 0 and the grid holds loHz alone.
    if (steps > 0)
        grid.push_back(hiHz);
    return grid;
}

}  // namespace korvel
