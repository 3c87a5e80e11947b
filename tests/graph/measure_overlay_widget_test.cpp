// The measurement overlay of the graph: the predicted result drawn where the shifted
// measurement plus the settings' real levels lie, a fit's preview in place of the bands while
// it is shown, and nothing left behind once the measurement is cleared.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "core/graph/pen_colors.h"
#include "spectrum_fixture.h"

namespace korvel::test {
namespace {

class MeasureOverlay : public SpectrumFixture {
  protected:
    QImage Shot() {
        Settle();
        return spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A measurement at 90 dB everywhere met with a flat target: it lies on the 0 dB line, and
    // the predicted result is the settings' response.
    static OutputMeasurement FlatAt90() {
        OutputMeasurement m;
        m.measured.points = {{20.0, 90.0}, {20000.0, 90.0}};
        return m;
    }

    // Whether a pixel of the output's predicted colour lies within 2 px of the level db at hz.
    bool PredictedAt(const QImage& image, double hz, double db) {
        const QRgb colour = HalfwayToWhiteRgb(CurvePenArgb(0));
        const PlotLayout& l = spectrum->Layout();
        const int x = FreqToX(l, spectrum->PixelsPerDecade(), static_cast<uint32_t>(hz));
        const double y = l.zeroDbY - l.rowHeight * db / 5.0;
        return ColourNear(image, x, y, colour, 1);
    }

    // The fixture's settings: +6 dB at 1 kHz (Q 4.32), 24 dB/oct Butterworth at 80 Hz and 8 kHz.
    static ChannelResponse FixtureResponse() {
        ResponseSettings s;
        s.bands.push_back({1000.0, 6.0, 4.32});
        s.highPass = {CrossoverFamily::kButterworth, 4, 80.0};
        s.lowPass = {CrossoverFamily::kButterworth, 4, 8000.0};
        return ChannelResponse(s);
    }
};

TEST_F(MeasureOverlay, PredictedResultIsTheShiftedMeasurementPlusTheSettings) {
    spectrum->SetMeasurement(0, FlatAt90());
    const QImage image = Shot();
    const ChannelResponse response = FixtureResponse();
    for (double hz : {1000.0, 3000.0, 10000.0}) {
        SCOPED_TRACE(hz);
        EXPECT_TRUE(PredictedAt(image, hz, response.DbAt(hz)));
    }
    // The shift over the passband (80 Hz..8 kHz) brought 90 dB down to the target's 0 dB.
    EXPECT_FALSE(PredictedAt(image, 1000.0, 0.0));
}

TEST_F(MeasureOverlay, APreviewTakesThePlaceOfTheBandsUntilItIsCleared) {
    spectrum->SetMeasurement(0, FlatAt90());
    spectrum->SetMeasurePreview(0, {{1000.0, -6.0, 4.32}});
    QImage image = Shot();
    EXPECT_TRUE(PredictedAt(image, 1000.0, -6.0));
    EXPECT_FALSE(PredictedAt(image, 1000.0, 6.0));
    spectrum->ClearMeasurePreview();
    image = Shot();
    EXPECT_TRUE(PredictedAt(image, 1000.0, 6.0));
}

TEST_F(MeasureOverlay, OnlyTheCurrentAndOverlaidOutputsShowTheirsAndClearingLeavesNothing) {
    const QImage before = Shot();
    spectrum->SetMeasurement(3, FlatAt90());
    EXPECT_EQ(Shot(), before) << "output 4 is neither current nor overlaid";
    spectrum->SetMeasurement(0, FlatAt90());
    EXPECT_NE(Shot(), before);
    spectrum->SetMeasurement(0, OutputMeasurement{});
    EXPECT_EQ(Shot(), before);
}

TEST_F(MeasureOverlay, TheCornerButtonOpensTheMenuOfItsSixItems) {
    auto* button = spectrum->findChild<QToolButton*>(QStringLiteral("btnMeasure"));
    ASSERT_NE(button, nullptr);
    auto* truth = spectrum->findChild<QToolButton*>(QStringLiteral("btnTrueResponse"));
    EXPECT_LT(button->geometry().right(), truth->geometry().left()) << "left of it";
    button->click();
    Settle();
    QMenu* menu = spectrum->MeasureButtonMenu();
    EXPECT_TRUE(menu->isVisible());
    int items = 0;
    for (QAction* a : menu->actions())
        items += a->isSeparator() ? 0 : 1;
    EXPECT_EQ(items, kMeasureItemCount);
    EXPECT_EQ(menu->actions().indexOf(spectrum->MeasureAction(MeasureItem::kLoadMeasurement)), 0);
    menu->close();
}

}  // namespace
}  // namespace korvel::test
