#include "core/graph/plot_layout.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(PlotLayout, DesignSizeAt96Dpi) {
    const int32_t ppd = ComputePixelsPerDecade(96, 1.0f);
    EXPECT_EQ(ppd, 318);
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 992, 214}, ppd);
    EXPECT_EQ(l.rowHeight, 30);
    EXPECT_EQ(l.top, 11);
    EXPECT_EQ(l.bottom, 191);
    EXPECT_EQ(l.zeroDbY, 101);
    EXPECT_EQ(l.left, 30);
    EXPECT_EQ(l.right, 984);
}

TEST(PlotLayout, WideClientCentresThePlotAndOddRemainderSplits) {
    // h = 300 - 32 = 268: rowHeight 44, remainder 4, half 2.
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 1200, 300}, 318);
    EXPECT_EQ(l.rowHeight, 44);
    EXPECT_EQ(l.top, 12);
    EXPECT_EQ(l.bottom, 300 - 2 - 22);
    EXPECT_EQ(l.zeroDbY, l.bottom - 132);
    EXPECT_EQ(l.left, 30 + (1200 - 954 - 40) / 2);
    EXPECT_EQ(l.right, l.left + 954);
    // Too narrow for centring: the plot starts at 30 and may run past the client.
    const PlotLayout narrow = ComputeLayout(ClientRect{0, 0, 500, 214}, 318);
    EXPECT_EQ(narrow.left, 30);
    EXPECT_EQ(narrow.right, 984);
}

struct DpiCase {
    int dpi;
    int32_t ppd;
};

class PerDpi : public testing::TestWithParam<DpiCase> {};

TEST_P(PerDpi, PixelsPerDecadeAndEdgeFrequencies) {
    const DpiCase c = GetParam();
    EXPECT_EQ(ComputePixelsPerDecade(c.dpi, 1.0f), c.ppd);
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 4000, 500}, c.ppd);
    EXPECT_EQ(l.right - l.left, 3 * c.ppd);
    EXPECT_EQ(XToFreq(l, c.ppd, l.left), 20u);
    EXPECT_EQ(XToFreq(l, c.ppd, l.right), 20000u);
    EXPECT_EQ(FreqToX(l, c.ppd, 20), l.left);
    EXPECT_EQ(FreqToX(l, c.ppd, 20000), l.right);
}

INSTANTIATE_TEST_SUITE_P(Bands, PerDpi,
                         testing::Values(DpiCase{72, 318}, DpiCase{96, 318}, DpiCase{109, 318},
                                         DpiCase{110, 396}, DpiCase{131, 396}, DpiCase{132, 477},
                                         DpiCase{144, 477}, DpiCase{157, 477}, DpiCase{158, 557},
                                         DpiCase{187, 557}, DpiCase{188, 636}, DpiCase{192, 636},
                                         DpiCase{300, 636}));

TEST(PlotLayout, HorizontalScaleIsTruncated) {
    EXPECT_EQ(ComputePixelsPerDecade(96, 1.5f), 477);
    EXPECT_EQ(ComputePixelsPerDecade(96, 1.3f), 413);  // 413.4
    EXPECT_EQ(ComputePixelsPerDecade(192, 0.999f), 635);
}

TEST(PlotLayout, FrequencyMappingTruncates) {
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    EXPECT_EQ(FreqToX(l, 318, 1000), 570);  // 540.27 px into the plot
    EXPECT_EQ(FreqToX(l, 318, 100), 252);
    EXPECT_EQ(XToFreq(l, 318, 570), 998u);  // 998.03 Hz: the round trip does not come back
    EXPECT_EQ(XToFreq(l, 318, 571), 1005u);
    // Positions beyond the plot still map (the drag code limits them itself).
    EXPECT_EQ(XToFreq(l, 318, 29), 19u);
}

TEST(PlotLayout, GainMapping) {
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    EXPECT_EQ(GainToY(l, 0.0), 101);
    EXPECT_EQ(GainToY(l, 6.0), 65);
    EXPECT_EQ(GainToY(l, 15.0), 11);
    EXPECT_EQ(GainToY(l, -15.0), 191);
    EXPECT_EQ(GainToY(l, 0.1), 100);   // 100.4
    EXPECT_EQ(GainToY(l, -0.1), 101);  // 101.6 truncates back onto the 0 dB line
    EXPECT_DOUBLE_EQ(YToGain(l, 65), 6.0);
    EXPECT_DOUBLE_EQ(YToGain(l, 191), -15.0);
    EXPECT_DOUBLE_EQ(YToGain(l, 100), 5.0 / 30.0);
}

