/*
 * Holds the graph's values and keeps the current channel's control points in m_curve in step with
 * them. The current-channel setters check input, convert device codes (gain codes to dB, slope
 * codes to dB/oct and off flags) and rebuild only the bands that changed. The all-channel setters
 * only store arrays, which BuildChannelPoints turns into an overlay curve when asked. Geometry is
 * computed lazily by EnsureGeometry and invalidated by resizes and scale changes; the accessors
 * call it first, so callers get a valid layout even before the widget has been given its size.
 */
#include "ui/graph/spectrum.h"

#include <QResizeEvent>

#include "core/graph/curve_builders.h"
#include "core/graph/pen_colors.h"

namespace korvel {

namespace {

constexpr uint32_t kMaxGainCode = 300;
constexpr int kSlopeCodes = 8;  // 0..7; code 8 is "idsOff"
constexpr int kAllBands = 31;

bool InFreqRange(uint32_t hz) {
    return hz >= kMinGraphFreq && hz <= kMaxGraphFreq;
}

// 0.1 dB per code from +15 dB down: code 0 gives +15, 150 gives 0, 123 gives +2.7, 300 gives -15.
double GainFromCode(uint32_t code) {
    return 15.0 - static_cast<double>(code) / 10.0;
}

// Slope in dB/oct of a slope code, 0 when the code means off.
int SlopeFromCode(uint32_t code) {
    // Code 0 gives 6, 3 gives 24, 7 gives 48; 8 and above give 0.
    return code < kSlopeCodes ? 6 * (static_cast<int>(code) + 1) : 0;
}

}  // namespace

CSpectrum::CSpectrum(QWidget* parent, int dpi)
    : QWidget(parent),
      m_brBack(QColor::fromRgb(kGraphBackgroundRgb)),
      m_penGrid(QColor(0x3B, 0x46, 0x35), 1.0, Qt::DotLine) {
    setObjectName(QStringLiteral("EqCurve"));
    m_penGrid.setCosmetic(true);
    // A given dpi wins, then the widget's logical DPI, then 96 when neither is positive.
    m_dpi = dpi > 0 ? dpi : logicalDpiX();
    if (m_dpi <= 0) {
        m_dpi = 96;
    }
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);  // a click leaves the focus where it was, as on the page
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(InitialSize(m_dpi));
    // The corner buttons are created after m_dpi is final, because their style and size are
    // computed from it.
    SetupTrueResponseButton();
    SetupMeasureButton();
}

QSize CSpectrum::InitialSize(int dpi) {
    static constexpr QSize kSizes[] = {
        {992, 214}, {1240, 268}, {1488, 321}, {1736, 375}, {1984, 428}};
    return kSizes[DpiBand(dpi)];
}

void CSpectrum::SetBandQs(const BandValues<double>& q) {
    for (int b = 0; b < kSpectrumBands; ++b) {
        // Only changed bands are stored and rebuilt; nothing here repaints.
        if (m_q[b] != q[b]) {
            m_q[b] = q[b];
            BandValuesChanged(b);
        }
    }
}

void CSpectrum::SetBandFreqs(const BandValues<uint32_t>& hz) {
    for (int b = 0; b < kSpectrumBands; ++b) {
        // A frequency out of range leaves that band's old value in place.
        if (InFreqRange(hz[b]) && m_freq[b] != hz[b]) {
            m_freq[b] = hz[b];
            BandValuesChanged(b);
        }
    }
}

void CSpectrum::SetBandGainCodes(const BandValues<uint32_t>& codes) {
    for (int b = 0; b < kSpectrumBands; ++b) {
        // Codes above 300 are skipped; the change test compares the converted dB values.
        if (codes[b] <= kMaxGainCode && m_gain[b] != GainFromCode(codes[b])) {
            m_gain[b] = GainFromCode(codes[b]);
            BandValuesChanged(b);
        }
    }
}

void CSpectrum::SetAllQs(const ChannelBandValues<double>& q) {
    // Qs are copied whole, with no range test, unlike the frequencies and gains below.
    m_chQ = q;
}

void CSpectrum::SetAllFreqs(const ChannelBandValues<uint32_t>& hz) {
    for (int ch = 0; ch < kSpectrumChannels; ++ch) {
        for (int b = 0; b < kSpectrumBands; ++b) {
            if (InFreqRange(hz[ch][b])) {
                m_chFreq[ch][b] = hz[ch][b];
            }
        }
    }
}

