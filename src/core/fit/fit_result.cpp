/*
 * Clamps the requested band count and packs a fitter's bands together with the error before and
 * after.
 */
#include "core/fit/fit_result.h"

#include <algorithm>

namespace korvel {

int FitBandCount(const FitRequest& request) {
    return std::clamp(request.bandCount, 1, kBandCount);
}

FitResult FitResultOf(const FitRequest& request, std::vector<PeakBand> used) {
    FitResult result;
    result.startRmsDb = OffsetFreeRmsDb(request, {});
    // Counted before padding; the flat padding adds 0 dB, so rmsDb is that of the used bands.
    result.bandsInUse = static_cast<int>(used.size());
    result.bands = std::move(used);
    result.bands.resize(FitBandCount(request), kFlatBand);
    result.rmsDb = OffsetFreeRmsDb(request, result.bands);
    return result;
}

}  // namespace korvel
