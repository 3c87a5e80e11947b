// The measurement overlay of the graph: its corner button and menu, and its strokes.

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <utility>

#include "core/graph/pen_colors.h"
#include "host/link_advice.h"
#include "ui/graph/corner_button.h"
#include "ui/graph/graph_fonts.h"
#include "ui/graph/spectrum.h"
#include "ui/text/text_table.h"

namespace korvel {

namespace {

// These widths are scaled by m_dpi / 96 when painting, so at 144 DPI the predicted pen is 3.75 px
// wide.
constexpr double kMeasuredPenWidth = 1.0;   // at 96 DPI
constexpr double kTargetPenWidth = 1.0;     // at 96 DPI
constexpr double kPredictedPenWidth = 2.5;  // at 96 DPI
// The dash length is scaled the same way but never falls below 1 px.
constexpr int kTargetDashPixels = 4;
constexpr uint32_t kTargetRgb = 0xD8D8D8;
const QColor kShiftTextColor(0xD8, 0xD8, 0xD8);
constexpr int kShiftFontHeight = 12;  // at 96 DPI

// textId is looked up again through ui::Tr on each retranslation; objectName stays fixed so the
// action can be found whatever the language.
struct MeasureItemName {
    const char* objectName;
    const char* textId;
    bool opensWindow;  // its text ends in an ellipsis
};
// Indexed by MeasureItem.
constexpr std::array<MeasureItemName, kMeasureItemCount> kMeasureItems = {{
    {"actMeasureLoad", "idsMeasureLoad", true},
    {"actTargetFlat", "idsTargetFlat", false},
    {"actTargetHouse", "idsTargetHouse", true},
    {"actTargetFile", "idsTargetFile", true},
    {"actMeasureFit", "idsMeasureFit", true},
    {"actMeasureClear", "idsMeasureClear", false},
}};

}  // namespace

void CSpectrum::SetupMeasureButton() {
    m_measureButton = new QToolButton(this);
    m_measureButton->setObjectName(QStringLiteral("btnMeasure"));
    StyleCornerButton(*m_measureButton, m_dpi);
    // The menu is parented to the button, so Qt deletes it with the button.
    m_measureMenu = new QMenu(m_measureButton);
    for (size_t i = 0; i < kMeasureItems.size(); ++i) {
        // The separator splits the load and target items from fit and clear.
        if (static_cast<MeasureItem>(i) == MeasureItem::kFit) {
            m_measureMenu->addSeparator();
        }
        // Actions start with no text; RetranslateMeasure fills it in at the end of setup.
        QAction* action = m_measureMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(kMeasureItems[i].objectName));
        m_measureActions[i] = action;
    }
    // The menu opens without a nested event loop (a scenario script goes on with its lines).
    connect(m_measureButton, &QToolButton::clicked, m_measureMenu, [this] {
        // (0, height) mapped to global is the button's bottom-left corner, so the menu drops
        // straight down from it.
        m_measureMenu->popup(m_measureButton->mapToGlobal(QPoint(0, m_measureButton->height())));
    });
    RetranslateMeasure();
}

void CSpectrum::RetranslateMeasure() {
    ui::TextTable::SetTextId(m_measureButton, QStringLiteral("idsMeasure"));
    ui::TextTable::SetToolTipTextId(m_measureButton, QStringLiteral("idsMeasureTip"));
    for (size_t i = 0; i < kMeasureItems.size(); ++i) {
        m_measureActions[i]->setText(
            ui::Tr(QString::fromLatin1(kMeasureItems[i].textId)) +
            (kMeasureItems[i].opensWindow ? QStringLiteral("…") : QString()));
    }
    // The button's width depends on the translated text, so it is resized after the text is set
    // and the corner buttons are placed again.
    SizeCornerButton(*m_measureButton, m_dpi);
    PlaceCornerButtons();
}

void CSpectrum::SetMeasurement(int output, OutputMeasurement measurement) {
    // at() throws std::out_of_range for outputs outside 0..15. The bumped revision goes into the
    // cache lookups with the measurement, so the curves for this output can't be served stale.
    m_measures.at(static_cast<size_t>(output)) = std::move(measurement);
    ++m_measureRevision.at(static_cast<size_t>(output));
    update();
}

void CSpectrum::SetMeasurePreview(int output, std::vector<PeakBand> bands) {
    // Only one output is previewed at a time; -1 means none.
    m_previewOutput = output;
    m_previewBands = std::move(bands);
    update();
}

void CSpectrum::ClearMeasurePreview() {
    m_previewOutput = -1;
    m_previewBands.clear();
    update();
}

