#pragma once
// What a fitter returns, and the steps every fitter takes around its own search: how many bands
// the request asks for, and the result made of the bands it used.

#include <vector>

#include "core/fit/fit_points.h"

namespace korvel {

struct FitResult {
    // request.bandCount bands (after clamping): those in use first, sorted by frequency; the
    // others are kFlatBand. Every value lies on the processor's steps:
    // whole Hz, gain in kGainStepDb within [-maxCutDb, maxBoostDb], Q in kQStep within
    // kMinQ..kMaxQ.
    std::vector<PeakBand> bands;
    double rmsDb = 0.0;       // after the fit, offset removed (as OffsetFreeRmsDb)
    double startRmsDb = 0.0;  // without equaliser
    int bandsInUse = 0;
};

inline constexpr PeakBand kFlatBand{1000.0, 0.0, 1.0};

// request.bandCount clamped to 1..kBandCount.
int FitBandCount(const FitRequest& request);

// The result of a fit that used these bands: their number, the bands padded with kFlatBand to
// FitBandCount, and the error before and after.
FitResult FitResultOf(const FitRequest& request, std::vector<PeakBand> used);

}  // namespace korvel
