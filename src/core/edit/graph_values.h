#pragma once
// What a drag in the response graph stands for in the model. The graph holds continuous
// values (a gain in dB, a Q, a frequency from a pointer position); the model keeps codes within
// their ranges. Every result lies within the range the model accepts.

#include <cstdint>

namespace korvel {

// The gain in dB the graph shows for a gain code: 15 - code / 10.
inline double GraphGainOfCode(int code) {
    return 15.0 - static_cast<double>(code) / 10.0;
}
// trunc(150 - 10 x dB) (toward zero: +0.35 dB gives 146), held within 0..300.
int GainCodeFromGraph(double gainDb);
// The Q to the hundredth (what the processor keeps), held within 0.1..10.0. A Q arrow at its
// far end reads 10 - 9.9, a hair below 0.1 in binary.
double QFromGraph(double q);
// A frequency held within 20..20000 Hz (a handle at the left edge may read 19).
int FreqFromGraph(uint32_t hz);

}  // namespace korvel