std::vector<int> CSpectrum::MeasuredOutputsShown() const {
    std::vector<int> shown;
    for (int ch = 0; ch < kSpectrumChannels; ++ch) {
        // Overlaid outputs come in channel order and the current one is left out here so it is
        // added once, last, and drawn on top. Example: mask 0b101, current 1, measurements on 0, 1
        // and 2 give [0, 2, 1].
        if (ch != m_curChannel && (m_overlayMask & (1u << ch)) != 0 && m_measures[ch].has()) {
            shown.push_back(ch);
        }
    }
    // m_curChannel is stored unchecked by SetCurrentChannel, hence the range test.
    if (m_curChannel >= 0 && m_curChannel < kSpectrumChannels && m_measures[m_curChannel].has()) {
        shown.push_back(m_curChannel);
    }
    return shown;
}

ResponseSettings CSpectrum::MeasureSettings(int channel) const {
    ResponseSettings s =
        channel == m_curChannel ? CurrentResponseSettings() : OverlayResponseSettings(channel);
    if (channel == m_previewOutput) {
        // The preview replaces only the bands; the output's filters stay as they are.
        s.bands = m_previewBands;
    }
    return s;
}

// Over the true response: per output the target, the measurement, then the predicted result.
// The current output's are stroked anti-aliased; the overlaid outputs' are filled column by
// column, as their true responses are, which costs a fraction.
void CSpectrum::PaintMeasurements() {
    const double scale = m_dpi / 96.0;
    // At 96 DPI the dash is 4 px, at 144 DPI 6 px.
    const int dash = std::max(1, static_cast<int>(kTargetDashPixels * scale));
    const PixelTarget target{reinterpret_cast<uint32_t*>(m_backBuffer.bits()), m_backBuffer.width(),
                             m_backBuffer.height(),
                             static_cast<int>(m_backBuffer.bytesPerLine() / 4)};
    for (int ch : MeasuredOutputsShown()) {
        const MeasureSamples& s = m_measureCache.Samples(ch, m_measures[ch], m_measureRevision[ch],
                                                         MeasureSettings(ch), m_layout, m_ppd);
        const uint32_t pen = CurvePenArgb(ch);
        if (ch != m_curChannel) {
            // One more than the sample count, used in place of a dash length for the undashed
            // fills.
            const int solid = static_cast<int>(s.measured.size()) + 1;
            FillTrueResponse(target, s.target, m_layout, 0, dash, kTargetRgb);
            FillTrueResponse(target, s.measured, m_layout, 0, solid, HalfwayToBackgroundRgb(pen));
            FillTrueResponse(target, s.predicted, m_layout,
                             static_cast<int>(kPredictedPenWidth * scale / 2.0 - 0.5), solid,
                             HalfwayToWhiteRgb(pen));
            continue;
        }
        // Stroked target, measurement, predicted, so the bold predicted curve ends up on top.
        StrokeTrueResponse(m_raster, s.target, m_layout, kTargetPenWidth * scale, dash, kTargetRgb);
        StrokeInPlot(m_raster, s.measured, m_layout, kMeasuredPenWidth * scale,
                     HalfwayToBackgroundRgb(pen));
        StrokeInPlot(m_raster, s.predicted, m_layout, kPredictedPenWidth * scale,
                     HalfwayToWhiteRgb(pen));
    }
}

// "shift +3.2 dB" in the plot's top-left corner, for the current output's measurement.
void CSpectrum::PaintMeasureShift(QPainter& painter) {
    if (m_curChannel < 0 || m_curChannel >= kSpectrumChannels || !m_measures[m_curChannel].has()) {
        return;
    }
    // Same arguments as in PaintMeasurements, so the shift comes from the same cached samples.
    const double shift =
        m_measureCache
            .Samples(m_curChannel, m_measures[m_curChannel], m_measureRevision[m_curChannel],
                     MeasureSettings(m_curChannel), m_layout, m_ppd)
            .shiftDb;
    const QString text =
        FillIn(ui::Tr(QStringLiteral("idsMeasureShift")), {QString::asprintf("%+.1f", shift)});
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(GraphFont(kShiftFontHeight * m_dpi / 96));
    painter.setPen(kShiftTextColor);
    // The +15 dB gridline lies six label rows above the bottom; with bottom 200 and rowHeight 25
    // it is at y 50, and the text's baseline sits at 54 plus the font's ascent.
    const int plusFifteen = m_layout.bottom - 6 * m_layout.rowHeight;
    painter.drawText(QPoint(m_layout.left + 4, plusFifteen + 4 + painter.fontMetrics().ascent()),
                     text);
}

}  // namespace korvel
