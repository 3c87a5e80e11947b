#include <gtest/gtest.h>

#include "spectrum_fixture.h"

namespace korvel {
namespace {

using test::kBand1k;
using test::kBandCentres;
using test::SpectrumFixture;

TEST_F(SpectrumFixture, FoundByNameWithTheSizeForItsDpi) {
    EXPECT_EQ(spectrum->size(), QSize(992, 214));
    EXPECT_EQ(CSpectrum::InitialSize(120), QSize(1240, 268));
    EXPECT_EQ(CSpectrum::InitialSize(150), QSize(1488, 321));
    EXPECT_EQ(CSpectrum::InitialSize(180), QSize(1736, 375));
    EXPECT_EQ(CSpectrum::InitialSize(192), QSize(1984, 428));
    const PlotLayout& l = spectrum->Layout();
    EXPECT_EQ(l.left, 30);
    EXPECT_EQ(l.right, 984);
    EXPECT_EQ(l.zeroDbY, 101);
    EXPECT_EQ(Peak(kBand1k), QPoint(570, 65));
}

TEST_F(SpectrumFixture, SettersIgnoreOutOfRangeValues) {
    BandValues<uint32_t> codes;
    codes.fill(301);
    codes[0] = 0;
    codes[1] = 300;
    spectrum->SetBandGainCodes(codes);
    EXPECT_DOUBLE_EQ(spectrum->BandGain(0), 15.0);
    EXPECT_DOUBLE_EQ(spectrum->BandGain(1), -15.0);
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), 6.0);  // 301 left it alone
    BandValues<uint32_t> hz = kBandCentres;
    hz[0] = 19;
    hz[1] = 20001;
    hz[2] = 20;
    spectrum->SetBandFreqs(hz);
    EXPECT_EQ(spectrum->BandFreq(0), 20u);
    EXPECT_EQ(spectrum->BandFreq(1), 25u);
    EXPECT_EQ(spectrum->BandFreq(2), 20u);

    spectrum->SetFilters(100, 5000, 8, 7, 1, 2, true);
    EXPECT_EQ(spectrum->FilterFlags(), 1u);
    EXPECT_EQ(spectrum->HpfSlope(), 0);
    EXPECT_EQ(spectrum->LpfSlope(), 48);

    EXPECT_FALSE(spectrum->SelectBand(31));
    EXPECT_EQ(spectrum->SelectedBand(), -1);
    EXPECT_TRUE(spectrum->SelectBand(4));
    EXPECT_EQ(spectrum->SelectedBand(), 4);
    EXPECT_EQ(spectrum->HoverBand(), 4);
    EXPECT_TRUE(spectrum->SelectBand(-1));
    EXPECT_EQ(spectrum->SelectedBand(), -1);
}

TEST_F(SpectrumFixture, HoverHighlightsWithoutSelectingAndPressSelects) {
    // Select the high-pass first by dragging its marker a little.
    const int hx = spectrum->HpfMarkerX();
    const int markerY = spectrum->Layout().bottom - 2 * spectrum->Layout().rowHeight + 3;
    Press(QPoint(hx + 2, markerY));
    Move(QPoint(hx + 4, markerY));
    Release(QPoint(hx + 4, markerY));
    ASSERT_EQ(spectrum->SelectedFilter(), 0);

    const QPoint peak = Peak(kBand1k);
    Move(peak + QPoint(7, -8));  // inside: left and top edges belong to the handle
    EXPECT_EQ(spectrum->HoverBand(), kBand1k);
    EXPECT_EQ(spectrum->HoverFilter(), -1);
    EXPECT_EQ(spectrum->SelectedBand(), -1);
    EXPECT_EQ(spectrum->SelectedFilter(), 0);
    Move(peak + QPoint(8, 0));  // outside: the last hovered band stays
    EXPECT_EQ(spectrum->HoverBand(), kBand1k);

    Press(peak);
    EXPECT_EQ(spectrum->SelectedBand(), kBand1k);
    EXPECT_EQ(spectrum->SelectedFilter(), -1);
    EXPECT_EQ(spectrum->DragBand(), kBand1k);
    EXPECT_TRUE(spectrum->CaptureOn());
    Release(peak);
    EXPECT_EQ(spectrum->DragBand(), -1);
    EXPECT_FALSE(spectrum->CaptureOn());
    // A press away from every handle selects nothing new.
    Press(peak + QPoint(0, 40));
    EXPECT_EQ(spectrum->DragBand(), -1);
    EXPECT_EQ(spectrum->SelectedBand(), kBand1k);
}

