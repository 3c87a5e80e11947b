#pragma once
// The level of a measured response between and beyond its points, and the log-spaced grid of
// frequencies on which responses are compared (by the level shift, the fit and the graph).

#include <vector>

#include "core/measure/measured_response.h"

namespace korvel {

// Grid density that follows the narrowest cabin modes and the finest smoothing measurement
// programs export (1/48 octave).
inline constexpr int kGridPointsPerOctave = 48;

// The level at hz: interpolated linearly on a log-frequency axis between the two points around
// it, held at the first or last point's level beyond the ends. 0 dB for a response without
// points; hz must be above 0.
double LevelAt(const MeasuredResponse& response, double hz);

// Frequencies from loHz to hiHz, both included, evenly spaced on a log axis with at least
// pointsPerOctave points per octave (the spacing is shrunk a little so that hiHz falls on the
// grid). One point when loHz == hiHz; none unless 0 < loHz <= hiHz and pointsPerOctave >= 1.
std::vector<double> LogGrid(double loHz, double hiHz, int pointsPerOctave = kGridPointsPerOctave);

}  // namespace korvel
