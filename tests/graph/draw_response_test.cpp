/*
 * Checks DrawResponse against hand-worked results on the 96 DPI design layout and on a 192 DPI
 * one. The fixture keeps one CBezier and fills its band and filter control points through the
 * curve builders, using the fixture's current ppd and layout. It then draws into a fresh
 * RecordingSink and inspects the emitted runs and the highlight polygon. UseDpi must come before
 * any Band or Filters call in a test, because the builders place points with whatever layout is
 * current at that moment.
 */
#include "core/graph/draw_response.h"

#include <gtest/gtest.h>

#include "core/graph/curve_builders.h"
#include "recording_sink.h"

namespace korvel {
namespace {

using test::RecordingSink;

// Setting both flags takes both filters out of the sum, so only the bands shape the curve.
constexpr uint32_t kBothOff = kHighPassOffFlag | kLowPassOffFlag;

class Response : public testing::Test {
  protected:
    void UseDpi(int dpi, ClientRect client) {
        ppd = ComputePixelsPerDecade(dpi, 1.0f);
        layout = ComputeLayout(client, ppd);
    }
    void Band(int index, uint32_t hz, double gain, double q) {
        BuildBandPoints(curve, index, layout, ppd, hz, gain, q);
    }
    void Filters(FilterSettings hp, FilterSettings lp) {
        BuildFilterPoints(curve, layout, ppd, hp, lp);
    }
    // Each call returns a new sink, so runs and polygonCount reflect this draw alone; -1 selects
    // no band or filter.
    RecordingSink Draw(uint32_t flags, int selBand = -1, int selFilter = -1) {
        RecordingSink sink;
        DrawResponse(curve, layout, selBand, selFilter, flags, sink);
        return sink;
    }

