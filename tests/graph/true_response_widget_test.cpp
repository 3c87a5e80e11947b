// The true response overlay of the graph: off by default and then invisible, drawn where the
// settings' real levels lie, and computed again only when an output's settings change.

#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

#include "core/graph/pen_colors.h"
#include "spectrum_fixture.h"

namespace korvel::test {
namespace {

class TrueResponseOverlay : public SpectrumFixture {
  protected:
    QImage Shot() {
        Settle();
        return spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QToolButton* Button() {
        return spectrum->findChild<QToolButton*>(QStringLiteral("btnTrueResponse"));
    }

    // The current output's true curve: its pen colour halfway to white.
    static QRgb TrueCurveColour() {
        const QRgb pen = CurvePenArgb(0);
        return qRgb((qRed(pen) + 255) / 2, (qGreen(pen) + 255) / 2, (qBlue(pen) + 255) / 2);
    }

    // A dash period of 12 columns has 6 drawn: a dashed curve shows within 6 columns of x.
    static bool ColourNear(const QImage& image, int x, double y, QRgb colour) {
        return test::ColourNear(image, x, y, colour, 6);
    }
};

TEST_F(TrueResponseOverlay, IsOffByDefaultAndLeavesTheGraphAsItWasWhenTurnedOff) {
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->isChecked());
    EXPECT_EQ(spectrum->TrueResponse(), TrueResponseMode::kOff);
    const QImage before = Shot();
    Button()->click();
    EXPECT_EQ(spectrum->TrueResponse(), TrueResponseMode::kCurrent);
    const QImage on = Shot();
    EXPECT_NE(on, before);
    Button()->click();
    EXPECT_EQ(spectrum->TrueResponse(), TrueResponseMode::kOff);
    EXPECT_EQ(Shot(), before);
}

TEST_F(TrueResponseOverlay, DrawsTheRealLevelsOnTheGraphsAxes) {
    // +6 dB at 1 kHz with Q 4.32 and 24 dB/oct Butterworth at 80 Hz and 8 kHz: at 1 kHz the
    // curve is at +6 dB, an octave above the high-pass corner it is near 0 dB.
    spectrum->SetTrueResponseMode(TrueResponseMode::kCurrent);
    const QImage image = Shot();
    const PlotLayout& l = spectrum->Layout();
    const int32_t ppd = spectrum->PixelsPerDecade();
    ResponseSettings s;
    s.bands.push_back({1000.0, 6.0, 4.32});
    s.highPass = {CrossoverFamily::kButterworth, 4, 80.0};
    s.lowPass = {CrossoverFamily::kButterworth, 4, 8000.0};
    const ChannelResponse response(s);
    // Away from the band numbers, which are written over the curves along 0 dB.
    for (double hz : {1000.0, 3000.0, 10000.0, 70.0}) {
        SCOPED_TRACE(hz);
        const double db = response.DbAt(hz);
        const int x = FreqToX(l, ppd, static_cast<uint32_t>(hz));
        EXPECT_TRUE(ColourNear(image, x, l.zeroDbY - l.rowHeight * db / 5.0, TrueCurveColour()))
            << "no dash near " << db << " dB";
    }
    // Nothing of it where the stylised curve alone is: 3 dB above the real level at 3 kHz.
    const int x3k = FreqToX(l, ppd, 3000);
    EXPECT_FALSE(ColourNear(image, x3k, l.zeroDbY - l.rowHeight * (response.DbAt(3000) + 3) / 5.0,
                            TrueCurveColour()));
}

TEST_F(TrueResponseOverlay, OutputsAreComputedOnceAndAgainOnlyWhenTheirSettingsChange) {
    spectrum->SetOverlayMask(0b1011);  // outputs 1, 2 and 4; output 1 is the current one
    spectrum->SetTrueResponseMode(TrueResponseMode::kCurrent);
    Shot();
    EXPECT_EQ(spectrum->TrueResponseCurves().Computations(), 1);
    Shot();
    spectrum->update();
    Shot();
    EXPECT_EQ(spectrum->TrueResponseCurves().Computations(), 1);

    spectrum->findChild<QAction*>(QStringLiteral("actTrueResponseOverlays"))->trigger();
    EXPECT_EQ(spectrum->TrueResponse(), TrueResponseMode::kWithOverlays);
    Shot();
    EXPECT_EQ(spectrum->TrueResponseCurves().Computations(), 3);

    BandValues<uint32_t> gains;
    gains.fill(150);
    gains[3] = 180;
    spectrum->SetBandGainCodes(gains);
    spectrum->update();
    Shot();
    EXPECT_EQ(spectrum->TrueResponseCurves().Computations(), 4);  // the current output only

    spectrum->resize(spectrum->width() + 100, spectrum->height());
    Shot();
    EXPECT_EQ(spectrum->TrueResponseCurves().Computations(), 7);  // new axes: all three again

    // The button turns the last choice back on.
    Button()->click();
    EXPECT_EQ(spectrum->TrueResponse(), TrueResponseMode::kOff);
    Button()->click();
    EXPECT_EQ(spectrum->TrueResponse(), TrueResponseMode::kWithOverlays);
}

}  // namespace
}  // namespace korvel::test
