/*
 * Turns graph drags into stored values, each clamped to its range.
 */
#include "core/edit/graph_values.h"

#include <algorithm>
#include <cmath>

#include "core/edit/eq_edits.h"
#include "core/model/dsp_params.h"

namespace korvel {

int GainCodeFromGraph(double gainDb) {
    // The gain code runs opposite to dB: +3 dB gives 120, and -1.25 dB gives 162.5, stored as 162.
    const double code = 150.0 - gainDb * 10.0;
    if (std::isnan(code))
        return kGainFlat;
    if (code <= 0.0)
        return 0;
    if (code >= kGainMax)
        return kGainMax;
    return static_cast<int>(code);  // truncation toward zero
}

double QFromGraph(double q) {
    if (std::isnan(q))
        return kMinQ;
    // Rounded to two decimals before clamping, so 1.237 becomes 1.24.
    return std::clamp(std::round(q * 100.0) / 100.0, kMinQ, kMaxQ);
}

int FreqFromGraph(uint32_t hz) {
    return static_cast<int>(
        std::clamp<uint32_t>(hz, static_cast<uint32_t>(kMinFreqHz), kMaxFreqHz));
}

}  // namespace korvel