    // These defaults match 96 DPI at scale 1. The 992 x 214 client gives plot columns 30..984, 30
    // px rows of 5 dB, and the 0 dB line at y 101.
    int32_t ppd = 318;
    PlotLayout layout = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    CBezier curve;
};

TEST_F(Response, WorkedExampleBandAlone) {
    Band(4, 1000, 6.0, 1.41);
    const RecordingSink sink = Draw(kBothOff);
    ASSERT_EQ(sink.runs.size(), 1u);
    const auto& run = sink.runs[0];
    ASSERT_EQ(run.size(), 955u);  // every column, left to right
    EXPECT_EQ(run.front().x, 30.0f);
    EXPECT_EQ(run.back().x, 984.0f);
    // 1 kHz falls on column 570, and +6 dB is 6 px per dB, so the peak is at 101 - 36 = 65.
    EXPECT_EQ(*sink.YAt(570), 65.0f);
    EXPECT_NEAR(*sink.YAt(520), 83.9f, 0.05f);
    EXPECT_NEAR(*sink.YAt(620), 84.2f, 0.05f);
    EXPECT_EQ(*sink.YAt(286), 101.0f);  // left of P0 the band adds nothing
    // Column 853 lies just right of the band's second segment, which ends at 852 as the polygon
    // test shows.
    EXPECT_EQ(*sink.YAt(853), 101.0f);
    EXPECT_FALSE(sink.polygon.has_value());
}

TEST_F(Response, WorkedExampleHighPassEntersOnTheBottomLine) {
    Filters(FilterSettings{100, 24, 0}, FilterSettings{});
    // Only the high-pass is summed, and columns left of its first control point are pushed below
    // the bottom, so the single run starts at that point on the bottom line.
    const RecordingSink sink = Draw(kLowPassOffFlag);
    ASSERT_EQ(sink.runs.size(), 1u);
    const auto& run = sink.runs[0];
    EXPECT_EQ(run.front().x, 198.0f);
    EXPECT_EQ(run.front().y, static_cast<float>(layout.bottom));
    EXPECT_EQ(run.back().x, 984.0f);
    EXPECT_EQ(run.back().y, 101.0f);
    EXPECT_LT(run[1].y, run.front().y);
    EXPECT_GT(run[1].y, run[10].y);  // rising towards the corner
}

TEST_F(Response, ZeroGainBandsAddNothing) {
    // Each band is flat, and a zero-gain segment lies on the 0 dB line, so it adds y - 101 = 0 to
    // every column it covers.
    for (int b = 0; b < 31; ++b) {
        Band(b, 20 + 600 * b, 0.0, 0.3 + 0.3 * b);
    }
    const RecordingSink sink = Draw(kBothOff);
    ASSERT_EQ(sink.runs.size(), 1u);
    for (const CurvePoint& p : sink.runs[0]) {
        ASSERT_EQ(p.y, 101.0f) << p.x;
    }
}

TEST_F(Response, BandsSumColumnByColumn) {
    Band(0, 1000, 6.0, 1.41);
    Band(1, 1000, 6.0, 1.41);
    const RecordingSink sink = Draw(kBothOff);
    EXPECT_EQ(*sink.YAt(570), 29.0f);  // two +6 dB peaks on one column
    // Each band lifts column 520 by about 17.1 px, so the two together lift it by twice that.
    EXPECT_NEAR(*sink.YAt(520), 101.0f - 2 * (101.0f - 83.9f), 0.1f);
}

TEST_F(Response, CurveLeavingAndReenteringTheBottomGivesTwoRuns) {
    // Two -15 dB bands make -30 dB, 180 px below 101 and far past the bottom at 191. The first run
    // ends clamped to 191, and the second resumes snapped to 191.
    Band(0, 1000, -15.0, 2.0);
    Band(1, 1000, -15.0, 2.0);
    const RecordingSink sink = Draw(kBothOff);
    ASSERT_EQ(sink.runs.size(), 2u);
    const auto& first = sink.runs[0];
    const auto& second = sink.runs[1];
    EXPECT_EQ(first.front().x, 30.0f);
    EXPECT_EQ(first.back().y, 191.0f);
    EXPECT_EQ(second.front().y, 191.0f);
    EXPECT_EQ(second.back().x, 984.0f);
    EXPECT_LT(first.back().x, 570.0f);
    EXPECT_GT(second.front().x, 570.0f);
    for (const auto& run : sink.runs) {
        for (const CurvePoint& p : run) {
            EXPECT_GE(p.y, 11.0f);
            EXPECT_LE(p.y, 191.0f);
        }
    }
}

// +30 dB would reach 101 - 180, so the curve is cut at the top line, 11, on both sides of the
// peak.
TEST_F(Response, CurveAboveTheTopIsClampedAndSplit) {
    Band(0, 1000, 15.0, 2.0);
    Band(1, 1000, 15.0, 2.0);
    const RecordingSink sink = Draw(kBothOff);
    ASSERT_EQ(sink.runs.size(), 2u);
    EXPECT_EQ(sink.runs[0].back().y, 11.0f);
    EXPECT_EQ(sink.runs[1].front().y, 11.0f);
}

TEST_F(Response, HighPassAtTwentyHertzPushesNoColumnDown) {
    Filters(FilterSettings{20, 48, 0}, FilterSettings{20000, 48, 0});
    const RecordingSink sink = Draw(kLowPassOffFlag);
    // P0 lies 954 px left of the plot; only the slope's tail inside is summed.
    ASSERT_EQ(sink.runs.size(), 1u);
    ASSERT_EQ(sink.runs[0].size(), 955u);
    EXPECT_GT(sink.runs[0].front().y, 101.0f);
    EXPECT_LT(sink.runs[0].front().y, 191.0f);
    // From column 193 on, nothing of the slope is left, so the zero line shows unchanged.
    EXPECT_EQ(*sink.YAt(30 + 162 + 1), 101.0f);
}

TEST_F(Response, HighPassStopBandAndABoostInsideIt) {
    UseDpi(192, ClientRect{0, 0, 1984, 428});
    // At 192 DPI a 2 kHz high-pass starts inside the plot: every column left of P0 is pushed
    // below the bottom line.
    Filters(FilterSettings{2000, 24, 0}, FilterSettings{});
    const int32_t p0x = curve.hpfPoints[0].x;
    ASSERT_GT(p0x, layout.left + 100);
    RecordingSink sink = Draw(kLowPassOffFlag);
    for (const auto& run : sink.runs) {
        EXPECT_GT(run.front().x, static_cast<float>(p0x));
    }
    // A +15 dB band at 40 Hz lifts those columns back up by three rows.
    Band(0, 40, 15.0, 4.0);
    sink = Draw(kLowPassOffFlag);
    const int32_t c = curve.bandPoints[0][3].x;
    ASSERT_LT(c, p0x);
    ASSERT_TRUE(sink.YAt(c).has_value());
    // +15 dB is three 5 dB rows. The stop band first put this column at bottom + 0.01, so it lands
    // three rows above that.
    EXPECT_NEAR(*sink.YAt(c), layout.bottom + 0.01f - 3 * layout.rowHeight, 1e-3f);
    // The flag, not the frequency, takes the filter out: nothing is pushed down.
    sink = Draw(kBothOff);
    EXPECT_EQ(*sink.YAt(layout.left), static_cast<float>(layout.zeroDbY));
}

TEST_F(Response, LowPassStopBand) {
    UseDpi(192, ClientRect{0, 0, 1984, 428});
    Filters(FilterSettings{}, FilterSettings{200, 12, 1});
    const int32_t p3x = curve.lpfPoints[3].x;
    ASSERT_LT(p3x, layout.right - 100);
    const RecordingSink sink = Draw(kHighPassOffFlag);
    ASSERT_FALSE(sink.runs.empty());
    EXPECT_EQ(sink.runs[0].front().x, static_cast<float>(layout.left));
    for (const auto& run : sink.runs) {
        EXPECT_LE(run.back().x, static_cast<float>(p3x));
    }
    // Columns right of the last low-pass point are pushed below the bottom and belong to no run.
    EXPECT_FALSE(sink.YAt(p3x + 1).has_value());
    EXPECT_FALSE(sink.YAt(layout.right).has_value());
}

TEST_F(Response, LowPassNeverPlacedCoversTheWholePlot) {
    // Fresh control points lie at the origin: an enabled low-pass there pushes every column
    // down (and writes nothing outside the column array); only a boost shows through.
    RecordingSink sink = Draw(kHighPassOffFlag);
    // Every column sits at 101 + 90.01 = 191.01, below the bottom line, so no run is drawn.
    EXPECT_TRUE(sink.runs.empty());
    Band(0, 1000, 6.0, 1.0);
    sink = Draw(kHighPassOffFlag);
    ASSERT_EQ(sink.runs.size(), 1u);
    // The first column the band lifts into range follows one below the bottom, so it is snapped
    // onto the bottom line.
    EXPECT_EQ(sink.runs[0].front().y, 191.0f);
    // At 570 the +6 dB peak lifts 191.01 by 36 px.
    EXPECT_NEAR(*sink.YAt(570), 191.01f - 36.0f, 1e-3f);
}

TEST_F(Response, FlatSlopeFilterLeavesTheZeroLine) {
    Filters(FilterSettings{1000, 0, 0}, FilterSettings{1000, 0, 0});
    const RecordingSink sink = Draw(0);
    ASSERT_EQ(sink.runs.size(), 1u);
    for (const CurvePoint& p : sink.runs[0]) {
        EXPECT_NEAR(p.y, 101.0f, 1e-3f);
    }
}

TEST_F(Response, SelectedBandPolygon) {
    Band(4, 1000, 6.0, 1.41);
    Band(30, 20, -6.0, 0.5);
    RecordingSink sink = Draw(kBothOff, 4);
    ASSERT_TRUE(sink.polygon.has_value());
    // The 78 points are both band segments at 39 samples each. Sample 38 ends the first segment at
    // the peak (570, 65), and sample 39 starts the second at the same x.
    ASSERT_EQ(sink.polygon->size(), 78u);
    EXPECT_EQ((*sink.polygon)[0].x, 287.0f);
    EXPECT_EQ((*sink.polygon)[38].x, 570.0f);
    EXPECT_EQ((*sink.polygon)[38].y, 65.0f);
    EXPECT_EQ((*sink.polygon)[39].x, 570.0f);
    EXPECT_EQ((*sink.polygon)[77].x, 852.0f);
    // A band reaching past the left edge is clamped in x only.
    sink = Draw(kBothOff, 30);
    ASSERT_TRUE(sink.polygon.has_value());
    EXPECT_EQ((*sink.polygon)[0].x, 30.0f);
    // y is not clamped for a band: the -6 dB peak sits at 101 + 36 = 137.
    EXPECT_EQ((*sink.polygon)[38].y, 137.0f);
    EXPECT_EQ(sink.polygonCount, 1);
}

TEST_F(Response, SelectedFilterPolygonIsClampedAndClosed) {
    Filters(FilterSettings{100, 24, 0}, FilterSettings{5000, 24, 0});
    RecordingSink sink = Draw(0, -1, 0);
    ASSERT_TRUE(sink.polygon.has_value());
    const auto& hp = *sink.polygon;
    // The 41 points are the filter's 39 samples clamped to the plot in x and y, then two left-edge
    // corners at the zero line and the bottom that close the shape.
    ASSERT_EQ(hp.size(), 41u);
    EXPECT_EQ(hp[0].x, 30.0f);
    EXPECT_EQ(hp[0].y, 191.0f);
    EXPECT_EQ(hp[38].x, 414.0f);
    EXPECT_EQ(hp[39].x, 30.0f);
    EXPECT_EQ(hp[39].y, 101.0f);
    EXPECT_EQ(hp[40].x, 30.0f);
    EXPECT_EQ(hp[40].y, 191.0f);
    sink = Draw(0, -1, 1);
    ASSERT_TRUE(sink.polygon.has_value());
    const auto& lp = *sink.polygon;
    ASSERT_EQ(lp.size(), 41u);
    EXPECT_EQ(lp[38].x, 984.0f);
    EXPECT_EQ(lp[39].x, 984.0f);
    // The low-pass closes on the right edge instead, bottom first and then the zero line.
    EXPECT_EQ(lp[39].y, 191.0f);
    EXPECT_EQ(lp[40].y, 101.0f);
    // A filter that is off is not sampled and highlights nothing.
    sink = Draw(kLowPassOffFlag, -1, 1);
    EXPECT_FALSE(sink.polygon.has_value());
}

}  // namespace
}  // namespace korvel
