/*
 * Checks QuantisedBand, which rounds a peak band to whole hertz, tenths of a dB and hundredths of
 * Q. It clamps the band to 20..20000 Hz, to 0.1..10 in Q and to the given cut and boost.
 */
#include "core/fit/band_steps.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(QuantisedBand, RoundsOntoTheProcessorStepsAndClampsIntoTheLimits) {
    struct Case {
        PeakBand in;
        double maxBoost, maxCut;
        PeakBand out;
    };
    // A boost limit of 2.55 gives 2.5, the gain step within it, and a cut limit of 3 holds -4 dB
    // to -3 whatever the boost limit.
    const Case cases[] = {
        {{1234.4, -3.04, 2.345}, 6.0, 15.0, {1234.0, -3.0, 2.35}},
        {{1234.6, 3.06, 2.344}, 6.0, 15.0, {1235.0, 3.1, 2.34}},
        {{5.0, 9.0, 0.01}, 6.0, 15.0, {20.0, 6.0, 0.1}},
        {{30000.0, -40.0, 50.0}, 6.0, 15.0, {20000.0, -15.0, 10.0}},
        {{100.0, 4.0, 1.0}, 2.55, 1.0, {100.0, 2.5, 1.0}},
        {{100.0, -4.0, 1.0}, 20.0, 3.0, {100.0, -3.0, 1.0}},
        {{100.0, 0.04, 1.0}, 6.0, 15.0, {100.0, 0.0, 1.0}},
    };
    for (const Case& c : cases) {
        const PeakBand q = QuantisedBand(c.in, c.maxBoost, c.maxCut);
        SCOPED_TRACE(testing::Message()
                     << c.in.freqHz << " Hz " << c.in.gainDb << " dB Q " << c.in.q);
        // Exactly the values the processor's codes decode to.
        EXPECT_EQ(q.freqHz, c.out.freqHz);
        EXPECT_EQ(q.gainDb, c.out.gainDb);
        EXPECT_EQ(q.q, c.out.q);
    }
}

}  // namespace
}  // namespace korvel
