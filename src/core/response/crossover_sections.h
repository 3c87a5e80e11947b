#pragma once
// The crossover filters as cascades of first- and second-order sections: Butterworth, Bessel
// and Linkwitz-Riley high- and low-pass filters of order 1..8 (6 dB/oct per order).

#include <vector>

#include "core/response/biquad.h"

namespace korvel {

enum class CrossoverFamily { kButterworth = 0, kBessel = 1, kLinkwitzRiley = 2 };
enum class PassSide { kHighPass, kLowPass };

inline constexpr int kMaxCrossoverOrder = 8;

// One section of a low-pass prototype with its corner at 1 rad/s: a second-order section of
// natural frequency w0 and pole Q, or a first-order one (q = 0) with its pole at w0.
struct PrototypeSection {
    double w0 = 1.0;
    double q = 0.0;
};

// The prototype of a family and order (1..8; anything else gives no section).
// Butterworth: -3 dB at the corner. Linkwitz-Riley: two Butterworth filters of half the order,
// -6 dB at the corner; it exists in even orders only, so odd orders are taken as Butterworth.
// Bessel: normalised to -3 dB at the corner.
std::vector<PrototypeSection> CrossoverPrototype(CrossoverFamily family, int order);

// The digital sections of a high- or low-pass filter at cornerHz; each section is prewarped at
// its own frequency.
std::vector<Biquad> CrossoverSections(CrossoverFamily family, PassSide side, int order,
                                      double cornerHz, double sampleRate);

}  // namespace korvel
