/*
 * Tests how a measured fit narrows its range to the passband left by the crossovers that are on,
 * and what it then leaves the equaliser to correct. A default CrossoverSetting stands for a filter
 * that is off. On builds a fourth-order Linkwitz-Riley filter at a given corner. Flat gives a
 * two-point measurement at one level.
 */
#include "core/fit/measured_fit.h"

#include <gtest/gtest.h>

#include "core/fit/eq_fit.h"

namespace korvel {
namespace {

constexpr CrossoverSetting kOff{};

CrossoverSetting On(double cornerHz) {
    return {CrossoverFamily::kLinkwitzRiley, 4, cornerHz};
}

MeasuredResponse Flat(double db) {
    return {{{20.0, db}, {20000.0, db}}};
}

TEST(PassbandRange, StopsAtTheCornersOfTheFiltersThatAreOn) {
    struct Case {
        const char* what;
        FitRange range;
        CrossoverSetting highPass, lowPass;
        double loHz, hiHz;
    };
    // Only the corners of filters that are on clip the range. The last case has order 0 with a
    // Bessel family, and the expected full range shows that counts as off.
    const Case cases[] = {
        {"both off", {20, 20000}, kOff, kOff, 20, 20000},
        {"high-pass", {20, 20000}, On(80), kOff, 80, 20000},
        {"low-pass", {20, 20000}, kOff, On(3000), 20, 3000},
        {"corners outside the range", {100, 1000}, On(50), On(5000), 100, 1000},
        {"an off filter's corner counts for nothing",
         {20, 20000},
         {CrossoverFamily::kBessel, 0, 500},
         kOff,
         20,
         20000},
    };
    for (const Case& c : cases) {
        const FitRange r = PassbandRange(c.range, c.highPass, c.lowPass);
        EXPECT_EQ(r.loHz, c.loHz) << c.what;
        EXPECT_EQ(r.hiHz, c.hiHz) << c.what;
        EXPECT_FALSE(r.empty()) << c.what;
    }
    // A high-pass above the low-pass, or a high-pass above the range's top, leaves an empty
    // passband.
    EXPECT_TRUE(PassbandRange({20, 20000}, On(2000), On(1000)).empty());
    EXPECT_TRUE(PassbandRange({20, 150}, On(200), kOff).empty());
}

TEST(MeasuredFit, CorrectionTakesTheShiftAndTheCrossoversOut) {
    const MeasuredFit fit(Flat(80.0), FlatTarget{}, {20, 20000}, On(200), kOff);
    EXPECT_EQ(fit.range().loHz, 200.0);
    // Against a flat target, an 80 dB measurement is shifted by exactly −80 dB.
    EXPECT_NEAR(fit.shiftDb(), -80.0, 1e-9);
    ASSERT_GE(fit.freqHz().size(), 2u);
    EXPECT_EQ(fit.freqHz().front(), 200.0);
    EXPECT_EQ(fit.freqHz().back(), 20000.0);
    // A fourth-order Linkwitz-Riley high-pass is 6 dB down at its corner: the equaliser would
    // have to add that back there, and nothing far above it.
    EXPECT_NEAR(fit.correctionDb().front(), 6.02, 0.05);
    EXPECT_NEAR(fit.correctionDb().back(), 0.0, 0.01);
}

TEST(MeasuredFit, AnEmptyPassbandGivesNoPointsAndNoBand) {
    const MeasuredFit fit(Flat(80.0), FlatTarget{}, {20, 20000}, On(2000), On(1000));
    EXPECT_TRUE(fit.range().empty());
    EXPECT_TRUE(fit.freqHz().empty());
    // A request built from an empty fit puts no bands in use.
    EXPECT_EQ(FitEqualiser(fit.Request(31, 6.0)).bandsInUse, 0);
}

}  // namespace
}  // namespace korvel
