// The true response of an output's settings: peaking bands and crossover families.

#include <gtest/gtest.h>

#include <cmath>

#include "core/model/dsp_params.h"
#include "core/response/channel_response.h"

namespace korvel {
namespace {

// OnlyBand builds settings holding only this one peaking band. OnlyFilter sets only the high-pass
// or the low-pass, chosen by side, and leaves the other filter and the bands at their defaults.
ResponseSettings OnlyBand(double hz, double gainDb, double q) {
    ResponseSettings s;
    s.bands.push_back({hz, gainDb, q});
    return s;
}

ResponseSettings OnlyFilter(CrossoverFamily family, int order, double hz, PassSide side) {
    ResponseSettings s;
    (side == PassSide::kHighPass ? s.highPass : s.lowPass) = {family, order, hz};
    return s;
}

TEST(ChannelResponse, APeakingBandGivesItsGainAtItsCentreAndNearNothingADecadeAway) {
    struct Case {
        double hz, gainDb, q;
    };
    // At the centre the gain must match within 1e-4 dB. A decade away on either side, at most 10%
    // of the gain may remain. The upper check is skipped when ten times the centre is not below
    // 24000, because the response there runs into the Nyquist frequency.
    for (const Case c : {Case{1000, 6.0, 1.41}, Case{100, -9.5, 4.32}, Case{5000, 15.0, 0.7},
                         Case{250, -15.0, 10.0}}) {
        SCOPED_TRACE(c.hz);
        const ChannelResponse r(OnlyBand(c.hz, c.gainDb, c.q));
        EXPECT_NEAR(r.DbAt(c.hz), c.gainDb, 1e-4);
        EXPECT_NEAR(r.DbAt(c.hz / 10.0), 0.0, std::abs(c.gainDb) * 0.1);
        if (c.hz * 10 < 24000) {
            EXPECT_NEAR(r.DbAt(c.hz * 10.0), 0.0, std::abs(c.gainDb) * 0.1);
        }
    }
}

TEST(ChannelResponse, FamiliesMeetTheirCornerLevels) {
    struct Case {
        CrossoverFamily family;
        int order;
        PassSide side;
        double cornerDb;
    };
    // At the 1000 Hz corner, each Linkwitz-Riley case must read -6.02 dB and each Butterworth case
    // -3.01 dB, whatever the order or side.
    const Case cases[] = {
        {CrossoverFamily::kLinkwitzRiley, 4, PassSide::kHighPass, -6.02},
        {CrossoverFamily::kLinkwitzRiley, 4, PassSide::kLowPass, -6.02},
        {CrossoverFamily::kLinkwitzRiley, 8, PassSide::kHighPass, -6.02},
        {CrossoverFamily::kButterworth, 2, PassSide::kHighPass, -3.01},
        {CrossoverFamily::kButterworth, 2, PassSide::kLowPass, -3.01},
        {CrossoverFamily::kButterworth, 3, PassSide::kHighPass, -3.01},
        {CrossoverFamily::kButterworth, 1, PassSide::kLowPass, -3.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.family) << " order " << c.order);
        const ChannelResponse r(OnlyFilter(c.family, c.order, 1000.0, c.side));
        EXPECT_NEAR(r.DbAt(1000.0), c.cornerDb, 0.01);
    }
}

TEST(ChannelResponse, SlopesFallAtSixDbPerOctavePerOrder) {
    // The Butterworth high-pass has its corner at 2000 Hz, so 100 Hz and 400 Hz both lie deep in
    // the stopband, two octaves apart. For order 3, for example, the level must fall by 36 dB give
    // or take 0.5. At 15000 Hz the passband must be flat within 0.05 dB.
    for (int order = 1; order <= 8; ++order) {
        SCOPED_TRACE(order);
        const ChannelResponse r(
            OnlyFilter(CrossoverFamily::kButterworth, order, 2000.0, PassSide::kHighPass));
        // Two octaves further down the stopband the level drops by 12 dB per order.
        EXPECT_NEAR(r.DbAt(100.0) - r.DbAt(400.0), -12.0 * order, 0.5);
        EXPECT_NEAR(r.DbAt(15000.0), 0.0, 0.05);
    }
}

TEST(ChannelResponse, BesselIsMinusThreeAtItsCornerFallsGentlerThanButterworthAndNeverRises) {
    for (int order = 2; order <= 8; ++order) {
        SCOPED_TRACE(order);
        const ChannelResponse bessel(
            OnlyFilter(CrossoverFamily::kBessel, order, 500.0, PassSide::kLowPass));
        const ChannelResponse butter(
            OnlyFilter(CrossoverFamily::kButterworth, order, 500.0, PassSide::kLowPass));
        // The Bessel response is scaled so that it also reads -3.01 dB at its corner. Against a
        // Butterworth filter of the same order it lies higher at twice the corner and lower at
        // half the corner.
        EXPECT_NEAR(bessel.DbAt(500.0), -3.01, 0.05);
        EXPECT_NEAR(bessel.DbAt(20.0), 0.0, 0.05);
        EXPECT_GT(bessel.DbAt(1000.0), butter.DbAt(1000.0));  // softer knee
        EXPECT_LT(bessel.DbAt(250.0), butter.DbAt(250.0));    // droops earlier in the passband
        // The scan steps up by 5% at a time from 20 Hz. Starting from +1 dB, each level may not
        // rise above the one before it, so any ripple or peak fails.
        double previous = 1.0;
        for (double hz = 20.0; hz < 20000.0; hz *= 1.05) {
            const double db = bessel.DbAt(hz);
            EXPECT_LE(db, previous + 1e-9) << hz;  // no overshoot, no ripple
            previous = db;
        }
    }
}

TEST(ChannelResponse, BandsAndCrossoversOfAnOutputSumInDb) {
    OutputChannel out;
    out.bands[4] = {1000, 120, 2.0, 0, 150};  // +3.0 dB
    out.bands[9] = {4000, 210, 1.0, 0, 150};  // -6.0 dB
    out.hpf = {kLinkwitzRiley, 80, 3};        // 24 dB/oct
    out.lpf = {kButterworth, 20000, kSlopeOff};
    // ResponseSettingsOf must turn the raw codes of the output into the same curves as OnlyBand
    // and OnlyFilter. The combined response must equal the sum of the three separate responses in
    // dB within 1e-9. Slope code 3 corresponds to a fourth-order Linkwitz-Riley filter.
    const ChannelResponse all(ResponseSettingsOf(out));
    const ChannelResponse band5(OnlyBand(1000, 3.0, 2.0));
    const ChannelResponse band10(OnlyBand(4000, -6.0, 1.0));
    const ChannelResponse hpf(
        OnlyFilter(CrossoverFamily::kLinkwitzRiley, 4, 80, PassSide::kHighPass));
    for (double hz : {30.0, 80.0, 700.0, 1000.0, 4000.0, 12000.0})
        EXPECT_NEAR(all.DbAt(hz), band5.DbAt(hz) + band10.DbAt(hz) + hpf.DbAt(hz), 1e-9) << hz;
    // Two bands and two second-order sections; flat bands and the Off low-pass add nothing.
    EXPECT_EQ(all.SectionCount(), 2 + 2);
}

TEST(ChannelResponse, FlatSettingsAreZeroEverywhere) {
    OutputChannel out;
    const ChannelResponse flat(ResponseSettingsOf(out));
    for (double hz : {20.0, 1000.0, 20000.0})
        EXPECT_EQ(flat.DbAt(hz), 0.0);
    const ChannelResponse lpf(
        OnlyFilter(CrossoverFamily::kButterworth, 2, 1000.0, PassSide::kLowPass));
    // A second-order Butterworth low-pass has its zero at 24000 Hz, so the level there must be
    // below -150 dB.
    EXPECT_LT(lpf.DbAt(24000.0), -150.0);  // the zero at the Nyquist frequency
}

}  // namespace
}  // namespace korvel
