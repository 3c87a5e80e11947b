/*
 * Averages target minus measured over the LogGrid points, which equals the difference of the two
 * means: a flat 80 dB measurement against a flat 0 dB target gives -80.
 */
#include "core/measure/level_shift.h"

#include <vector>

#include "core/measure/response_curve.h"

namespace korvel {

double LevelShift(const MeasuredResponse& measured, const TargetCurve& target, double loHz,
                  double hiHz) {
    const std::vector<double> grid = LogGrid(loHz, hiHz);
    if (grid.empty())
        return 0.0;
    double sum = 0.0;
    for (double hz : grid)
        sum += TargetAt(target, hz) - LevelAt(measured, hz);
    return sum / static_cast<double>(grid.size());
}

}  // namespace korvel
