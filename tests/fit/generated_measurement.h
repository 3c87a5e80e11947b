#pragma once
// Generated loudspeaker measurements for the fit's tests and benchmark, deterministic for a
// seed: a log-spaced grid from 20 Hz to 20 kHz with the level in dB at each point.
//   Car-like: the loudspeaker's low and high roll-off, cabin modes as peaks and dips of many
//   widths, a reflection's comb-filter notch series, and a little noise.
//   Smooth: the roll-offs, a tilt and many broad bumps (as a smoothed measurement shows), no
//   noise.
// Shapes are analogue (not the processor's biquads), so no fit can match them exactly.

#include <cstdint>
#include <vector>

namespace korvel::generated {

struct Measurement {
    std::vector<double> hz;
    std::vector<double> db;
};

inline constexpr int kPointsPerOctave = 48;

std::vector<double> LogGrid(double loHz, double hiHz, int pointsPerOctave);

Measurement CarLikeMeasurement(uint32_t seed);
Measurement SmoothMeasurement(uint32_t seed);

// The analogue peaking shape in dB at hz: gainDb at f0, width from q.
double AnalogPeakDb(double hz, double f0, double gainDb, double q);

}  // namespace korvel::generated
