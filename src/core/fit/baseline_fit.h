#pragma once
// A plain fitter to compare the equaliser fit with: one band at a time, placed at the largest
// remaining error (offset removed), its gain that error and its Q from the width where the error
// falls to half, rounded onto the processor's steps; nothing is refined.

#include "core/fit/eq_fit.h"

namespace korvel {

FitResult FitOnePeakAtATime(const FitRequest& request);

}  // namespace korvel
