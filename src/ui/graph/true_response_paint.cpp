// The true response overlay of the graph: its corner button and its strokes.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "core/graph/pen_colors.h"
#include "ui/graph/corner_button.h"
#include "ui/graph/spectrum.h"
#include "ui/text/text_table.h"

namespace korvel {

namespace {

constexpr double kCurrentPenWidth = 1.5;   // at 96 DPI
constexpr double kOverlayHalfWidth = 0.5;  // 0 px at 96 DPI, 1 px at 192 DPI
constexpr int kDashPixels = 6;

// Type 1 gives Bessel, 2 Linkwitz-Riley and any other value Butterworth; the order is the slope
// over 6 in integer division, so 24 dB/oct gives 4 and 20 gives 3.
CrossoverSetting Crossover(int type, int slopeDbPerOct, uint32_t hz) {
    CrossoverSetting c;
    c.family = type == 1   ? CrossoverFamily::kBessel
               : type == 2 ? CrossoverFamily::kLinkwitzRiley
                           : CrossoverFamily::kButterworth;
    c.order = slopeDbPerOct / 6;
    c.cornerHz = hz;
    return c;
}

}  // namespace

// The actions are made in the order of TrueResponseMode, whose value comes from the loop index, so
// the enum must keep off, current, overlays as 0, 1, 2. Clicking the button face toggles between
// off and the last mode that was on; the arrow part opens the menu.
void CSpectrum::SetupTrueResponseButton() {
    m_trueButton = new QToolButton(this);
    m_trueButton->setObjectName(QStringLiteral("btnTrueResponse"));
    m_trueButton->setCheckable(true);
    m_trueButton->setPopupMode(QToolButton::MenuButtonPopup);
    StyleCornerButton(*m_trueButton, m_dpi);

    auto* menu = new QMenu(m_trueButton);
    // A QActionGroup is exclusive by default, so checking one mode unchecks the others.
    auto* group = new QActionGroup(menu);
    constexpr std::array<const char*, 3> kItems = {"actTrueResponseOff", "actTrueResponseCurrent",
                                                   "actTrueResponseOverlays"};
    for (size_t i = 0; i < kItems.size(); ++i) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(kItems[i]));
        action->setCheckable(true);
        group->addAction(action);
        const auto mode = static_cast<TrueResponseMode>(i);
        connect(action, &QAction::triggered, this, [this, mode] { SetTrueResponseMode(mode); });
        m_trueActions[i] = action;
    }
    m_trueActions[0]->setChecked(true);
    m_trueButton->setMenu(menu);
    connect(m_trueButton, &QToolButton::clicked, this,
            [this](bool on) { SetTrueResponseMode(on ? m_trueLastOn : TrueResponseMode::kOff); });
    RetranslateTrueResponse();
}

// The button is sized after its texts change and placed after that, since its position depends on
// its width.
void CSpectrum::RetranslateTrueResponse() {
    ui::TextTable::SetTextId(m_trueButton, QStringLiteral("idsTrueResponse"));
    ui::TextTable::SetToolTipTextId(m_trueButton, QStringLiteral("idsTrueResponseTip"));
    constexpr std::array<const char*, 3> kTexts = {"idsTrueResponseOff", "idsTrueResponseCurrent",
                                                   "idsTrueResponseOverlays"};
    for (size_t i = 0; i < kTexts.size(); ++i)
        m_trueActions[i]->setText(ui::Tr(QString::fromLatin1(kTexts[i])));
    SizeCornerButton(*m_trueButton, m_dpi);
    PlaceCornerButtons();
}

// The true response button in the top-right corner, the measurement button left of it.
void CSpectrum::PlaceCornerButtons() {
    // Returns while the button does not exist yet.
    if (m_trueButton == nullptr) {
        return;
    }
    m_trueButton->move(width() - m_trueButton->width() - kCornerMargin, kCornerMargin);
    if (m_measureButton != nullptr) {
        // Placed from the true response button's new x, so that button must be moved first.
        m_measureButton->move(m_trueButton->x() - m_measureButton->width() - kCornerMargin,
                              kCornerMargin);
    }
}

