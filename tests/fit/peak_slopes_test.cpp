/*
 * Checks the analytic slopes of a peaking biquad's dB response against numerical ones. For each
 * case, the derivatives that PeakSlopeFunction returns for log frequency, gain and log Q are
 * compared with Richardson-extrapolated central differences. Those differences are taken on the
 * response computed from the biquad's squared magnitude at the processor's sample rate.
 */
#include "core/fit/peak_slopes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/response/biquad.h"

namespace korvel {
namespace {

double PeakDb(double f0, double gainDb, double q, double hz) {
    // MagnitudeSquared is given cos w and cos 2w for the normalised angular frequency w.
    const double w = 2.0 * std::numbers::pi * hz / kProcessorSampleRateHz;
    return 10.0 * std::log10(MagnitudeSquared(PeakingBiquad(kProcessorSampleRateHz, f0, gainDb, q),
                                              std::cos(w), std::cos(2.0 * w)));
}

// The slope at 0 by central differences, extrapolated (Richardson). The response loses digits at
// low frequencies, where its sums nearly cancel, so the steps are not tiny.
template <typename F>
double Slope(F f) {
    const double h = 1e-3;
    const double wide = (f(h) - f(-h)) / (2.0 * h);
    const double narrow = (f(h / 2.0) - f(-h / 2.0)) / h;
    // Central differences err by a term in h², and halving h quarters it, so (4·narrow − wide)/3
    // cancels that term.
    return (4.0 * narrow - wide) / 3.0;
}

TEST(PeakSlopes, MatchTheProcessorResponseNumerically) {
    struct Case {
        double f0, gainDb, q, hz;
    };
    const Case cases[] = {
        {1000.0, 6.0, 1.0, 700.0},     {1000.0, -12.0, 4.0, 1050.0}, {63.0, 3.0, 0.3, 20.0},
        {15000.0, -5.0, 9.0, 14500.0}, {250.0, 0.5, 2.0, 250.0},     {5000.0, 15.0, 0.1, 19000.0},
    };
    for (const Case& c : cases) {
        const double w = 2.0 * std::numbers::pi * c.hz / kProcessorSampleRateHz;
        const PeakSlopes s = PeakSlopeFunction(kProcessorSampleRateHz, c.f0, c.gainDb, c.q)
                                 .At(std::cos(w), std::sin(w) * std::sin(w));
        // Scaling f0 by e^x makes the step one in log frequency, matching dLogFreq; Q is stepped
        // the same way, and gain directly in dB.
        const double dF =
            Slope([&](double x) { return PeakDb(c.f0 * std::exp(x), c.gainDb, c.q, c.hz); });
        const double dG = Slope([&](double x) { return PeakDb(c.f0, c.gainDb + x, c.q, c.hz); });
        const double dQ =
            Slope([&](double x) { return PeakDb(c.f0, c.gainDb, c.q * std::exp(x), c.hz); });
        SCOPED_TRACE(testing::Message()
                     << c.f0 << " Hz " << c.gainDb << " dB Q " << c.q << " at " << c.hz << " Hz");
        // The tolerance is 1e-3 absolute near zero slope and relative for large slopes.
        EXPECT_NEAR(s.dLogFreq, dF, 1e-3 * (1.0 + std::abs(dF)));
        EXPECT_NEAR(s.dGain, dG, 1e-3 * (1.0 + std::abs(dG)));
        EXPECT_NEAR(s.dLogQ, dQ, 1e-3 * (1.0 + std::abs(dQ)));
    }
}

}  // namespace
}  // namespace korvel
