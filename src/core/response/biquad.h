#pragma once
// Second-order digital filter sections (a0 normalised to 1) and their magnitude response.
// First-order sections are biquads with b2 = a2 = 0.

namespace korvel {

inline constexpr double kProcessorSampleRateHz = 48000.0;

struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0;
};

// Audio-EQ cookbook peaking filter: gainDb at f0, bandwidth from Q.
Biquad PeakingBiquad(double sampleRate, double f0, double gainDb, double q);
// Cookbook second-order low-pass and high-pass with the given pole Q, prewarped at f0.
Biquad LowPassBiquad(double sampleRate, double f0, double q);
Biquad HighPassBiquad(double sampleRate, double f0, double q);
// First-order low-pass and high-pass (bilinear transform, prewarped at f0).
Biquad LowPassFirstOrder(double sampleRate, double f0);
Biquad HighPassFirstOrder(double sampleRate, double f0);

// |H|^2 at the normalised angular frequency whose cosines are cosW = cos(w), cos2W = cos(2w).
double MagnitudeSquared(const Biquad& s, double cosW, double cos2W);

}  // namespace korvel
