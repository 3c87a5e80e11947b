#include "core/fit/peak_slopes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/response/biquad.h"

namespace korvel {
namespace {

double PeakDb(double f0, double gainDb, double q, double hz) {
    const double w = 2.0 * std::numbers::pi * hz / kProcessorSampleRateHz;
    return 10.0 * std::log10(MagnitudeSquared(
                      PeakingBiquad(kProcessorSampleRateHz, f0, gainDb, q), std::cos(w),
                      std::cos(2.0 * w)));
}

TEST(PeakSlopes, MatchTheProcessorResponseNumerically) {
    struct Case {
        double f0, gainDb, q, hz;
    };
    const Case cases[] = {
        {1000.0, 6.0, 1.0, 700.0},  {1000.0, -12.0, 4.0, 1050.0}, {63.0, 3.0, 0.3, 20.0},
        {15000.0, -5.0, 9.0, 14500.0}, {250.0, 0.5, 2.0, 250.0},  {5000.0, 15.0, 0.1, 19000.0},
    };
    // The response itself loses digits at low frequencies (its sums nearly cancel there), so the
    // step is not tiny.
    const double h = 1e-4;
    for (const Case& c : cases) {
        const double w = 2.0 * std::numbers::pi * c.hz / kProcessorSampleRateHz;
        const PeakSlopes s =
            PeakSlopeFunction(kProcessorSampleRateHz, c.f0, c.gainDb, c.q)
                .At(std::cos(w), std::sin(w) * std::sin(w));
        const double dF = (PeakDb(c.f0 * std::exp(h), c.gainDb, c.q, c.hz) -
                           PeakDb(c.f0 * std::exp(-h), c.gainDb, c.q, c.hz)) /
                          (2.0 * h);
        const double dG =
            (PeakDb(c.f0, c.gainDb + h, c.q, c.hz) - PeakDb(c.f0, c.gainDb - h, c.q, c.hz)) /
            (2.0 * h);
        const double dQ = (PeakDb(c.f0, c.gainDb, c.q * std::exp(h), c.hz) -
                           PeakDb(c.f0, c.gainDb, c.q * std::exp(-h), c.hz)) /
                          (2.0 * h);
        SCOPED_TRACE(testing::Message() << c.f0 << " Hz " << c.gainDb << " dB Q " << c.q
                                        << " at " << c.hz << " Hz");
        EXPECT_NEAR(s.dLogFreq, dF, 1e-3 * (1.0 + std::abs(dF)));
        EXPECT_NEAR(s.dGain, dG, 1e-3 * (1.0 + std::abs(dG)));
        EXPECT_NEAR(s.dLogQ, dQ, 1e-3 * (1.0 + std::abs(dQ)));
    }
}

}  // namespace
}  // namespace korvel
