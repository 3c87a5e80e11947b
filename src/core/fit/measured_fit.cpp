/*
 * Builds the correction a fit should add, on a log grid over the range clipped to the crossovers'
 * passband. The request handed out only views this object's vectors.
 */
#include "core/fit/measured_fit.h"

#include <algorithm>

#include "core/measure/level_shift.h"
#include "core/measure/response_curve.h"

namespace korvel {

FitRange PassbandRange(FitRange range, const CrossoverSetting& highPass,
                       const CrossoverSetting& lowPass) {
    // Only a filter that is on narrows the range. Example: a 40 Hz high-pass on 20..20000 gives
    // 40..20000.
    if (highPass.IsOn())
        range.loHz = std::max(range.loHz, highPass.cornerHz);
    if (lowPass.IsOn())
        range.hiHz = std::min(range.hiHz, lowPass.cornerHz);
    return range;
}

MeasuredFit::MeasuredFit(const MeasuredResponse& measured, const TargetCurve& target,
                         FitRange range, const CrossoverSetting& highPass,
                         const CrossoverSetting& lowPass)
    : range_(PassbandRange(range, highPass, lowPass)) {
    // An empty range leaves the grid and correction empty and shiftDb_ at 0.
    if (range_.empty())
        return;
    shiftDb_ = LevelShift(measured, target, range_.loHz, range_.hiHz);
    freqHz_ = LogGrid(range_.loHz, range_.hiHz);
    std::vector<double> crossoverDb(freqHz_.size());
    // The crossovers stay in the signal path, so their response is taken out of the correction;
    // only the given high- and low-pass are passed in.
    ChannelResponse(ResponseSettings{{}, highPass, lowPass}).DbAt(freqHz_, crossoverDb);
    correctionDb_.resize(freqHz_.size());
    for (std::size_t i = 0; i < freqHz_.size(); ++i) {
        const double hz = freqHz_[i];
        correctionDb_[i] =
            TargetAt(target, hz) - (LevelAt(measured, hz) + shiftDb_) - crossoverDb[i];
    }
}

FitRequest MeasuredFit::Request(int bandCount, double maxBoostDb) const {
    FitRequest request;
    // These are spans into freqHz_ and correctionDb_, so this object must outlive the request.
    request.freqHz = freqHz_;
    request.correctionDb = correctionDb_;
    request.loHz = range_.loHz;
    request.hiHz = range_.hiHz;
    request.bandCount = bandCount;
    request.maxBoostDb = maxBoostDb;
    return request;
}

}  // namespace korvel
