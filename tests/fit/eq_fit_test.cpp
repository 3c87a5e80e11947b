/*
 * Tests FitEqualiser against corrections whose answer is known: curves built from processor bands
 * through ChannelResponse, shaped analog peaks, and generated measurements negated into flat
 * targets. The fit must find the given bands back and keep every band on the processor's steps and
 * limits. It must give the same result for the same request and ignore a constant offset and any
 * point that is not finite. On generated data it must beat FitOnePeakAtATime.
 */
#include "core/fit/eq_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/fit/baseline_fit.h"
#include "generated_measurement.h"

namespace korvel {
namespace {

using generated::AnalogPeakDb;
using generated::LogGrid;
using generated::Measurement;

// The correction that the given processor bands would give, on the usual grid.
Measurement BandsCorrection(const std::vector<PeakBand>& bands) {
    // The grid runs from 20 Hz to 20 kHz at generated::kPointsPerOctave points per octave; the
    // response gets only the bands, and its other two settings are left empty.
    Measurement m;
    m.hz = LogGrid(20.0, 20000.0, generated::kPointsPerOctave);
    const ChannelResponse response(ResponseSettings{bands, {}, {}});
    for (double hz : m.hz)
        m.db.push_back(response.DbAt(hz));
    return m;
}

FitRequest RequestFor(const Measurement& m, int bands) {
    // Only the points and the band count are set, so the range and the gain limits keep their
    // defaults.
    FitRequest r;
    r.freqHz = m.hz;
    r.correctionDb = m.db;
    r.bandCount = bands;
    return r;
}

// The correction that makes the measurement flat.
Measurement FlatTargetFor(Measurement m) {
    for (double& db : m.db)
        db = -db;
    return m;
}

void ExpectFoundBack(const PeakBand& want, const PeakBand& got) {
    SCOPED_TRACE(testing::Message()
                 << "want " << want.freqHz << " Hz " << want.gainDb << " dB Q " << want.q
                 << ", got " << got.freqHz << " Hz " << got.gainDb << " dB Q " << got.q);
    // The tolerances are 1 % in frequency, one 0.1 dB gain step with a hair for rounding, and 5 %
    // in Q.
    EXPECT_NEAR(got.freqHz, want.freqHz, 0.01 * want.freqHz);
    EXPECT_NEAR(got.gainDb, want.gainDb, 0.1 + 1e-9);
    EXPECT_NEAR(got.q, want.q, 0.05 * want.q);
}

TEST(EqFit, FindsASingleSyntheticPeakBack) {
    const PeakBand cases[] = {
        {1234.0, -7.3, 2.47}, {87.0, 4.5, 0.8}, {6500.0, -11.0, 7.5}, {333.3, 2.04, 1.234}};
    for (const PeakBand& peak : cases) {
        for (int bands : {1, 31}) {
            const Measurement m = BandsCorrection({peak});
            const FitResult fit = FitEqualiser(RequestFor(m, bands));
            // The list is expected to have the requested length, with the found peak first.
            ASSERT_EQ(fit.bands.size(), static_cast<size_t>(bands));
            ASSERT_EQ(fit.bandsInUse, 1) << peak.freqHz << " Hz with " << bands << " bands";
            ExpectFoundBack(peak, fit.bands[0]);
            EXPECT_LT(fit.rmsDb, 0.05);
        }
    }
}

TEST(EqFit, FindsPeaksOfDifferentWidthsBack) {
    const std::vector<PeakBand> peaks = {
        {60.0, 5.0, 0.5}, {700.0, -9.0, 6.0}, {2200.0, 3.0, 1.5}, {9000.0, -6.0, 3.0}};
    const Measurement m = BandsCorrection(peaks);
    const FitResult fit = FitEqualiser(RequestFor(m, 4));
    ASSERT_EQ(fit.bandsInUse, 4);
    // Bands are compared by index, so the bands in use are expected in the order the peaks are
    // listed, rising in frequency.
    for (size_t i = 0; i < peaks.size(); ++i)
        ExpectFoundBack(peaks[i], fit.bands[i]);
    EXPECT_LT(fit.rmsDb, 0.05);
}

TEST(EqFit, NeverLeavesWhatTheProcessorHolds) {
    const std::vector<double> hz = LogGrid(20.0, 20000.0, generated::kPointsPerOctave);
    // Builds a correction curve on the grid from one analog peak.
    const auto shaped = [&](double f0, double gainDb, double q) {
        std::vector<double> db;
        for (double f : hz)
            db.push_back(AnalogPeakDb(f, f0, gainDb, q));
        return db;
    };
    // Car-like measurement 7, negated, serves as a realistic target for the range and band-count
    // cases.
    const Measurement car = FlatTargetFor(generated::CarLikeMeasurement(7));
    struct Case {
        const char* what;
        std::vector<double> correction;
        double lo, hi;
        int bands;
        double maxBoost, maxCut;
    };
    // Each case pushes one limit: corrections beyond the gain limits, a range that is narrow or
    // lies below 20 Hz, one band, no boost, a 2.05 dB cut limit, and more bands than the processor
    // has.
    const Case cases[] = {
        {"-30 dB notch to fill", shaped(3000.0, 30.0, 8.0), 20, 20000, 31, 6.0, 15.0},
        {"+20 dB peak to cut", shaped(200.0, -20.0, 2.0), 20, 20000, 31, 6.0, 15.0},
        {"+20 dB boost asked", shaped(800.0, 20.0, 1.0), 20, 20000, 5, 15.0, 15.0},
        {"narrow range", car.db, 950, 1050, 31, 6.0, 15.0},
        {"range below the processor's", car.db, 5, 18, 31, 6.0, 15.0},
        {"one band", car.db, 20, 20000, 1, 6.0, 15.0},
        {"no boost", car.db, 100, 8000, 31, 0.0, 15.0},
        {"little cut, large boost asked", car.db, 20, 20000, 10, 30.0, 2.05},
        {"band count above the processor's", car.db, 20, 20000, 99, 6.0, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitRequest r;
        r.freqHz = hz;
        r.correctionDb = c.correction;
        r.loHz = c.lo;
        r.hiHz = c.hi;
        r.bandCount = c.bands;
        r.maxBoostDb = c.maxBoost;
        r.maxCutDb = c.maxCut;
        const FitResult fit = FitEqualiser(r);
        // A request for 99 bands yields kBandCount, and limits above kMaxBandGainDb are held to
        // it.
        ASSERT_EQ(fit.bands.size(), static_cast<size_t>(std::min(c.bands, kBandCount)));
        const double boost = std::min(c.maxBoost, kMaxBandGainDb);
        const double cut = std::min(c.maxCut, kMaxBandGainDb);
        for (size_t k = 0; k < fit.bands.size(); ++k) {
            const PeakBand& b = fit.bands[k];
            SCOPED_TRACE(testing::Message() << "band " << k << ": " << b.freqHz << " Hz "
                                            << b.gainDb << " dB Q " << b.q);
            EXPECT_EQ(b.freqHz, std::round(b.freqHz));
            EXPECT_GE(b.freqHz, kMinFreqHz);
            EXPECT_LE(b.freqHz, kMaxFreqHz);
            EXPECT_EQ(b.gainDb, std::round(b.gainDb * kGainStepsPerDb) / kGainStepsPerDb);
            EXPECT_LE(b.gainDb, boost);
            EXPECT_GE(b.gainDb, -cut);
            EXPECT_EQ(b.q, std::round(b.q * kQStepsPerUnit) / kQStepsPerUnit);
            EXPECT_GE(b.q, kMinQ);
            EXPECT_LE(b.q, kMaxQ);
            // A band with gain is expected among the bands in use and inside the requested range,
            // whose low end is raised to 20 Hz.
            if (b.gainDb != 0.0) {
                EXPECT_LT(static_cast<int>(k), fit.bandsInUse);
                EXPECT_GE(b.freqHz, std::max(c.lo, 20.0));
                EXPECT_LE(b.freqHz, c.hi);
            }
        }
        // The fit may not end worse than the uncorrected start.
        EXPECT_LE(fit.rmsDb, fit.startRmsDb + 1e-9);
    }
}

// Two runs must agree exactly, band by band and in rms.
TEST(EqFit, SameRequestGivesTheSameBands) {
    const Measurement m = FlatTargetFor(generated::CarLikeMeasurement(3));
    const FitResult a = FitEqualiser(RequestFor(m, 31));
    const FitResult b = FitEqualiser(RequestFor(m, 31));
    ASSERT_EQ(a.bands.size(), b.bands.size());
    for (size_t k = 0; k < a.bands.size(); ++k) {
        EXPECT_EQ(a.bands[k].freqHz, b.bands[k].freqHz) << k;
        EXPECT_EQ(a.bands[k].gainDb, b.bands[k].gainDb) << k;
        EXPECT_EQ(a.bands[k].q, b.bands[k].q) << k;
    }
    EXPECT_EQ(a.rmsDb, b.rmsDb);
}

TEST(EqFit, AConstantErrorCostsNothing) {
    // Adding 9.5 dB everywhere must leave the offset-free error of the first fit's bands
    // unchanged, and the fit of the shifted curve must find the same two bands.
    Measurement m = BandsCorrection({{500.0, -6.0, 2.0}, {3000.0, 4.0, 1.0}});
    const FitResult plain = FitEqualiser(RequestFor(m, 10));
    for (double& db : m.db)
        db += 9.5;
    FitRequest shifted = RequestFor(m, 10);
    EXPECT_NEAR(OffsetFreeRmsDb(shifted, plain.bands), plain.rmsDb, 1e-9);
    const FitResult fit = FitEqualiser(shifted);
    EXPECT_EQ(fit.bandsInUse, 2);
    EXPECT_NEAR(fit.rmsDb, plain.rmsDb, 0.01);
    for (size_t k = 0; k < 2; ++k)
        ExpectFoundBack(plain.bands[k], fit.bands[k]);

    // A flat request (at any level) needs no band at all.
    for (double& db : m.db)
        db = -4.0;
    const FitResult flat = FitEqualiser(RequestFor(m, 31));
    // A constant -4 dB is all offset, so the fit needs no band and its error is exactly zero.
    EXPECT_EQ(flat.bandsInUse, 0);
    EXPECT_EQ(flat.rmsDb, 0.0);
}

TEST(EqFit, PointsThatAreNotNumbersAreLeftOut) {
    const Measurement m = FlatTargetFor(generated::SmoothMeasurement(4));
    Measurement holes = m, without;
    for (size_t i = 0; i < m.hz.size(); ++i) {
        // Every seventh point from index 3 is spoiled, odd indices with NaN and even ones with
        // infinity, and the fit must match a run on the points without them.
        if (i % 7 == 3) {
            holes.db[i] = i % 2 ? std::nan("") : std::numeric_limits<double>::infinity();
        } else {
            without.hz.push_back(m.hz[i]);
            without.db.push_back(m.db[i]);
        }
    }
    const FitResult a = FitEqualiser(RequestFor(holes, 10));
    const FitResult b = FitEqualiser(RequestFor(without, 10));
    ASSERT_EQ(a.bandsInUse, b.bandsInUse);
    for (size_t k = 0; k < a.bands.size(); ++k) {
        EXPECT_EQ(a.bands[k].freqHz, b.bands[k].freqHz) << k;
        EXPECT_EQ(a.bands[k].gainDb, b.bands[k].gainDb) << k;
        EXPECT_EQ(a.bands[k].q, b.bands[k].q) << k;
    }
    EXPECT_TRUE(std::isfinite(a.rmsDb));

    // Nothing to fit: every band flat.
    const FitResult none = FitEqualiser(RequestFor(Measurement{}, 31));
    // An empty measurement still yields the full 31 bands.
    EXPECT_EQ(none.bands.size(), 31u);
    EXPECT_EQ(none.bandsInUse, 0);
    for (const PeakBand& band : none.bands)
        EXPECT_EQ(band.gainDb, 0.0);
}

// With ten bands up to 10 kHz, the fit must get below 0.8 times the error of the
// one-peak-at-a-time baseline, which itself must improve on the start.
TEST(EqFit, FollowsGeneratedMeasurementsBetterThanOnePeakAtATime) {
    for (uint32_t seed : {1u, 2u}) {
        for (const Measurement& measured :
             {generated::CarLikeMeasurement(seed), generated::SmoothMeasurement(seed)}) {
            const Measurement m = FlatTargetFor(measured);
            FitRequest r = RequestFor(m, 10);
            r.hiHz = 10000.0;
            const FitResult baseline = FitOnePeakAtATime(r);
            const FitResult fit = FitEqualiser(r);
            EXPECT_LT(baseline.rmsDb, baseline.startRmsDb);
            EXPECT_LT(fit.rmsDb, 0.8 * baseline.rmsDb) << "seed " << seed;
        }
    }
}

// With 31 bands up to 10 kHz, each of three smooth measurements must end within 0.2 dB rms.
TEST(EqFit, ThirtyOneBandsFollowSmoothMeasurementsWithinAFifthOfADb) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        const Measurement m = FlatTargetFor(generated::SmoothMeasurement(seed));
        FitRequest r = RequestFor(m, 31);
        r.hiHz = 10000.0;
        EXPECT_LE(FitEqualiser(r).rmsDb, 0.2) << "seed " << seed;
    }
}

}  // namespace
}  // namespace korvel
