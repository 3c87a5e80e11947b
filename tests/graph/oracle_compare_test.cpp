// The production synthesis walks each segment's samples once; the reference restarts its scan
// for every column. Both must give bit-identical runs and polygons.

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "core/graph/draw_response.h"
#include "random_channel.h"
#include "recording_sink.h"
#include "response_oracle.h"

namespace korvel {
namespace {

// Floats are compared exactly, since both paths must give bit-identical output. An ASSERT failure
// only leaves this helper, so callers check HasFatalFailure to stop.
void ExpectSame(const test::RecordingSink& got, const oracle::Result& want, int channel) {
    ASSERT_EQ(got.runs.size(), want.runs.size()) << "channel " << channel;
    for (size_t r = 0; r < want.runs.size(); ++r) {
        ASSERT_EQ(got.runs[r].size(), want.runs[r].size()) << "channel " << channel << " run " << r;
        for (size_t i = 0; i < want.runs[r].size(); ++i) {
            ASSERT_EQ(got.runs[r][i].x, want.runs[r][i].x) << "channel " << channel;
            ASSERT_EQ(got.runs[r][i].y, want.runs[r][i].y)
                << "channel " << channel << " at x " << want.runs[r][i].x;
        }
    }
    ASSERT_EQ(got.polygon.has_value(), want.hasPolygon) << "channel " << channel;
    if (want.hasPolygon) {
        ASSERT_EQ(got.polygon->size(), want.polygon.size());
        for (size_t i = 0; i < want.polygon.size(); ++i) {
            ASSERT_EQ((*got.polygon)[i].x, want.polygon[i].x) << "channel " << channel;
            ASSERT_EQ((*got.polygon)[i].y, want.polygon[i].y) << "channel " << channel;
        }
    }
}

// Each value describes one screen: the DPI and horizontal scale passed to ComputePixelsPerDecade,
// and the client rectangle the layout is computed from.
struct Screen {
    int dpi;
    float hScale;
    ClientRect client;
};

// GoogleTest finds this overload to print a Screen readably in test names and failure messages.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.dpi << " dpi, scale " << s.hScale << ", " << s.client.right << "x" << s.client.bottom;
}

class SweepVersusOracle : public testing::TestWithParam<Screen> {};

TEST_P(SweepVersusOracle, RandomChannelsGiveIdenticalOutput) {
    const Screen screen = GetParam();
    const int32_t ppd = ComputePixelsPerDecade(screen.dpi, screen.hScale);
    const PlotLayout layout = ComputeLayout(screen.client, ppd);
    // The seed depends on the DPI and the client height, so each screen gets its own fixed
    // sequence and any failure reproduces.
    std::mt19937 rng(static_cast<uint32_t>(screen.dpi * 7919 + screen.client.bottom));
    int runsSeen = 0;
    int polygonsSeen = 0;
    for (int channel = 0; channel < 400; ++channel) {
        // Every fourth channel allows wild Q, so bands whose outer control points cross over are
        // compared too.
        const test::RandomChannel ch = test::MakeRandomChannel(rng, layout, ppd, channel % 4 == 3);
        test::RecordingSink sink;
        DrawResponse(ch.curve, layout, ch.selectedBand, ch.selectedFilter, ch.filterFlags, sink);
        const oracle::Result want = oracle::DrawResponse(ch.curve, layout, ch.selectedBand,
                                                         ch.selectedFilter, ch.filterFlags);
        ExpectSame(sink, want, channel);
        // The test stops at the first mismatching channel instead of repeating failures for all
        // 400.
        if (HasFatalFailure()) {
            return;
        }
        runsSeen += static_cast<int>(want.runs.size());
        polygonsSeen += want.hasPolygon ? 1 : 0;
    }
    // The random channels must actually exercise visible curves and highlights.
    EXPECT_GT(runsSeen, 400);
    EXPECT_GT(polygonsSeen, 100);
}

// The values cover five DPIs at matching client sizes, one 1.37 horizontal scale, and a 600 x 120
// client narrower than the 954 px plot.
INSTANTIATE_TEST_SUITE_P(
    Screens, SweepVersusOracle,
    testing::Values(Screen{96, 1.0f, {0, 0, 992, 214}}, Screen{120, 1.0f, {0, 0, 1240, 268}},
                    Screen{144, 1.0f, {0, 0, 1488, 321}}, Screen{168, 1.0f, {0, 0, 1736, 375}},
                    Screen{192, 1.0f, {0, 0, 1984, 428}}, Screen{96, 1.37f, {0, 0, 1400, 301}},
                    Screen{96, 1.0f, {0, 0, 600, 120}}));

TEST(SweepVersusOracle, UnsetChannelsMatchToo) {
    // Control points never built (all at the origin) and points of a 0 Hz / Q 0 band.
    const PlotLayout layout = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    CBezier curve;
    BuildBandPoints(curve, 3, layout, 318, 0, 3.0, 0.0);
    // Flags 0..3 cover every on/off pair of the two filters, and band 3 stays selected so its
    // polygon is compared as well.
    for (uint32_t flags = 0; flags < 4; ++flags) {
        test::RecordingSink sink;
        DrawResponse(curve, layout, 3, -1, flags, sink);
        // Channel -1 marks this fixed case in failure messages.
        ExpectSame(sink, oracle::DrawResponse(curve, layout, 3, -1, flags), -1);
    }
}

}  // namespace
}  // namespace korvel