void CSpectrum::SetAllGainCodes(const ChannelBandValues<uint32_t>& codes) {
    for (int ch = 0; ch < kSpectrumChannels; ++ch) {
        for (int b = 0; b < kSpectrumBands; ++b) {
            if (codes[ch][b] <= kMaxGainCode) {
                m_chGain[ch][b] = GainFromCode(codes[ch][b]);
            }
        }
    }
}

void CSpectrum::SetFilters(uint32_t hpfHz, uint32_t lpfHz, uint32_t hpfSlopeCode,
                           uint32_t lpfSlopeCode, int hpfType, int lpfType, bool repaint) {
    m_hpfFreq = hpfHz;
    m_lpfFreq = lpfHz;
    m_hpfSlope = SlopeFromCode(hpfSlopeCode);
    m_lpfSlope = SlopeFromCode(lpfSlopeCode);
    m_hpfType = hpfType;
    m_lpfType = lpfType;
    // Bit 0 marks the high-pass off, bit 1 the low-pass: slope codes 8 and 3 give flags 1.
    m_filterFlags = (hpfSlopeCode < kSlopeCodes ? 0u : 1u) | (lpfSlopeCode < kSlopeCodes ? 0u : 2u);
    // The geometry must be valid before the filter points are built from it.
    EnsureGeometry();
    BuildCurrentFilterPoints();
    if (repaint) {
        update();
    }
}

void CSpectrum::SetAllFilters(const ChannelValues<uint32_t>& hpfHz,
                              const ChannelValues<uint32_t>& lpfHz,
                              const ChannelValues<uint32_t>& hpfSlopeCode,
                              const ChannelValues<uint32_t>& lpfSlopeCode,
                              const ChannelValues<int>& hpfType,
                              const ChannelValues<int>& lpfType) {
    for (int ch = 0; ch < kSpectrumChannels; ++ch) {
        m_chHpfFreq[ch] = hpfHz[ch];
        m_chLpfFreq[ch] = lpfHz[ch];
        m_chHpfSlope[ch] = SlopeFromCode(hpfSlopeCode[ch]);
        m_chLpfSlope[ch] = SlopeFromCode(lpfSlopeCode[ch]);
        m_chHpfType[ch] = hpfType[ch];
        m_chLpfType[ch] = lpfType[ch];
        // Same flag encoding per channel; no points are built here.
        m_chFilterFlags[ch] =
            (hpfSlopeCode[ch] < kSlopeCodes ? 0 : 1) | (lpfSlopeCode[ch] < kSlopeCodes ? 0 : 2);
    }
}

int CSpectrum::QOffset() const {
    // 0 when no band is selected.
    return m_selBand >= 0 && m_selBand < kSpectrumBands ? QArrowOffset(m_q[m_selBand]) : 0;
}

bool CSpectrum::SelectBand(int index) {
    if (index >= kSpectrumBands) {
        return false;
    }
    // Every negative index is kept as -1; selecting a band clears the filter selection, as
    // SelectFilter clears the band's.
    if (index < 0) {
        index = -1;
    }
    m_selBand = index;
    m_hoverBand = index;
    m_selFilter = FilterMarker::kNone;
    m_hoverFilter = FilterMarker::kNone;
    update();
    return true;
}

void CSpectrum::SelectFilter(int filter) {
    // Only 0 and 1 name a marker; every other value, -1 included, gives kNone.
    m_selFilter =
        filter == 0 || filter == 1 ? static_cast<FilterMarker>(filter) : FilterMarker::kNone;
    m_hoverFilter = m_selFilter;
    m_selBand = -1;
    m_hoverBand = -1;
    update();
}

void CSpectrum::ToggleOverlay(int channel) {
    if (channel >= 0 && channel < kSpectrumChannels) {
        // XOR flips the channel's bit; out-of-range channels are ignored and nothing is repainted.
        m_overlayMask ^= 1u << channel;
    }
}

void CSpectrum::RebuildBands(bool repaint, int band) {
    EnsureGeometry();
    for (int b = 0; b < kSpectrumBands; ++b) {
        // A band outside 0..30 rebuilds all of them.
        if (band == b || band < 0 || band >= kSpectrumBands) {
            BuildBandPoints(m_curve, b, m_layout, m_ppd, m_freq[b], m_gain[b], m_q[b]);
        }
    }
    if (repaint) {
        update();
    }
}

