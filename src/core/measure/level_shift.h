#pragma once
// The one constant by which a measurement is shifted to meet its target: measurements come at
// any absolute level (microphone gain, drive level), and only the shape is tuned.

#include "core/measure/measured_response.h"
#include "core/measure/target_curve.h"

namespace korvel {

// The dB to add to the measured response so that its mean level over loHz..hiHz equals the
// target's. Both means are taken on the log-frequency grid of LogGrid (so each octave weighs
// the same, however densely the file sampled it), not over the file's points. 0 when the range
// is empty (not 0 < loHz <= hiHz).
double LevelShift(const MeasuredResponse& measured, const TargetCurve& target, double loHz,
                  double hiHz);

}  // namespace korvel
