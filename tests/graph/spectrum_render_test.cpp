// Renders a fixed scene of the graph to a PNG in the build folder and checks that each curve's
// colour lies where the curve model puts that curve.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <cmath>
#include <map>
#include <vector>

#include "core/graph/curve_builders.h"
#include "core/graph/draw_response.h"
#include "core/graph/pen_colors.h"
#include "recording_sink.h"
#include "spectrum_fixture.h"
#include "ui/graph/graph_fonts.h"

namespace korvel {
namespace {

using test::kBandCentres;

// One channel of the scene. Gain codes become dB as 15 - code / 10, so 150 is 0 dB, 90 is +6, 60
// is +9, 240 is -9 and 30 is +12. A slope code of 8 turns both filters off.
struct SceneChannel {
    BandValues<uint32_t> gainCodes;
    double q = 1.41;
    uint32_t hpfHz = 20;
    uint32_t lpfHz = 20000;
    uint32_t slopeCode = 8;  // off
};

// Every band at code 150, so 0 dB. The filters keep the 20 Hz and 20 kHz defaults and stay off.
SceneChannel Flat() {
    SceneChannel ch;
    ch.gainCodes.fill(150);
    return ch;
}

// Returns the largest single-channel difference, not the sum that ColourNear uses. A limit of 12
// therefore keeps each of red, green and blue within 12.
int ColourDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

class SpectrumRender : public test::SpectrumFixture {
  protected:
    static constexpr int kCurrent = 2;
    static constexpr int kSelected = 17;  // 1 kHz

    // Four channels are defined (0, 2, 5 and 9) and every other channel falls back to Flat. All
    // channels go to the widget's per-channel arrays, while channel 2 also supplies the live band
    // and filter values. Band 17 is then selected.
    void LoadScene() {
        channels[kCurrent] = Flat();
        channels[kCurrent].gainCodes[kSelected] = 90;  // +6 dB
        channels[kCurrent].hpfHz = 50;
        channels[kCurrent].lpfHz = 12000;
        channels[kCurrent].slopeCode = 1;  // 12 dB/oct
        channels[0] = Flat();
        channels[0].gainCodes[7] = 60;  // +9 dB at 100 Hz
        channels[5] = Flat();
        channels[5].gainCodes[24] = 240;  // -9 dB at 5 kHz
        channels[9] = Flat();
        channels[9].gainCodes[28] = 30;  // +12 dB at 12.5 kHz
        channels[9].q = 3.0;

        ChannelBandValues<double> q{};
        ChannelBandValues<uint32_t> hz{};
        ChannelBandValues<uint32_t> gains{};
        ChannelValues<uint32_t> hp{}, lp{}, slope{};
        ChannelValues<int> type{};
        for (int ch = 0; ch < kSpectrumChannels; ++ch) {
            const SceneChannel& c = channels.count(ch) ? channels[ch] : Flat();
            q[ch].fill(c.q);
            hz[ch] = kBandCentres;
            gains[ch] = c.gainCodes;
            hp[ch] = c.hpfHz;
            lp[ch] = c.lpfHz;
            slope[ch] = c.slopeCode;
        }
        // The live setters take only the current channel. SetFilters gets the same slope code for
        // both filters and filter type 0.
        spectrum->SetBandQs(q[kCurrent]);
        spectrum->SetBandFreqs(kBandCentres);
        spectrum->SetBandGainCodes(gains[kCurrent]);
        spectrum->SetAllQs(q);
        spectrum->SetAllFreqs(hz);
        spectrum->SetAllGainCodes(gains);
        spectrum->SetFilters(hp[kCurrent], lp[kCurrent], slope[kCurrent], slope[kCurrent], 0, 0,
                             false);
        spectrum->SetAllFilters(hp, lp, slope, slope, type, type);
        spectrum->SetCurrentChannel(kCurrent);
        spectrum->ResetSelection();
        spectrum->SetParamMode(true);
        // Channel 7 is left out of the mask so the first test can check that its colour never
        // appears.
        spectrum->SetOverlayMask((1u << 0) | (1u << kCurrent) | (1u << 5) | (1u << 9));
        ASSERT_TRUE(spectrum->SelectBand(kSelected));
    }

    // What the curve model draws for one channel of the scene.
    test::RecordingSink Expected(int ch) {
        // Only called for channels in the map, so operator[] finds an existing entry here.
        const SceneChannel& c = channels[ch];
        const PlotLayout& l = spectrum->Layout();
        const int32_t ppd = spectrum->PixelsPerDecade();
        CBezier curve;
        for (int b = 0; b < kSpectrumBands; ++b) {
            // Builds a fresh curve from the scene's settings alone, using the widget's layout and
            // pixels per decade. The widget's own curve therefore serves only to compare against.
            BuildBandPoints(curve, b, l, ppd, kBandCentres[b], 15.0 - c.gainCodes[b] / 10.0, c.q);
        }
        // For example, slope code 1 gives 6 * 2 = 12 dB/oct with flags 0, and code 8 gives slope 0
        // with flags 3.
        const int slope = c.slopeCode < 8 ? 6 * (static_cast<int>(c.slopeCode) + 1) : 0;
        BuildFilterPoints(curve, l, ppd, FilterSettings{c.hpfHz, slope, 0},
                          FilterSettings{c.lpfHz, slope, 0});
        const uint32_t flags = c.slopeCode < 8 ? 0u : 3u;
        test::RecordingSink sink;
        // Only the current channel is drawn with a selected band. No channel has a selected
        // filter.
        DrawResponse(curve, l, ch == kCurrent ? kSelected : -1, -1, flags, sink);
        return sink;
    }