TEST_F(SpectrumFixture, ParametricBandDragMovesGainAndFrequencyAndPinsAtTheEdges) {
    const PlotLayout l = spectrum->Layout();
    const int32_t ppd = spectrum->PixelsPerDecade();
    const QPoint peak = Peak(kBand1k);
    Press(peak);
    Move(QPoint(700, 50));
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), YToGain(l, 50));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), XToFreq(l, ppd, 700));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 2558u);
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 4.32);
    EXPECT_EQ(Peak(kBand1k), QPoint(FreqToX(l, ppd, 2558), 50));

    // Onto the plot corner itself: still inside, the values follow.
    Move(QPoint(l.right, l.top));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 20000u);
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), 15.0);
    // Beyond it, outside the graph's window: the values keep the last ones taken inside and the
    // handle stays where they put it, at the corner, before any repaint.
    MoveUnpainted(QPoint(l.right + 80, l.top - 35));
    EXPECT_EQ(spectrum->DragBand(), kBand1k);
    EXPECT_EQ(spectrum->Curve().bandPoints[kBand1k][3], (PixelPoint{l.right, l.top}));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 20000u);
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), 15.0);
    Settle();
    EXPECT_EQ(Peak(kBand1k), QPoint(l.right, l.top));
    // A jump from there to the far side, outside again: the values do not change, and neither
    // does the handle, before the repaint or after it.
    MoveUnpainted(QPoint(-35, -35));
    EXPECT_EQ(spectrum->Curve().bandPoints[kBand1k][3], (PixelPoint{l.right, l.top}));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 20000u);
    Settle();
    EXPECT_EQ(Peak(kBand1k), QPoint(l.right, l.top));
    // Below the graph but level with the plot: the frequency follows, the gain does not.
    Move(QPoint(500, 250));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), XToFreq(l, ppd, 500));
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), 15.0);

    Release(QPoint(500, 250));  // released outside the plot and outside the graph
    EXPECT_EQ(spectrum->DragBand(), -1);
    EXPECT_FALSE(spectrum->CaptureOn());
    Move(QPoint(300, 150));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), XToFreq(l, ppd, 500));
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), 15.0);
}

TEST_F(SpectrumFixture, GraphicModeDragsOnlyVerticallyWithoutQArrows) {
    spectrum->SetParamMode(false);
    const QPoint peak = Peak(kBand1k);
    Press(peak);
    Move(QPoint(800, 131));
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), -5.0);
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 1000u);
    EXPECT_EQ(Peak(kBand1k), QPoint(570, 131));
    MoveUnpainted(QPoint(800, 400));  // below the plot: the gain and the handle stay
    EXPECT_EQ(spectrum->Curve().bandPoints[kBand1k][3], (PixelPoint{570, 131}));
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), -5.0);
    Release(QPoint(800, 400));
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 1000u);
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 4.32);
    // The band stays selected, but a press where the right arrow would be grabs nothing.
    ASSERT_EQ(spectrum->SelectedBand(), kBand1k);
    const QPoint moved = Peak(kBand1k);
    Press(QPoint(moved.x() + 56 + 25, moved.y()));
    EXPECT_EQ(spectrum->QGrab(), 0);
    EXPECT_FALSE(spectrum->CaptureOn());
    Move(QPoint(moved.x() + 60, moved.y()));
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 4.32);
}

