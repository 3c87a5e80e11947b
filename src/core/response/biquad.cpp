/*
 * Builds cookbook and bilinear filter sections from a sample rate, a frequency and a Q, each
 * divided through by a0. It also gives the squared magnitude of one section from cos(w) and
 * cos(2w), so a caller can compute those once and reuse them across sections.
 */
#include "core/response/biquad.h"

#include <cmath>
#include <numbers>

namespace korvel {

namespace {

// Gives the angular frequency in radians per sample; 1 kHz at 48 kHz gives about 0.131.
double Omega(double sampleRate, double f0) {
    return 2.0 * std::numbers::pi * f0 / sampleRate;
}

// Dividing by a0 makes a0 equal to 1, which is why Biquad stores no a0.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return Biquad{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

Biquad PeakingBiquad(double sampleRate, double f0, double gainDb, double q) {
    // The amplitude factor is 10^(gain/40), the square root of the linear gain; +6 dB gives about
    // 1.41.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = Omega(sampleRate, f0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0);
    return Normalised(1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c,
                      1.0 - alpha / a);
}

Biquad LowPassBiquad(double sampleRate, double f0, double q) {
    const double w0 = Omega(sampleRate, f0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0);
    return Normalised((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c,
                      1.0 - alpha);
}

Biquad HighPassBiquad(double sampleRate, double f0, double q) {
    const double w0 = Omega(sampleRate, f0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0);
    return Normalised((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c,
                      1.0 - alpha);
}

Biquad LowPassFirstOrder(double sampleRate, double f0) {
    // k is tan(w0/2), the prewarped corner; at a quarter of the sample rate w0 is pi/2 and k is 1.
    const double k = std::tan(Omega(sampleRate, f0) / 2.0);
    return Normalised(k, k, 0.0, 1.0 + k, k - 1.0, 0.0);
}

Biquad HighPassFirstOrder(double sampleRate, double f0) {
    const double k = std::tan(Omega(sampleRate, f0) / 2.0);
    return Normalised(1.0, -1.0, 0.0, 1.0 + k, k - 1.0, 0.0);
}

double MagnitudeSquared(const Biquad& s, double cosW, double cos2W) {
    // Expands |b0 + b1 z^-1 + b2 z^-2|^2 on the unit circle with cos(w) and cos(2w), so no complex
    // arithmetic is needed; the denominator takes a0 as 1.
    const double num = s.b0 * s.b0 + s.b1 * s.b1 + s.b2 * s.b2 +
                       2.0 * (s.b0 * s.b1 + s.b1 * s.b2) * cosW + 2.0 * s.b0 * s.b2 * cos2W;
    const double den =
        1.0 + s.a1 * s.a1 + s.a2 * s.a2 + 2.0 * (s.a1 + s.a1 * s.a2) * cosW + 2.0 * s.a2 * cos2W;
    return num / den;
}

}  // namespace korvel
