/*
 * Builds reproducible synthetic frequency responses for the fit's tests. Each generator seeds one
 * Draw and draws all shape parameters first. It then walks a shared log-spaced grid, summing
 * high-pass and low-pass roll-offs and analogue peaking shapes; the car-like one also adds a
 * reflection comb and per-point noise. The Draw is consumed in a fixed order, so reordering any
 * draw changes every later value for the same seed. db is filled in step with hz, one level per
 * grid point.
 */
#include "generated_measurement.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace korvel::generated {

namespace {

// Uniform in [lo, hi) from the generator's raw output: the same on every standard library
// (the library's distributions are not).
class Draw {
  public:
    // The Mersenne Twister's raw output sequence is fixed by the standard, so a seed yields the
    // same numbers everywhere.
    explicit Draw(uint32_t seed) : gen_(seed) {}
    double Uniform(double lo, double hi) {
        // The raw 32-bit value divided by 2^32 lies in [0, 1), so hi itself is never returned; a
        // raw value of 2147483648 gives the exact midpoint.
        return lo + (hi - lo) * (static_cast<double>(gen_()) / 4294967296.0);
    }
    double LogUniform(double lo, double hi) {
        // Uniform in log space, so every octave inside the range is equally likely; lo and hi must
        // be positive for the logs to be finite.
        return std::exp(Uniform(std::log(lo), std::log(hi)));
    }

  private:
    std::mt19937 gen_;
};

// Butterworth-like second-order high-pass (corner fc, pole Q q) in dB.
double HighPassDb(double hz, double fc, double q) {
    // The squared magnitude of x²/(1 − x² + jx/q) in dB: at the corner it is 10·log10(q²), about
    // −1.9 dB for q = 0.8, and far below it the level falls 40 dB per decade.
    const double x = hz / fc;
    const double x2 = x * x;
    return 10.0 * std::log10(x2 * x2 / ((1.0 - x2) * (1.0 - x2) + x2 / (q * q)));
}

double LowPassDb(double hz, double fc, double q) {
    const double x = hz / fc;
    const double x2 = x * x;
    // The same denominator without the x⁴ numerator: at the corner it is 20·log10(q), about −3.1
    // dB for q = 0.7, and far above it the level falls 40 dB per decade.
    return -10.0 * std::log10((1.0 - x2) * (1.0 - x2) + x2 / (q * q));
}

}  // namespace

std::vector<double> LogGrid(double loHz, double hiHz, int pointsPerOctave) {
    std::vector<double> hz;
    // n counts the whole 1/pointsPerOctave steps that fit, so hiHz is included only if it lands on
    // a step. For 20 Hz to 20 kHz at 48 per octave, log2(1000) ≈ 9.966 gives n = 478: 479 points,
    // ending near 19.9 kHz.
    const int n = static_cast<int>(std::floor(std::log2(hiHz / loHz) * pointsPerOctave));
    for (int i = 0; i <= n; ++i)
        hz.push_back(loHz * std::exp2(static_cast<double>(i) / pointsPerOctave));
    return hz;
}

double AnalogPeakDb(double hz, double f0, double gainDb, double q) {
    // At x = 1 the (1 − x²)² term vanishes and num/den is a⁴, which gives exactly gainDb. Far from
    // f0 that term dominates both sums, so the ratio tends to 1 (0 dB).
    const double a = std::pow(10.0, gainDb / 40.0);
    const double x = hz / f0;
    const double re = (1.0 - x * x) * (1.0 - x * x);
    const double num = re + (x * a / q) * (x * a / q);
    const double den = re + (x / (a * q)) * (x / (a * q));
    return 10.0 * std::log10(num / den);
}

Measurement CarLikeMeasurement(uint32_t seed) {
    Draw draw(seed);
    Measurement m;
    m.hz = LogGrid(20.0, 20000.0, kPointsPerOctave);
    const double lowCorner = draw.LogUniform(40.0, 80.0);
    const double highCorner = draw.LogUniform(12000.0, 18000.0);
    struct Mode {
        double f0, gain, q;
    };
    std::vector<Mode> modes;
    for (int i = 0; i < 14; ++i) {
        // The magnitude (3 to 9 dB) is drawn first, then a coin flip for its sign, so modes are
        // peaks or dips equally often. The braced list below then draws f0 before q.
        const double gain = draw.Uniform(3.0, 9.0) * (draw.Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0);
        modes.push_back({draw.LogUniform(40.0, 9000.0), gain, draw.LogUniform(0.7, 9.0)});
    }
    // The echo's notches fall where hz·delaySec is an odd half-integer: with 0.5 ms the first is
    // at 1 kHz and the next ones follow every 2 kHz.
    const double delaySec = draw.Uniform(0.4e-3, 0.9e-3);
    const double reflection = draw.Uniform(0.25, 0.4);
    const double combFromHz = draw.LogUniform(800.0, 1500.0);
    for (double hz : m.hz) {
        double db = HighPassDb(hz, lowCorner, 0.8) + LowPassDb(hz, highCorner, 0.7);
        for (const Mode& mode : modes)
            db += AnalogPeakDb(hz, mode.f0, mode.gain, mode.q);
        // The reflection sets in gradually above combFromHz (the windscreen only reflects the
        // treble).
        const double share = reflection * hz * hz / (hz * hz + combFromHz * combFromHz);
        const std::complex<double> echo =
            1.0 + share * std::polar(1.0, -2.0 * std::numbers::pi * hz * delaySec);
        // |echo| ranges from 1 − share to 1 + share: with share 0.4, notches reach about −4.4 dB
        // and peaks +2.9 dB.
        db += 20.0 * std::log10(std::abs(echo));
        // Noise draws come after all shape draws, one per grid point.
        db += draw.Uniform(-0.35, 0.35);
        m.db.push_back(db);
    }
    return m;
}

Measurement SmoothMeasurement(uint32_t seed) {
    Draw draw(seed);
    Measurement m;
    m.hz = LogGrid(20.0, 20000.0, kPointsPerOctave);
    const double lowCorner = draw.LogUniform(25.0, 45.0);
    const double highCorner = draw.LogUniform(14000.0, 20000.0);
    // The tilt is zero at 1 kHz: 20 Hz lies about 5.6 octaves below, so −0.8 dB per octave adds
    // about +4.5 dB there.
    const double tiltPerOctave = draw.Uniform(-0.8, 0.3);
    struct Bump {
        double f0, gain, q;
    };
    std::vector<Bump> bumps;
    // Lower gains and Q than the car-like modes make broad bumps; no noise is added after them.
    for (int i = 0; i < 16; ++i) {
        const double gain = draw.Uniform(1.0, 5.0) * (draw.Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0);
        bumps.push_back({draw.LogUniform(40.0, 9000.0), gain, draw.LogUniform(0.6, 4.0)});
    }
    for (double hz : m.hz) {
        double db = HighPassDb(hz, lowCorner, 0.7) + LowPassDb(hz, highCorner, 0.7) +
                    tiltPerOctave * std::log2(hz / 1000.0);
        for (const Bump& b : bumps)
            db += AnalogPeakDb(hz, b.f0, b.gain, b.q);
        m.db.push_back(db);
    }
    return m;
}

}  // namespace korvel::generated
