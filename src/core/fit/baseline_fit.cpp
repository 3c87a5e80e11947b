#include "core/fit/baseline_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvel {

namespace {

double QFromHalfHeight(const FitPoints& points, const std::vector<double>& e, int i) {
    const double half = 0.5 * e[i];
    const auto inside = [&](int j) { return e[i] > 0.0 ? e[j] > half : e[j] < half; };
    int left = i;
    while (left > 0 && inside(left - 1))
        --left;
    int right = i;
    while (right + 1 < points.size() && inside(right + 1))
        ++right;
    const double octaves = std::max(std::log2(points.hz[right] / points.hz[left]), 0.01);
    const double r = std::exp2(octaves);
    return std::sqrt(r) / (r - 1.0);
}

}  // namespace

FitResult FitOnePeakAtATime(const FitRequest& request) {
    FitResult result;
    const int count = std::clamp(request.bandCount, 1, kBandCount);
    const FitPoints points = PointsInRange(request);
    const std::vector<PeakBand> none;
    result.startRmsDb = OffsetFreeRmsDb(request, none);
    std::vector<double> eq(points.size(), 0.0);
    std::vector<PeakBand> used;
    for (int k = 0; k < count && points.size() > 0; ++k) {
        std::vector<double> e(points.size());
        for (int i = 0; i < points.size(); ++i)
            e[i] = points.wantedDb[i] - eq[i];
        const double mean = std::accumulate(e.begin(), e.end(), 0.0) / e.size();
        for (double& v : e)
            v -= mean;
        const int at = static_cast<int>(
            std::max_element(e.begin(), e.end(),
                             [](double a, double b) { return std::abs(a) < std::abs(b); }) -
            e.begin());
        const PeakBand band = QuantisedBand({points.hz[at], e[at], QFromHalfHeight(points, e, at)},
                                            request.maxBoostDb, request.maxCutDb);
        if (band.gainDb == 0.0)
            break;
        AddBandDb(band, points, eq);
        used.push_back(band);
    }
    result.bandsInUse = static_cast<int>(used.size());
    result.bands = used;
    result.bands.resize(count, PeakBand{kFlatBandHz, 0.0, 1.0});
    result.rmsDb = OffsetFreeRmsDb(request, result.bands);
    return result;
}

}  // namespace korvel
