#pragma once
// The points an equaliser fit works on: the request's frequencies inside the fit range with the
// correction wanted there, and the error measure every fitter shares, the RMS of the error with
// its constant offset removed (the measurement is shifted by a constant before it is shown, so a
// constant error costs nothing).

#include <span>
#include <vector>

#include "core/fit/band_steps.h"

namespace korvel {

// Filling deep dips wastes amplifier power and does not work: no band boosts more by default.
inline constexpr double kDefaultMaxBoostDb = 6.0;

struct FitRequest {
    // Increasing frequencies in Hz (a log-spaced grid suits best) and, at each, the response
    // the equaliser should add in dB: the target minus the measurement, minus whatever fixed
    // response the caller accounts for (the crossovers, say). Points whose values are not
    // finite are left out.
    std::span<const double> freqHz;
    std::span<const double> correctionDb;
    // The range the error counts over; the caller clips it to the output's passband.
    double loHz = kMinFreqHz;
    double hiHz = kMaxFreqHz;
    int bandCount = kBandCount;  // clamped to 1..kBandCount
    double maxBoostDb = kDefaultMaxBoostDb;
    double maxCutDb = kMaxBandGainDb;  // both limits are taken within the processor's range
};

// The request's points inside [loHz, hiHz], with the cosines the biquad response needs.
struct FitPoints {
    std::vector<double> hz;
    std::vector<double> wantedDb;
    std::vector<double> cosW, cos2W, sinW2;  // of w = 2 pi hz / fs; sinW2 = sin(w)^2

    int size() const { return static_cast<int>(hz.size()); }
};
FitPoints PointsInRange(const FitRequest& request);

// Adds the band's dB response (the processor's peaking biquad at 48 kHz) at every point to sum.
void AddBandDb(const PeakBand& band, const FitPoints& points, std::span<double> sum);

// Takes the values' mean away from each.
void RemoveMean(std::span<double> values);
// The sum of the squares of wanted - eq after its mean is taken away.
double OffsetFreeSquares(std::span<const double> wanted, std::span<const double> eq);

// Root mean square of values after their mean is taken away; 0 for no value.
double OffsetFreeRms(std::span<const double> values);

// The fit error of bands against the request: RMS over the range of the wanted correction minus
// the bands' response, constant offset removed.
double OffsetFreeRmsDb(const FitRequest& request, std::span<const PeakBand> bands);

}  // namespace korvel