    // Areas that text or the highlight (painted after the curves) may cover.
    bool Obscured(int x, int y) {
        // Band numbers sit relative to each band's peak point. One-digit numbers (bands 1 to 9)
        // start 3 pixels left of it and two-digit numbers start 8 pixels left, and each box grows
        // by 2 pixels on every side.
        const QFontMetrics numbers(GraphFont(16));
        for (int b = 0; b < kSpectrumBands; ++b) {
            const PixelPoint& p = spectrum->Curve().bandPoints[b][3];
            const int left = p.x - (b + 1 < 10 ? 3 : 8);
            const QRect box = numbers.boundingRect(QString::number(b + 1))
                                  .translated(left, p.y - 7 + numbers.ascent())
                                  .adjusted(-2, -2, 2, 2);
            if (box.contains(x, y)) {
                return true;
            }
        }
        const auto& sel = spectrum->Curve().bandPoints[kSelected];
        // Every column from the selected band's first handle point to its seventh, plus 2 pixels,
        // counts as covered in any row.
        if (x >= sel[0].x - 2 && x <= sel[6].x + 2) {
            return true;  // readout, Q arrows and the highlight of the selected band
        }
        const PlotLayout& l = spectrum->Layout();
        // The two filter markers as 20 x 26 boxes. The high-pass box sits in the lower-but-one row
        // and the low-pass box in the last row.
        const QRect hpMarker(spectrum->HpfMarkerX() - 4, l.bottom - 2 * l.rowHeight - 4, 20, 26);
        const QRect lpMarker(spectrum->LpfMarkerX() - 4, l.bottom - l.rowHeight - 19, 20, 26);
        return hpMarker.contains(x, y) || lpMarker.contains(x, y);
    }

    // A std::map keeps keys in order, so the drawing-order loop visits channels 0, 5 and 9 in
    // ascending order before the current channel is appended.
    std::map<int, SceneChannel> channels;
};

TEST_F(SpectrumRender, CurvesAppearInTheirColoursWhereTheModelPutsThem) {
    LoadScene();
    Settle();
    // Converting to RGB32 makes every pixel opaque, so comparisons against the pen colour ignore
    // alpha.
    const QImage image = spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QStringLiteral(GRAPH_TEST_OUTPUT_DIR "/spectrum_scene.png");
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
    // The widget's size at 96 dpi, matching the fixture test.
    ASSERT_EQ(image.size(), QSize(992, 214));

    // Drawing order: overlays by channel, the current channel last.
    std::vector<std::pair<int, test::RecordingSink>> drawn;
    for (const auto& [ch, settings] : channels) {
        if (ch != kCurrent) {
            drawn.emplace_back(ch, Expected(ch));
        }
    }
    drawn.emplace_back(kCurrent, Expected(kCurrent));
    const PlotLayout& l = spectrum->Layout();
    for (size_t order = 0; order < drawn.size(); ++order) {
        const auto& [ch, sink] = drawn[order];
        const QRgb pen = CurvePenArgb(ch);
        int checked = 0;
        int matched = 0;
        for (const auto& run : sink.runs) {
            // The first and last points of each run are skipped because the slope test reads both
            // neighbours.
            for (size_t i = 1; i + 1 < run.size(); ++i) {
                const int x = static_cast<int>(run[i].x);
                const int y = static_cast<int>(std::floor(run[i].y));
                // Steep points are skipped, since there the stroke may fill rows beyond the ±1 row
                // that is sampled. Points within 3 pixels of the plot's top or bottom are skipped
                // too.
                if (std::abs(run[i + 1].y - run[i - 1].y) > 3.0f || y < l.top + 3 ||
                    y > l.bottom - 3 || Obscured(x, y)) {
                    continue;
                }
                bool covered = false;  // by a curve drawn later, within 5 px on this column
                // A curve drawn later hides this point if its y at the same column lies within 5
                // pixels. YAt gives no value where that curve has no point.
                for (size_t later = order + 1; later < drawn.size(); ++later) {
                    const auto oy = drawn[later].second.YAt(x);
                    covered = covered || (oy && std::abs(*oy - run[i].y) < 5.0f);
                }
                if (covered) {
                    continue;
                }
                ++checked;
                int best = 255;
                // The pen colour may land one row above or below the floored y.
                for (int row = y - 1; row <= y + 1; ++row) {
                    best = std::min(best, ColourDistance(image.pixel(x, row), pen));
                }
                if (best <= 12) {
                    ++matched;
                } else {
                    ADD_FAILURE() << "channel " << ch << " at (" << x << ", " << run[i].y
                                  << "): got #" << std::hex << (image.pixel(x, y) & 0xFFFFFF)
                                  << " want #" << (pen & 0xFFFFFF);
                }
            }
        }
        // A floor of 40 checked points keeps a scene where almost everything is skipped from
        // passing on zero checks.
        EXPECT_GE(checked, 40) << "channel " << ch;
        EXPECT_EQ(matched, checked) << "channel " << ch;
    }

    // The current channel is not drawn twice: nowhere is there colour of channel 2 where only
    // its overlay copy (identical here) would be, so check instead that a channel outside the
    // mask left no trace: channel 7's colour appears nowhere.
    int strayPixels = 0;
    // Scans the whole image for channel 7's pen colour.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            strayPixels += ColourDistance(image.pixel(x, y), CurvePenArgb(7)) <= 12 ? 1 : 0;
        }
    }
    EXPECT_EQ(strayPixels, 0);
}

