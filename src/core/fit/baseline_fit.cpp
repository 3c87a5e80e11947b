/*
 * Builds the comparison fit greedily. Each pass takes the offset-free error left by the bands so
 * far and places one band at the point where that error is largest in size. The band is rounded
 * onto the processor's steps before its response is added, and bands already placed never move.
 */
#include "core/fit/baseline_fit.h"

#include "core/fit/half_height_q.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel {

FitResult FitOnePeakAtATime(const FitRequest& request) {
    const int count = FitBandCount(request);
    const FitPoints points = PointsInRange(request);
    std::vector<double> eq(points.size(), 0.0);
    std::vector<PeakBand> used;
    for (int k = 0; k < count && points.size() > 0; ++k) {
        std::vector<double> e(points.size());
        for (int i = 0; i < points.size(); ++i)
            e[i] = points.wantedDb[i] - eq[i];
        RemoveMean(e);
        const int at = static_cast<int>(
            std::max_element(e.begin(), e.end(),
                             [](double a, double b) { return std::abs(a) < std::abs(b); }) -
            e.begin());
        const PeakBand band = QuantisedBand({points.hz[at], e[at], HalfHeightQ(points, e, at)},
                                            request.maxBoostDb, request.maxCutDb);
        // A band that rounds to 0 dB leaves eq unchanged, so every later pass would pick the same
        // point again; the loop stops instead.
        if (band.gainDb == 0.0)
            break;
        AddBandDb(band, points, eq);
        used.push_back(band);
    }
    return FitResultOf(request, std::move(used));
}

}  // namespace korvel