// Checking the button from code does not emit clicked, so this never calls itself again;
// m_trueLastOn keeps the mode the button face turns back on.
void CSpectrum::SetTrueResponseMode(TrueResponseMode mode) {
    m_trueMode = mode;
    if (mode != TrueResponseMode::kOff) {
        m_trueLastOn = mode;
    }
    m_trueButton->setChecked(mode != TrueResponseMode::kOff);
    // Indexes m_trueActions by the enum's value, 0..2.
    m_trueActions[static_cast<size_t>(mode)]->setChecked(true);
    update();
}

ResponseSettings CSpectrum::CurrentResponseSettings() const {
    ResponseSettings s;
    for (int b = 0; b < kSpectrumBands; ++b) {
        s.bands.push_back({static_cast<double>(m_freq[b]), m_gain[b], m_q[b]});
    }
    s.highPass = Crossover(m_hpfType, m_hpfSlope, m_hpfFreq);
    s.lowPass = Crossover(m_lpfType, m_lpfSlope, m_lpfFreq);
    return s;
}

// channel is not range-checked here; the overlay loop passes only 0..kSpectrumChannels-1.
ResponseSettings CSpectrum::OverlayResponseSettings(int channel) const {
    ResponseSettings s;
    for (int b = 0; b < kSpectrumBands; ++b) {
        s.bands.push_back(
            {static_cast<double>(m_chFreq[channel][b]), m_chGain[channel][b], m_chQ[channel][b]});
    }
    s.highPass = Crossover(m_chHpfType[channel], m_chHpfSlope[channel], m_chHpfFreq[channel]);
    s.lowPass = Crossover(m_chLpfType[channel], m_chLpfSlope[channel], m_chLpfFreq[channel]);
    return s;
}

// Over the stylised curves, overlays first and the current output last, as they are.
void CSpectrum::PaintTrueResponse() {
    if (m_trueMode == TrueResponseMode::kOff) {
        return;
    }
    // Widths and the dash scale from 96 DPI; the dash stays at least 1 px.
    const double scale = m_dpi / 96.0;
    const int dash = std::max(1, static_cast<int>(kDashPixels * scale));
    if (m_trueMode == TrueResponseMode::kWithOverlays) {
        const PixelTarget target{reinterpret_cast<uint32_t*>(m_backBuffer.bits()),
                                 m_backBuffer.width(), m_backBuffer.height(),
                                 static_cast<int>(m_backBuffer.bytesPerLine() / 4)};
        const int halfWidth = static_cast<int>(kOverlayHalfWidth * scale);
        for (int ch = 0; ch < kSpectrumChannels; ++ch) {
            if ((m_overlayMask & (1u << ch)) == 0 || ch == m_curChannel) {
                continue;
            }
            const auto& samples =
                m_trueCache.Samples(ch, OverlayResponseSettings(ch), m_layout, m_ppd);
            // Overlays are filled in the channel colour with its alpha byte masked off.
            FillTrueResponse(target, samples, m_layout, halfWidth, dash,
                             CurvePenArgb(ch) & 0xFFFFFF);
        }
    }
    // Checked after the overlays, so they are still drawn when the current channel is out of
    // range.
    if (m_curChannel < 0 || m_curChannel >= kSpectrumChannels) {
        return;
    }
    const auto& samples =
        m_trueCache.Samples(m_curChannel, CurrentResponseSettings(), m_layout, m_ppd);
    // Stroked through m_raster, which PaintCurves attached to this frame's buffer earlier in
    // paintEvent.
    StrokeTrueResponse(m_raster, samples, m_layout, kCurrentPenWidth * scale, dash,
                       HalfwayToWhiteRgb(CurvePenArgb(m_curChannel)));
}

}  // namespace korvel
