// One output's measurement session: the level shift over the crossovers' passband, a target file
// placed on the axis, and the levels and pixel curves the graph draws.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/graph/measure_curves.h"
#include "core/graph/true_response.h"
#include "core/measure/measure_session.h"

namespace korvel {
namespace {

MeasuredResponse SessionPoints(std::vector<ResponsePoint> points) {
    return MeasuredResponse{std::move(points)};
}

// 70 dB up to 200 Hz, 80 dB from 210 Hz: a shift over the range above 200 Hz sees 80 dB only.
OutputMeasurement TwoLevelMeasurement() {
    OutputMeasurement m;
    m.measured = SessionPoints({{20, 70}, {200, 70}, {210, 80}, {20000, 80}});
    return m;
}

ResponseSettings SessionCrossovers(int hpOrder, double hpHz, int lpOrder, double lpHz) {
    ResponseSettings s;
    s.highPass = {CrossoverFamily::kLinkwitzRiley, hpOrder, hpHz};
    s.lowPass = {CrossoverFamily::kLinkwitzRiley, lpOrder, lpHz};
    return s;
}

TEST(MeasureSession, ShiftMeetsTheTargetsMeanOverThePassbandOnly) {
    OutputMeasurement m = TwoLevelMeasurement();
    // Over the whole range the mean lies between the two levels.
    const double whole = MeasurementShift(m, SessionCrossovers(0, 0, 0, 0));
    EXPECT_LT(whole, -70.0);
    EXPECT_GT(whole, -80.0);
    // What a high-pass at 210 Hz cuts does not count.
    EXPECT_NEAR(MeasurementShift(m, SessionCrossovers(4, 210, 0, 0)), -80.0, 1e-9);
    // A house curve's mean over 1..20 kHz: its treble slope halfway (log axis) is the mean.
    m.target = HouseCurve{0.0, 80.0, -1.0};
    m.range = {1000, 16000};
    EXPECT_NEAR(MeasurementShift(m, SessionCrossovers(0, 0, 0, 0)), -80.0 - 2.0, 1e-6);
    // Nothing to shift without a measurement or a range.
    EXPECT_EQ(MeasurementShift(OutputMeasurement{}, SessionCrossovers(0, 0, 0, 0)), 0.0);
    m.range = {20, 100};
    EXPECT_EQ(MeasurementShift(m, SessionCrossovers(2, 300, 0, 0)), 0.0);
}

TEST(MeasureSession, TargetFileIsPlacedAtZeroDbAtOneKilohertzWithItsShapeKept) {
    const MeasuredResponse placed =
        PlacedTargetFile(SessionPoints({{20, 96}, {500, 88}, {2000, 84}, {20000, 80}}));
    EXPECT_NEAR(TargetAt(TargetCurve{placed}, 1000.0), 0.0, 1e-9);
    EXPECT_NEAR(TargetAt(TargetCurve{placed}, 20.0), 10.0, 1e-9);
    EXPECT_NEAR(TargetAt(TargetCurve{placed}, 20000.0), -6.0, 1e-9);
}

TEST(MeasureSession, PredictedIsShiftedMeasurementPlusTheSettingsResponse) {
    OutputMeasurement m = TwoLevelMeasurement();
    m.target = HouseCurve{};
    ResponseSettings s;
    s.bands = {{1000.0, -4.5, 2.0}};
    const std::vector<double> hz = {100.0, 1000.0, 5000.0};
    std::vector<double> measured(3), target(3), predicted(3);
    MeasureLevels(m, -75.0, ChannelResponse(s), hz, {measured, target, predicted});
    EXPECT_NEAR(measured[0], -5.0, 1e-9);
    EXPECT_NEAR(measured[1], 5.0, 1e-9);
    EXPECT_NEAR(predicted[1], 5.0 - 4.5, 1e-9);  // a peaking band gives its gain at its centre
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(predicted[i], measured[i] + ChannelResponse(s).DbAt(hz[i]), 1e-9);
        EXPECT_NEAR(target[i], TargetAt(m.target, hz[i]), 1e-12);
    }
}

class MeasureCurves : public ::testing::Test {
  protected:
    void SetUp() override {
        ppd = ComputePixelsPerDecade(96, 1.0f);
        layout = ComputeLayout(ClientRect{0, 0, 992, 214}, ppd);
        m.measured = SessionPoints({{20, 85}, {20000, 85}});
        settings.bands = {{1000.0, 6.0, 1.0}};
    }
    int32_t ppd = 0;
    PlotLayout layout;
    OutputMeasurement m;
    ResponseSettings settings;
    MeasureCurveCache cache;
};

TEST_F(MeasureCurves, OneSamplePerColumnOnTheGraphsAxes) {
    const MeasureSamples& s = cache.Samples(2, m, 1, settings, layout, ppd);
    const size_t columns = static_cast<size_t>(layout.right - layout.left + 1);
    ASSERT_EQ(s.measured.size(), columns);
    ASSERT_EQ(s.target.size(), columns);
    ASSERT_EQ(s.predicted.size(), columns);
    EXPECT_NEAR(s.shiftDb, -85.0, 1e-9);
    // Flat measurement met with a flat target: both on the 0 dB line.
    EXPECT_NEAR(s.measured[10].y, layout.zeroDbY, 1e-9);
    EXPECT_NEAR(s.target[10].y, layout.zeroDbY, 1e-9);
    // At 1 kHz the predicted result is the band's 6 dB above.
    const int x1k = FreqToX(layout, ppd, 1000);
    const PointD& p = s.predicted[static_cast<size_t>(x1k - layout.left)];
    EXPECT_EQ(p.x, x1k);
    EXPECT_NEAR(p.y, LevelY(layout, 6.0), 0.5);
}

TEST_F(MeasureCurves, ComputedAgainOnlyWhenSessionSettingsOrPlotChange) {
    cache.Samples(0, m, 1, settings, layout, ppd);
    cache.Samples(0, m, 1, settings, layout, ppd);
    EXPECT_EQ(cache.Computations(), 1);
    cache.Samples(1, m, 1, settings, layout, ppd);  // every output has its own
    EXPECT_EQ(cache.Computations(), 2);
    settings.bands[0].gainDb = 3.0;
    const double before = cache.Samples(0, m, 1, settings, layout, ppd).predicted[300].y;
    EXPECT_EQ(cache.Computations(), 3);
    // A band edit computes the predicted result alone: it follows the new gain.
    const int x1k = FreqToX(layout, ppd, 1000);
    EXPECT_NEAR(cache.Samples(0, m, 1, settings, layout, ppd)
                    .predicted[static_cast<size_t>(x1k - layout.left)]
                    .y,
                LevelY(layout, 3.0), 0.5);
    m.measured = SessionPoints({{20, 85}, {1000, 90}, {20000, 85}});
    EXPECT_EQ(cache.Samples(0, m, 1, settings, layout, ppd).predicted[300].y, before)
        << "the session's revision names its state";
    EXPECT_NE(cache.Samples(0, m, 2, settings, layout, ppd).predicted[300].y, before);
    EXPECT_EQ(cache.Computations(), 4);
    cache.Samples(0, m, 2, settings, ComputeLayout(ClientRect{0, 0, 1240, 268}, ppd), ppd);
    EXPECT_EQ(cache.Computations(), 5);
}

}  // namespace
}  // namespace korvel