TEST(PlotLayout, MarkerSitsFivePixelsLeftOfTheCorner) {
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    EXPECT_EQ(MarkerX(l, 318, 20), 25);
    EXPECT_EQ(MarkerX(l, 318, 1000), 565);
}

TEST(PlotLayout, QArrowsCloseInAsTheQRises) {
    const PixelPoint handle{500, 80};
    struct Case {
        double q;
        int32_t offset;
    };
    // 99 - trunc(10 q); a dragged arrow's offset gives back 10 - offset / 10.
    for (const Case c : {Case{0.1, 98}, Case{4.32, 56}, Case{1.41, 85}, Case{10.0, -1}}) {
        EXPECT_EQ(QArrowOffset(c.q), c.offset) << c.q;
    }
    EXPECT_DOUBLE_EQ(QForArrowOffset(0), 10.0);
    EXPECT_DOUBLE_EQ(QForArrowOffset(10), 9.0);
    EXPECT_NEAR(QForArrowOffset(kQArrowOffsetMax), 0.1, 1e-12);

    // The boxes are 18 x 12, 20 pixels plus the offset clear of the handle on either side.
    const PixelBox right = QArrowBox(handle, 56, QArrowSide::kRight);
    EXPECT_EQ(right.left, 576);
    EXPECT_EQ(right.right, 594);
    EXPECT_EQ(right.top, 74);
    EXPECT_EQ(right.bottom, 86);
    const PixelBox left = QArrowBox(handle, 56, QArrowSide::kLeft);
    EXPECT_EQ(left.left, 406);
    EXPECT_EQ(left.right, 424);
    EXPECT_TRUE(left.Contains(406, 74));
    EXPECT_FALSE(left.Contains(424, 80));
    EXPECT_FALSE(left.Contains(410, 86));

    // A dragged arrow's near edge follows the pointer, held to 0..99.
    EXPECT_EQ(QArrowOffsetAt(handle, QArrowSide::kRight, 530), 10);
    EXPECT_EQ(QArrowOffsetAt(handle, QArrowSide::kLeft, 500 - 38 - 25), 25);
    EXPECT_EQ(QArrowOffsetAt(handle, QArrowSide::kRight, 500), 0);
    EXPECT_EQ(QArrowOffsetAt(handle, QArrowSide::kLeft, 0), kQArrowOffsetMax);
}

TEST(PlotLayout, FilterMarkersAndTheirReadouts) {
    const PlotLayout l = ComputeLayout(ClientRect{0, 0, 992, 214}, 318);
    // "H" on the -5 dB line, "L" 15 pixels above the -10 dB line; 10 x 14 boxes.
    const PixelBox h = FilterMarkerBox(l, 318, FilterMarker::kHighPass, 1000);
    EXPECT_EQ(h.left, 565);
    EXPECT_EQ(h.top, 131);
    EXPECT_EQ(h.right, 575);
    EXPECT_EQ(h.bottom, 145);
    const PixelBox lp = FilterMarkerBox(l, 318, FilterMarker::kLowPass, 1000);
    EXPECT_EQ(lp.top, 146);
    EXPECT_EQ(lp.bottom, 160);

    // The readout stands beside the letter, held inside the plot.
    struct Case {
        FilterMarker marker;
        uint32_t hz;
        PixelPoint at;
    };
    for (const Case c : {Case{FilterMarker::kHighPass, 1000, {565, 116}},
                         Case{FilterMarker::kLowPass, 1000, {565, 161}},
                         Case{FilterMarker::kHighPass, 20, {32, 116}},
                         Case{FilterMarker::kLowPass, 20000, {930, 161}}}) {
        EXPECT_EQ(FilterReadoutOrigin(l, 318, c.marker, c.hz), c.at) << c.hz;
    }
    // Too narrow a plot for both limits: a marker left of the plot takes the left one, any
    // other the right one.
    PlotLayout narrow = l;
    narrow.right = narrow.left + 40;
    EXPECT_EQ(FilterReadoutOrigin(narrow, 318, FilterMarker::kHighPass, 20).x, 32);
    EXPECT_EQ(FilterReadoutOrigin(narrow, 318, FilterMarker::kLowPass, 20000).x, 16);
}

TEST(PlotLayout, BandHandleIsSixteenPixelsSquare) {
    const PixelBox box = BandHandleBox(PixelPoint{570, 65});
    EXPECT_TRUE(box.Contains(562, 57));
    EXPECT_TRUE(box.Contains(577, 72));
    EXPECT_FALSE(box.Contains(578, 65));
    EXPECT_FALSE(box.Contains(570, 73));
}

}  // namespace
}  // namespace korvel
