/*
 * Turns a request into the points a fit works on and measures the fit's error over them.
 * PointsInRange filters the points and computes the cosines once, so AddBandDb can sum each band's
 * biquad level per point. The error helpers take the mean away before squaring, so a constant
 * level difference costs nothing.
 */
#include "core/fit/fit_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace korvel {

FitPoints PointsInRange(const FitRequest& request) {
    FitPoints p;
    // Spans of different lengths are read only up to the shorter one.
    const size_t n = std::min(request.freqHz.size(), request.correctionDb.size());
    for (size_t i = 0; i < n; ++i) {
        const double hz = request.freqHz[i];
        const double want = request.correctionDb[i];
        // Besides non-finite and out-of-range points, this drops 0 Hz and anything at or above
        // half the processor's sample rate.
        if (!std::isfinite(hz) || !std::isfinite(want) || hz < request.loHz || hz > request.hiHz ||
            !(hz > 0.0) || !(hz < kProcessorSampleRateHz / 2.0))
            continue;
        const double w = 2.0 * std::numbers::pi * hz / kProcessorSampleRateHz;
        p.hz.push_back(hz);
        p.wantedDb.push_back(want);
        p.cosW.push_back(std::cos(w));
        p.cos2W.push_back(std::cos(2.0 * w));
        p.sinW2.push_back(std::sin(w) * std::sin(w));
    }
    return p;
}

void AddBandDb(const PeakBand& band, const FitPoints& points, std::span<double> sum) {
    // A 0 dB band adds nothing, so its biquad is not built.
    if (band.gainDb == 0.0)
        return;
    const Biquad s = PeakingBiquad(kProcessorSampleRateHz, band.freqHz, band.gainDb, band.q);
    // The loop stops at the shorter of points and sum.
    for (int i = 0; i < points.size() && i < static_cast<int>(sum.size()); ++i)
        sum[i] += 10.0 * std::log10(MagnitudeSquared(s, points.cosW[i], points.cos2W[i]));
}

void RemoveMean(std::span<double> values) {
    if (values.empty())
        return;
    const double mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    for (double& v : values)
        v -= mean;
}

double OffsetFreeSquares(std::span<const double> wanted, std::span<const double> eq) {
    std::vector<double> r(wanted.size());
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = wanted[i] - eq[i];
    // Example: residuals 3 and 5 have mean 4, become -1 and 1, and give a sum of 2.
    RemoveMean(r);
    double s = 0.0;
    for (double e : r)
        s += e * e;
    return s;
}

double OffsetFreeRms(std::span<const double> values) {
    if (values.empty())
        return 0.0;
    // Comparing against zeros makes the squares those of values themselves.
    const std::vector<double> none(values.size(), 0.0);
    return std::sqrt(OffsetFreeSquares(values, none) / static_cast<double>(values.size()));
}

double OffsetFreeRmsDb(const FitRequest& request, std::span<const PeakBand> bands) {
    const FitPoints points = PointsInRange(request);
    std::vector<double> eq(points.hz.size(), 0.0);
    for (const PeakBand& b : bands)
        AddBandDb(b, points, eq);
    for (size_t i = 0; i < eq.size(); ++i)
        eq[i] = points.wantedDb[i] - eq[i];
    return OffsetFreeRms(eq);
}

}  // namespace korvel