TEST_F(SpectrumFixture, RightQArrowDragSetsQFromThePointer) {
    const QPoint peak = Peak(kBand1k);
    Press(peak);
    Release(peak);  // selects the band; the repaint places the arrows at 99 - trunc(43.2) = 56
    ASSERT_EQ(spectrum->QOffset(), 56);
    const int c = peak.x();
    Press(QPoint(c + 56 + 20, peak.y()));  // left edge of the right arrow
    EXPECT_EQ(spectrum->QGrab(), 1);
    EXPECT_TRUE(spectrum->CaptureOn());
    MoveUnpainted(QPoint(c + 30, peak.y()));  // the arrow's near edge 10 pixels out: Q 9.0
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 9.0);
    EXPECT_EQ(spectrum->Curve().bandPoints[kBand1k][6].x, c + 44);  // 398 / 9 = 44.2
    // The arrows stand where that Q puts them, one pixel closer than the pointer, before and
    // after the repaint alike.
    EXPECT_EQ(spectrum->QOffset(), 9);
    Settle();
    EXPECT_EQ(spectrum->QOffset(), 9);
    Move(QPoint(c + 10, peak.y()));
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 10.0);
    MoveUnpainted(QPoint(c + 400, peak.y() + 300));     // far beyond the end, outside the graph
    EXPECT_NEAR(spectrum->BandQ(kBand1k), 0.1, 1e-12);  // held at 99 pixels out
    EXPECT_EQ(spectrum->QOffset(), 99);                 // 10 - 9.9 lies a hair below 0.1
    Release(QPoint(c + 400, peak.y() + 300));
    EXPECT_EQ(spectrum->QGrab(), 0);
    EXPECT_FALSE(spectrum->CaptureOn());
    EXPECT_EQ(spectrum->BandFreq(kBand1k), 1000u);
    EXPECT_DOUBLE_EQ(spectrum->BandGain(kBand1k), 6.0);
}

TEST_F(SpectrumFixture, LeftQArrowDrag) {
    ASSERT_TRUE(spectrum->SelectBand(kBand1k));
    Settle();
    const QPoint peak = Peak(kBand1k);
    const int c = peak.x();
    Press(QPoint(c - 56 - 38, peak.y() + 5));  // left and lowest edge of the left arrow
    EXPECT_EQ(spectrum->QGrab(), -1);
    MoveUnpainted(QPoint(c - 38 - 25, peak.y()));  // 25 pixels out
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 7.5);
    EXPECT_EQ(spectrum->QOffset(), 24);
    MoveUnpainted(QPoint(c - 138, peak.y()));  // held at 99 pixels out
    EXPECT_NEAR(spectrum->BandQ(kBand1k), 0.1, 1e-12);
    EXPECT_EQ(spectrum->QOffset(), 99);
    MoveUnpainted(QPoint(c, peak.y()));  // held at 0
    EXPECT_DOUBLE_EQ(spectrum->BandQ(kBand1k), 10.0);
    EXPECT_EQ(spectrum->QOffset(), -1);
    Release(QPoint(c, peak.y()));
    EXPECT_EQ(spectrum->QGrab(), 0);
}

TEST_F(SpectrumFixture, QArrowsAreHitWhereTheNewQPutsThemBeforeAnyRepaint) {
    ASSERT_TRUE(spectrum->SelectBand(kBand1k));
    Settle();  // arrows drawn 56 pixels out for Q 4.32
    const QPoint peak = Peak(kBand1k);
    BandValues<double> q;
    q.fill(1.0);
    spectrum->SetBandQs(q);  // arrows belong 89 pixels out now
    EXPECT_EQ(spectrum->QOffset(), 89);
    PressUnpainted(QPoint(peak.x() + 89 + 20, peak.y()));
    EXPECT_EQ(spectrum->QGrab(), 1);
    ReleaseUnpainted(QPoint(peak.x() + 89 + 20, peak.y()));
    PressUnpainted(QPoint(peak.x() - 56 - 30, peak.y()));  // where the old left arrow was
    EXPECT_EQ(spectrum->QGrab(), 0);
}

TEST_F(SpectrumFixture, HighPassMarkerDragToAndBeyondTheEdges) {
    const PlotLayout l = spectrum->Layout();
    const int32_t ppd = spectrum->PixelsPerDecade();
    const int hx = spectrum->HpfMarkerX();
    EXPECT_EQ(hx, FreqToX(l, ppd, 80) - 5);
    const int y = l.bottom - 2 * l.rowHeight;
    Move(QPoint(hx + 9, y + 13));
    EXPECT_EQ(spectrum->HoverFilter(), 0);
    Press(QPoint(hx + 9, y + 13));
    EXPECT_EQ(spectrum->MarkerDrag(), 0);
    EXPECT_TRUE(spectrum->CaptureOn());
    Move(QPoint(400, y));
    EXPECT_EQ(spectrum->HpfFreq(), XToFreq(l, ppd, 400));
    EXPECT_EQ(spectrum->SelectedFilter(), 0);
    EXPECT_EQ(spectrum->SelectedBand(), -1);
    EXPECT_EQ(spectrum->Curve().hpfPoints[1].x, FreqToX(l, ppd, spectrum->HpfFreq()));
    Move(QPoint(l.left, y));
    EXPECT_EQ(spectrum->HpfFreq(), 20u);
    Move(QPoint(l.right, y));
    EXPECT_EQ(spectrum->HpfFreq(), 20000u);
    Move(QPoint(l.right + 30, y + 200));  // outside the graph
    EXPECT_EQ(spectrum->HpfFreq(), 20000u);
    Move(QPoint(-30, y));
    EXPECT_EQ(spectrum->HpfFreq(), 20u);
    Release(QPoint(-30, y));
    EXPECT_EQ(spectrum->MarkerDrag(), -1);
    EXPECT_FALSE(spectrum->CaptureOn());
    EXPECT_EQ(spectrum->HoverFilter(), 0);
}

