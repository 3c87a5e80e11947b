#pragma once
// The last step of the fit: bands already on the processor's steps moved one step at a time
// (gain by kGainStepDb, Q by kQStep, frequency by a fraction of itself in whole Hz), each move
// kept while the offset-free error falls.

#include <vector>

#include "core/fit/fit_points.h"

namespace korvel {

// Moves stay within the limits' gain bounds and loHz..hiHz (whole Hz).
void RefineOnSteps(const FitPoints& points, const FitRequest& limits, std::vector<PeakBand>& bands);

}  // namespace korvel