void CSpectrum::SetCurrentChannel(int channel) {
    // The channel is not range-checked and no points are rebuilt here.
    m_curChannel = channel;
    m_curve.colorIndex = channel;
}

void CSpectrum::SetParamMode(bool parametric) {
    m_paramMode = parametric ? 1 : 0;
}

void CSpectrum::SetScales(float hScale, float vScale) {
    m_hScale = hScale;
    m_vScale = vScale;
    // Pixels per decade depend on hScale, so the geometry is recomputed now.
    m_geometryValid = false;
    EnsureGeometry();
}

// Clears both selections without repainting.
void CSpectrum::ResetSelection() {
    m_selBand = -1;
    m_hoverBand = -1;
    m_selFilter = FilterMarker::kNone;
    m_hoverFilter = FilterMarker::kNone;
}

const PlotLayout& CSpectrum::Layout() {
    // Computing here gives callers a valid layout even before the first resize.
    EnsureGeometry();
    return m_layout;
}

int32_t CSpectrum::PixelsPerDecade() {
    EnsureGeometry();
    return m_ppd;
}

const CBezier& CSpectrum::Curve() {
    EnsureGeometry();
    return m_curve;
}

int32_t CSpectrum::HpfMarkerX() {
    EnsureGeometry();
    return MarkerX(m_layout, m_ppd, m_hpfFreq);
}

int32_t CSpectrum::LpfMarkerX() {
    EnsureGeometry();
    return MarkerX(m_layout, m_ppd, m_lpfFreq);
}

void CSpectrum::resizeEvent(QResizeEvent* event) {
    // The geometry is recomputed at once, so PlaceCornerButtons works with the new size.
    m_geometryValid = false;
    EnsureGeometry();
    PlaceCornerButtons();
    QWidget::resizeEvent(event);
}

void CSpectrum::UpdateGeometry() {
    m_rcClient = rect();
    // Pixels per decade follow the DPI and horizontal scale only; the layout is taken from the
    // client size at origin (0,0).
    m_ppd = ComputePixelsPerDecade(m_dpi, m_hScale);
    m_layout = ComputeLayout(ClientRect{0, 0, m_rcClient.width(), m_rcClient.height()}, m_ppd);
    m_geometryValid = true;
}

// The geometry and the current channel's points follow the size, the scales and the values as
// they change; paint and the pointer logic only read them. Before the graph first gets its size
// (a hidden graph is not told of its resizes) they are computed when first needed.
void CSpectrum::EnsureGeometry() {
    // While the geometry is valid, value changes are built one at a time by BandValuesChanged and
    // SetFilters.
    if (m_geometryValid) {
        return;
    }
    UpdateGeometry();
    for (int b = 0; b < kSpectrumBands; ++b) {
        BuildBandPoints(m_curve, b, m_layout, m_ppd, m_freq[b], m_gain[b], m_q[b]);
    }
    BuildCurrentFilterPoints();
    // The colour index is set again so a channel chosen before the geometry existed still applies.
    m_curve.colorIndex = m_curChannel;
}

void CSpectrum::BuildCurrentFilterPoints() {
    BuildFilterPoints(m_curve, m_layout, m_ppd, FilterSettings{m_hpfFreq, m_hpfSlope, m_hpfType},
                      FilterSettings{m_lpfFreq, m_lpfSlope, m_lpfType});
}

void CSpectrum::BandValuesChanged(int band) {
    // Before the geometry is known nothing is built; EnsureGeometry later builds every band from
    // the stored values.
    if (m_geometryValid) {
        BuildBandPoints(m_curve, band, m_layout, m_ppd, m_freq[band], m_gain[band], m_q[band]);
    }
}

// Fills the caller's curve from the per-channel arrays using m_layout and m_ppd as they stand, so
// the geometry must already be valid; being const, this can't compute it.
void CSpectrum::BuildChannelPoints(int channel, CBezier& curve) const {
    for (int b = 0; b < kSpectrumBands; ++b) {
        BuildBandPoints(curve, b, m_layout, m_ppd, m_chFreq[channel][b], m_chGain[channel][b],
                        m_chQ[channel][b]);
    }
    BuildFilterPoints(
        curve, m_layout, m_ppd,
        FilterSettings{m_chHpfFreq[channel], m_chHpfSlope[channel], m_chHpfType[channel]},
        FilterSettings{m_chLpfFreq[channel], m_chLpfSlope[channel], m_chLpfType[channel]});
    curve.colorIndex = channel;
}

}  // namespace korvel