TEST_F(SpectrumFixture, LowPassMarkerDragToAndBeyondTheEdges) {
    const PlotLayout l = spectrum->Layout();
    const int32_t ppd = spectrum->PixelsPerDecade();
    const int lx = spectrum->LpfMarkerX();
    const int y = l.bottom - l.rowHeight - 15;
    Press(QPoint(lx, y));
    EXPECT_EQ(spectrum->MarkerDrag(), 1);
    Move(QPoint(300, y));
    EXPECT_EQ(spectrum->LpfFreq(), XToFreq(l, ppd, 300));
    EXPECT_EQ(spectrum->SelectedFilter(), 1);
    EXPECT_EQ(spectrum->HoverFilter(), 1);
    Move(QPoint(l.left, y));
    EXPECT_EQ(spectrum->LpfFreq(), 20u);
    Move(QPoint(l.left - 1, y));
    EXPECT_EQ(spectrum->LpfFreq(), 20u);
    Move(QPoint(l.right, y));
    EXPECT_EQ(spectrum->LpfFreq(), 20000u);
    Move(QPoint(2000, -20));  // beyond the host window
    EXPECT_EQ(spectrum->LpfFreq(), 20000u);
    Release(QPoint(2000, -20));
    EXPECT_EQ(spectrum->MarkerDrag(), -1);
    Move(QPoint(300, y));
    EXPECT_EQ(spectrum->LpfFreq(), 20000u);  // no drag any more
}

TEST_F(SpectrumFixture, TogglingTheCurrentChannelOverlayChangesNothingVisible) {
    ChannelBandValues<uint32_t> gains;
    for (auto& ch : gains) {
        ch.fill(150);
    }
    gains[0][5] = 40;  // the current channel's own overlay copy differs from its live values
    gains[3][25] = 250;
    spectrum->SetAllGainCodes(gains);
    Settle();
    const QImage before = spectrum->grab().toImage();
    spectrum->ToggleOverlay(0);
    EXPECT_EQ(spectrum->OverlayMask(), 1u);
    EXPECT_EQ(spectrum->grab().toImage(), before);
    spectrum->ToggleOverlay(3);
    EXPECT_NE(spectrum->grab().toImage(), before);
    spectrum->ToggleOverlay(3);
    spectrum->ToggleOverlay(0);
    EXPECT_EQ(spectrum->OverlayMask(), 0u);
}

TEST_F(SpectrumFixture, BandNumbersStayClearOfTheGainScaleAndInsideTheGraph) {
    // Every band flat: band 1 sits on the 0 dB line at 20 Hz, band 31 at 20 kHz.
    BandValues<uint32_t> flat;
    flat.fill(150);
    spectrum->SetBandGainCodes(flat);
    spectrum->RebuildBands(true, kSpectrumBands);
    Settle();
    ASSERT_EQ(Peak(0), QPoint(spectrum->Layout().left, spectrum->Layout().zeroDbY));
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(spectrum->BandNumberRect(0).intersects(spectrum->GainLabelRect(i)))
            << "band 1 over gain label " << i;
    }
    EXPECT_TRUE(spectrum->rect().contains(spectrum->BandNumberRect(kSpectrumBands - 1)))
        << "band 31 cut at the right edge";
    EXPECT_TRUE(spectrum->rect().contains(spectrum->GainLabelRect(3)));
}

}  // namespace
}  // namespace korvel