TEST_F(SpectrumRender, HighlightAndQArrowsOfTheSelectedBand) {
    LoadScene();
    Settle();
    const QImage image = spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PlotLayout& l = spectrum->Layout();
    const PixelPoint peak = spectrum->Curve().bandPoints[kSelected][3];
    // Right Q arrow: offset 99 - trunc(14.1) = 85, shaft centre at c + 85 + 20 + 9.
    ASSERT_EQ(spectrum->QOffset(), 85);
    // The arrow's shaft centre is 85 + 20 + 9 = 114 pixels right of the peak, on the peak's row.
    // The expected colour is yellow: strong red and green, almost no blue.
    const QRgb arrow = image.pixel(peak.x + 85 + 29, peak.y);
    EXPECT_GE(qRed(arrow), 195);
    EXPECT_GE(qGreen(arrow), 195);
    EXPECT_LE(qBlue(arrow), 12);
    const QRgb leftArrow = image.pixel(peak.x - 85 - 29, peak.y);
    // The left arrow mirrors the right one at the same distance, so the two pixels must be
    // identical.
    EXPECT_EQ(leftArrow, arrow);

    // Inside the bump, left of the readout and above the band numbers: the brown highlight at
    // half alpha over the background.
    const test::RecordingSink sink = Expected(kCurrent);
    const int32_t ppd = spectrum->PixelsPerDecade();
    int found = 0;
    // Columns from 120 to 53 pixels left of the peak, which lie inside the 1 kHz bump.
    for (int x = peak.x - 120; x < peak.x - 52; ++x) {
        const auto y = sink.YAt(x);
        ASSERT_TRUE(y.has_value());
        // Columns within 1 pixel of the 500, 600 and 700 Hz grid lines carry the grid colour and
        // are skipped.
        const bool onGrid = std::abs(x - FreqToX(l, ppd, 500)) <= 1 ||
                            std::abs(x - FreqToX(l, ppd, 600)) <= 1 ||
                            std::abs(x - FreqToX(l, ppd, 700)) <= 1;
        if (onGrid) {
            continue;
        }
        // Rows start 3 below the curve and stop 8 above the 0 dB line, staying clear of both the
        // stroke and the band numbers.
        for (int row = static_cast<int>(std::ceil(*y)) + 3; row < l.zeroDbY - 8; ++row) {
            const QRgb got = image.pixel(x, row);
            EXPECT_LE(ColourDistance(got, qRgb(0x30, 0x20, 0x17)), 3)
                << "at (" << x << ", " << row << ") #" << std::hex << (got & 0xFFFFFF);
            ++found;
        }
    }
    EXPECT_GE(found, 10);
}

// The background and grid are kept between repaints; a change of scale must still move them.
TEST_F(SpectrumRender, GridFollowsAScaleChange) {
    const QRgb axis = qRgb(0x2C, 0x63, 0x38);
    // Only x is checked against the image bounds. The rows used are the plot's own top rows.
    auto axisAt = [](const QImage& image, int x, int y) {
        return x >= 0 && x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == (axis & 0xFFFFFF);
    };
    const QImage before = spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PlotLayout old = spectrum->Layout();
    // Half a row below the plot's top, where the flat channel draws no curve.
    const int row = old.top + old.rowHeight / 2;  // above every curve of the flat channel
    ASSERT_TRUE(axisAt(before, old.right, row));

    // The new scale must move the plot's right edge (the ASSERT_NE below checks this). The last
    // check then shows the kept background was redrawn rather than reused.
    spectrum->SetScales(0.8f, 1.0f);
    const QImage after = spectrum->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PlotLayout& l = spectrum->Layout();
    ASSERT_NE(l.right, old.right);
    const int newRow = l.top + l.rowHeight / 2;
    EXPECT_TRUE(axisAt(after, l.right, newRow));
    EXPECT_FALSE(axisAt(after, old.right, newRow));
}

}  // namespace
}  // namespace korvel
