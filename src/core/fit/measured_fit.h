#pragma once
// The fit request made from a measured response: what the window's fit and korvelctl autoeq both
// hand to FitEqualiser.
//
// The measurement is taken as the loudspeaker's own response, measured with the output's
// equaliser flat and its crossovers off. So at each point of a log grid over the range
//   correctionDb = target - (measurement + shift) - the output's crossover response,
// with shift the LevelShift of the measurement to the target over the range (the fit's error
// ignores a constant, so the shift only says how far the levels lie apart). The range is
// clipped to the crossovers' passband, from the high-pass corner to the low-pass corner (each
// only when that filter is on): beyond them the crossovers cut on purpose, and the equaliser
// does not chase what they cut. Without an output the crossovers are off and the range stays.

#include <vector>

#include "core/fit/fit_points.h"
#include "core/measure/measured_response.h"
#include "core/measure/target_curve.h"
#include "core/response/channel_response.h"

namespace korvel {

struct FitRange {
    double loHz = kMinFreqHz;
    double hiHz = kMaxFreqHz;
    // Nothing to fit over: not loHz < hiHz.
    bool empty() const { return !(loHz < hiHz); }
};

// range clipped to the passband between the high-pass and the low-pass corner.
FitRange PassbandRange(FitRange range, const CrossoverSetting& highPass,
                       const CrossoverSetting& lowPass);

class MeasuredFit {
  public:
    // The crossovers default to off.
    MeasuredFit(const MeasuredResponse& measured, const TargetCurve& target, FitRange range,
                const CrossoverSetting& highPass = {}, const CrossoverSetting& lowPass = {});

    // The range the fit works over: the one asked for, clipped to the passband. When it is
    // empty there are no points, and a fit of the request uses no band.
    const FitRange& range() const { return range_; }
    // The dB added to the measurement to meet the target's mean level over the range.
    double shiftDb() const { return shiftDb_; }
    const std::vector<double>& freqHz() const { return freqHz_; }
    const std::vector<double>& correctionDb() const { return correctionDb_; }

    // The request over this object's points (which it refers to: keep the object while the
    // request is used).
    FitRequest Request(int bandCount, double maxBoostDb) const;

  private:
    FitRange range_;
    double shiftDb_ = 0.0;
    std::vector<double> freqHz_;
    std::vector<double> correctionDb_;
};

}  // namespace korvel
