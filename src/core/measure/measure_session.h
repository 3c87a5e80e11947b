#pragma once
// What the console keeps of one output's measurement for the session: the response as read, the
// target it is tuned towards and the frequency range the tuning looks at; and what follows from
// them and the output's settings: the range clipped to the crossovers' passband, the level
// shift, and the levels the graph draws (all in dB on the graph's axis).
//
// Placing on the graph's +-15 dB axis: the target keeps its own level (flat is 0 dB, a house
// curve is 0 dB at 1 kHz and above its shelf); a target file is only a shape and is moved to
// 0 dB at kTargetFileAnchorHz when it is read. The measurement is moved by one constant, the
// level shift, so that its mean over the range equals the target's: it is drawn where the
// target lies, whatever its absolute level. The predicted result is the shifted measurement
// plus the true response of the output's settings (bands and crossovers).

#include <span>
#include <vector>

#include "core/fit/measured_fit.h"
#include "core/measure/measured_response.h"
#include "core/measure/target_curve.h"
#include "core/response/channel_response.h"

namespace korvel {

// A target file is placed on the axis with its level here at 0 dB (where a house curve has 0 dB
// too).
inline constexpr double kTargetFileAnchorHz = 1000.0;

struct OutputMeasurement {
    MeasuredResponse measured;  // no points: nothing measured
    TargetCurve target = FlatTarget{};
    FitRange range;  // as the tuner set it, before the passband is applied
    bool has() const { return !measured.points.empty(); }
};

// The fit's view of the session with the output's crossovers: the range clipped to their
// passband, the level shift over it and the correction the equaliser is fitted to.
MeasuredFit MeasuredFitOf(const OutputMeasurement& m, const ResponseSettings& settings);

// The level shift of the measurement over its range clipped to the passband, as the fit takes
// it; 0 without a measurement or with an empty range.
double MeasurementShift(const OutputMeasurement& m, const ResponseSettings& settings);

// A target file's response moved so that its level at kTargetFileAnchorHz is 0 dB.
MeasuredResponse PlacedTargetFile(MeasuredResponse file);

// The levels at each of hz (dB on the graph's axis): the shifted measurement, the target and
// the predicted result (shifted measurement plus response). Every output span has hz.size()
// values.
struct MeasureLevelsOut {
    std::span<double> measured;
    std::span<double> target;
    std::span<double> predicted;
};
void MeasureLevels(const OutputMeasurement& m, double shiftDb, const ChannelResponse& response,
                   std::span<const double> hz, const MeasureLevelsOut& out);

}  // namespace korvel
