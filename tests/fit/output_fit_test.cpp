// The fit of one output: the request made from its measurement session and crossovers, and the
// proposed bands stored into the output as the processor holds them.

#include "core/fit/output_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/model/band_defaults.h"
#include "core/model/q_table.h"

namespace korvel {
namespace {

// A measurement at 83 dB with a 6 dB room mode at 120 Hz (Q 3) and a 4 dB dip at 2.5 kHz (Q 2),
// made of the processor's own peaking shapes so that the fit can undo it.
OutputMeasurement ModeAndDip() {
    const ChannelResponse shape(ResponseSettings{{{120.0, 6.0, 3.0}, {2500.0, -4.0, 2.0}}, {}, {}});
    OutputMeasurement m;
    for (double hz = 20.0; hz <= 20000.0; hz *= 1.02)
        m.measured.points.push_back({hz, 83.0 + shape.DbAt(hz)});
    return m;
}

TEST(OutputFit, TakesTheModeAndTheDipAwayWithFewBands) {
    const std::optional<FitResult> fit =
        FitOutput(ModeAndDip(), ResponseSettings{}, {.bandCount = 4});
    ASSERT_TRUE(fit);
    EXPECT_GT(fit->startRmsDb, 1.0);
    EXPECT_LT(fit->rmsDb, 0.1);
    // The mode is cut by a band of its own.
    bool modeCut = false;
    for (int b = 0; b < fit->bandsInUse; ++b) {
        const PeakBand& band = fit->bands[b];
        modeCut =
            modeCut || (std::abs(band.freqHz - 120.0) <= 3.0 && std::abs(band.gainDb + 6.0) <= 0.3);
    }
    EXPECT_TRUE(modeCut);
}

TEST(OutputFit, SameInputsGiveTheSameBands) {
    const std::optional<FitResult> a = FitOutput(ModeAndDip(), ResponseSettings{}, {});
    const std::optional<FitResult> b = FitOutput(ModeAndDip(), ResponseSettings{}, {});
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->bands.size(), b->bands.size());
    for (size_t i = 0; i < a->bands.size(); ++i) {
        EXPECT_EQ(a->bands[i].freqHz, b->bands[i].freqHz);
        EXPECT_EQ(a->bands[i].gainDb, b->bands[i].gainDb);
        EXPECT_EQ(a->bands[i].q, b->bands[i].q);
    }
}

TEST(OutputFit, WhatTheCrossoversCutIsNotChased) {
    // The woofer measured as it is, then played through a steep low-pass at 500 Hz: the 2.5 kHz
    // dip lies beyond it and the low-pass's own slope is no error to correct.
    ResponseSettings settings;
    settings.lowPass = {CrossoverFamily::kLinkwitzRiley, 8, 500.0};
    const std::optional<FitResult> fit = FitOutput(ModeAndDip(), settings, {.maxBoostDb = 3.0});
    ASSERT_TRUE(fit);
    for (int b = 0; b < fit->bandsInUse; ++b) {
        EXPECT_LE(fit->bands[b].freqHz, 500.0);
        EXPECT_LE(fit->bands[b].gainDb, 3.0);
    }
    EXPECT_LT(fit->rmsDb, 0.2);
}

TEST(OutputFit, NothingWithoutAMeasurementOrAPassband) {
    EXPECT_FALSE(FitOutput(OutputMeasurement{}, ResponseSettings{}, {}));
    OutputMeasurement m = ModeAndDip();
    m.range = {20, 100};
    ResponseSettings settings;
    settings.highPass = {CrossoverFamily::kButterworth, 2, 200.0};
    EXPECT_FALSE(FitOutput(m, settings, {}));
}

TEST(OutputFit, StoredBandsAreWhatTheProcessorHoldsAndTheRestIsFlat) {
    DspParams p;
    FitResult fit;
    fit.bands = {{118.0, -6.3, 2.87}, {2511.0, 3.5, 1.5}, kFlatBand};
    fit.bandsInUse = 2;
    p.outputs[4].bands[7].gain = 100;  // an old cut the fit replaces
    ASSERT_TRUE(StoreFittedBands(p, 4, fit));
    const auto& bands = p.outputs[4].bands;
    EXPECT_EQ(bands[0].freq, 118);
    EXPECT_EQ(bands[0].gain, kGainFlat + 63);
    EXPECT_EQ(bands[0].q, 2.87);
    EXPECT_EQ(bands[0].qIndex, QIndexFor(2.87));
    EXPECT_EQ(bands[1].gain, kGainFlat - 35);
    EXPECT_EQ(bands[1].savedGain, bands[1].gain);
    for (int b = 2; b < kBandCount; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(bands[b].gain, kGainFlat);
        EXPECT_EQ(bands[b].freq, DefaultBandFrequency(b));
        EXPECT_EQ(bands[b].q, QTable()[kDefaultQIndex]);
    }
    EXPECT_EQ(p.outputs[3].bands[0].gain, kGainFlat) << "other outputs are the caller's";
    EXPECT_FALSE(StoreFittedBands(p, 4, fit)) << "the same bands again change nothing";
    EXPECT_FALSE(StoreFittedBands(p, kMaxOutputs, fit));
}

}  // namespace
}  // namespace korvel
