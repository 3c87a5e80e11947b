#pragma once
// The response graph: grid, curves of the current and overlay channels, band handles, Q arrows
// and filter markers, edited with the pointer. It never talks to the device: the host pushes
// values in and the graph synchronisation reads the current channel's values back.

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/graph/cbezier.h"
#include "core/graph/curve_types.h"
#include "core/graph/measure_curves.h"
#include "core/graph/plot_layout.h"
#include "core/graph/stroke_raster.h"
#include "core/graph/true_response.h"

class QToolButton;
class QAction;
class QMenu;

namespace korvel {

inline constexpr int kSpectrumChannels = 16;
inline constexpr int kSpectrumBands = 31;

template <typename T>
using BandValues = std::array<T, kSpectrumBands>;
template <typename T>
using ChannelBandValues = std::array<std::array<T, kSpectrumBands>, kSpectrumChannels>;
template <typename T>
using ChannelValues = std::array<T, kSpectrumChannels>;

// The items of the measurement button's menu, in their order.
enum class MeasureItem {
    kLoadMeasurement,  // actMeasureLoad
    kTargetFlat,       // actTargetFlat
    kTargetHouse,      // actTargetHouse
    kTargetFile,       // actTargetFile
    kFit,              // actMeasureFit
    kClear,            // actMeasureClear
};
inline constexpr int kMeasureItemCount = static_cast<int>(MeasureItem::kClear) + 1;

class CSpectrum : public QWidget {
    Q_OBJECT

  public:
    // dpi is the screen's horizontal logical DPI read once at start-up; 0 reads it from the
    // screen now (96 when it reports none). The graph takes its initial size for that DPI.
    explicit CSpectrum(QWidget* parent = nullptr, int dpi = 0);

    static QSize InitialSize(int dpi);
    int Dpi() const { return m_dpi; }

    // Current channel. Gain codes: 0..300 with 150 = 0 dB; larger codes are ignored, as are
    // frequencies outside 20..20000 Hz.
    void SetBandQs(const BandValues<double>& q);
    void SetBandFreqs(const BandValues<uint32_t>& hz);
    void SetBandGainCodes(const BandValues<uint32_t>& codes);
    // All channels, for the overlay curves.
    void SetAllQs(const ChannelBandValues<double>& q);
    void SetAllFreqs(const ChannelBandValues<uint32_t>& hz);
    void SetAllGainCodes(const ChannelBandValues<uint32_t>& codes);
    // Slope codes 0..7 are 6..48 dB/oct; 8 and above turn the filter off.
    void SetFilters(uint32_t hpfHz, uint32_t lpfHz, uint32_t hpfSlopeCode, uint32_t lpfSlopeCode,
                    int hpfType, int lpfType, bool repaint);
    void SetAllFilters(const ChannelValues<uint32_t>& hpfHz, const ChannelValues<uint32_t>& lpfHz,
                       const ChannelValues<uint32_t>& hpfSlopeCode,
                       const ChannelValues<uint32_t>& lpfSlopeCode,
                       const ChannelValues<int>& hpfType, const ChannelValues<int>& lpfType);

    // -1 deselects; 31 and above return false and change nothing.
    bool SelectBand(int index);
    // Selects and highlights the high-pass (0) or low-pass (1) marker, or none (-1), clears
    // the band selection and repaints.
    void SelectFilter(int filter);
    void ToggleOverlay(int channel);
    // Rebuilds the current channel's band points; band 31 (or any index outside 0..30) means all.
    void RebuildBands(bool repaint, int band);

    // State the host writes when it loads a channel or resizes its window.
    void SetCurrentChannel(int channel);
    void SetParamMode(bool parametric);
    void SetScales(float hScale, float vScale);
    void ResetSelection();
    void SetOverlayMask(uint32_t mask) { m_overlayMask = mask; }

    // The true response overlay (off unless the tuner turns it on with the button in the
    // graph's top-right corner, btnTrueResponse, or its menu).
    void SetTrueResponseMode(TrueResponseMode mode);
    TrueResponseMode TrueResponse() const { return m_trueMode; }
    // The true response button's text, tooltip and menu in the current language, and its size
    // to fit them.
    void RetranslateTrueResponse();
    const TrueResponseCache& TrueResponseCurves() const { return m_trueCache; }

    // The measurement overlay (measure_paint.cpp): per output, for the session, a measurement
    // with its target and range. For the current output and every overlaid one that has a
    // measurement, the shifted measurement is drawn thin, the target dashed and the predicted
    // result (measurement plus the true response of the output's settings) bold; the current
    // output's level shift is written in the plot's top-left corner. The button btnMeasure left
    // of btnTrueResponse opens the menu; what its items do is connected by the caller.
    void SetMeasurement(int output, OutputMeasurement measurement);
    const OutputMeasurement& Measurement(int output) const { return m_measures.at(output); }
    // While a fit is previewed, output's predicted result takes these bands instead of its own.
    void SetMeasurePreview(int output, std::vector<PeakBand> bands);
    void ClearMeasurePreview();
    QToolButton* MeasureButton() const { return m_measureButton; }
    QMenu* MeasureButtonMenu() const { return m_measureMenu; }
    QAction* MeasureAction(MeasureItem item) const {
        return m_measureActions.at(static_cast<size_t>(item));
    }
    // The measurement button's text, tooltip and menu in the current language.
    void RetranslateMeasure();
    // The curves as last drawn.
    const MeasureCurveCache& MeasureCurves() const { return m_measureCache; }

    // Read back by the graph synchronisation.
    uint32_t BandFreq(int band) const { return m_freq.at(band); }
    double BandQ(int band) const { return m_q.at(band); }
    double BandGain(int band) const { return m_gain.at(band); }
    uint32_t HpfFreq() const { return m_hpfFreq; }
    uint32_t LpfFreq() const { return m_lpfFreq; }
    uint32_t FilterFlags() const { return m_filterFlags; }
    int HpfSlope() const { return m_hpfSlope; }
    int LpfSlope() const { return m_lpfSlope; }

    // Interaction state.
    int SelectedBand() const { return m_selBand; }
    int HoverBand() const { return m_hoverBand; }
    // -1 none, 0 high-pass, 1 low-pass (FilterMarker).
    int SelectedFilter() const { return static_cast<int>(m_selFilter); }
    int HoverFilter() const { return static_cast<int>(m_hoverFilter); }
    int DragBand() const { return m_dragBand; }
    // 0 none, -1 left arrow, 1 right arrow (QArrowSide).
    int QGrab() const { return static_cast<int>(m_qGrab); }
    int MarkerDrag() const { return static_cast<int>(m_markerDrag); }
    // Pixels between the selected band's handle and its Q arrows, from the band's Q, where they
    // are drawn and hit (0 with no band selected).
    int QOffset() const;
    bool CaptureOn() const { return m_captureOn != 0; }
    // Where the gain scale's label i (0 "+15" down to 6 "-15") is drawn.
    QRect GainLabelRect(int i) const;
    // Where band b's number is drawn: at its handle, clear of the gain scale at the left and
    // whole inside the graph at the right.
    QRect BandNumberRect(int band) const;
    uint32_t OverlayMask() const { return m_overlayMask; }
    int CurrentChannel() const { return m_curChannel; }
    bool ParamMode() const { return m_paramMode != 0; }

    // Geometry at the present size (computed now if the graph has not been given its size yet).
    const PlotLayout& Layout();
    int32_t PixelsPerDecade();
    // Control points of the current channel as the pointer logic sees them.
    const CBezier& Curve();
    // Left edges of the "H" and "L" markers.
    int32_t HpfMarkerX();
    int32_t LpfMarkerX();

    // Pointer handling in client coordinates; the host may call these for pointer messages it
    // receives over the graph.
    void OnLButtonDown(QPoint point);
    void OnMouseMove(QPoint point);
    void OnLButtonUp(QPoint point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The keyboard does what the pointer does: Left and Right pick the band, Up and Down (Page
    // Up and Page Down) raise and lower its gain by 0.1 dB (1 dB), Shift with Left or Right moves
    // a parametric band's frequency by a semitone.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void UpdateGeometry();
    void EnsureGeometry();
    void BuildCurrentFilterPoints();
    // Band's values changed: its points follow (once the geometry is known).
    void BandValuesChanged(int band);
    void BuildChannelPoints(int channel, CBezier& curve) const;

    bool InBandHandle(int band, QPoint p) const;
    bool InQArrow(QArrowSide side, QPoint p) const;
    bool InMarker(FilterMarker marker, QPoint p) const;
    void DragBandTo(QPoint p);
    void StepBandGain(int codes);
    void StepBandFreq(int semitones);
    void HoverAt(QPoint p);
    void DragQTo(QPoint p);
    void HandleMarkers(QPoint p);

    void PaintGrid(QPainter& painter);
    void PaintBackground();
    std::optional<std::vector<CurvePoint>> PaintCurves();
    void PaintBandNumbers(QPainter& painter);
    void PaintQArrows(QPainter& painter) const;
    void PaintReadout(QPainter& painter);
    void PaintMarkers(QPainter& painter);
    void SetupTrueResponseButton();
    void PlaceCornerButtons();
    void PaintTrueResponse();
    ResponseSettings CurrentResponseSettings() const;
    ResponseSettings OverlayResponseSettings(int channel) const;
    void SetupMeasureButton();
    // The outputs whose measurement is drawn: overlays first, the current output last.
    std::vector<int> MeasuredOutputsShown() const;
    ResponseSettings MeasureSettings(int channel) const;
    void PaintMeasurements();
    void PaintMeasureShift(QPainter& painter);

    QRect m_rcClient;
    QBrush m_brBack;
    QPen m_penGrid;
    PlotLayout m_layout;
    int m_dragBand = -1;
    QArrowSide m_qGrab = QArrowSide::kNone;
    FilterMarker m_markerDrag = FilterMarker::kNone;
    CBezier m_curve;
    int m_selBand = -1;
    BandValues<double> m_gain{};
    std::array<uint32_t, kSpectrumBands + 1> m_freq{};
    BandValues<double> m_q{};
    uint8_t m_paramMode = 0;
    uint32_t m_hpfFreq = 0;
    uint32_t m_lpfFreq = 0;
    int m_hpfSlope = 0;
    int m_lpfSlope = 0;
    int m_hpfType = 0;
    int m_lpfType = 0;
    FilterMarker m_selFilter = FilterMarker::kNone;
    uint32_t m_filterFlags = 0;
    int m_captureOn = 0;
    ChannelBandValues<double> m_chGain{};
    ChannelBandValues<uint32_t> m_chFreq{};
    ChannelBandValues<double> m_chQ{};
    ChannelValues<uint32_t> m_chHpfFreq{};
    ChannelValues<uint32_t> m_chLpfFreq{};
    ChannelValues<int> m_chHpfSlope{};
    ChannelValues<int> m_chLpfSlope{};
    ChannelValues<int> m_chHpfType{};
    ChannelValues<int> m_chLpfType{};
    ChannelValues<int> m_chFilterFlags{};
    int m_hoverBand = -1;
    FilterMarker m_hoverFilter = FilterMarker::kNone;
    uint32_t m_overlayMask = 0;
    int m_curChannel = 0;
    float m_hScale = 1.0f;
    float m_vScale = 1.0f;

    int m_dpi = 96;
    int32_t m_ppd = 0;
    bool m_geometryValid = false;
    QImage m_backBuffer;  // off-screen bitmap of the client size
    // Background and grid as last painted, copied into the back buffer while the geometry stays.
    QImage m_gridImage;
    PlotLayout m_gridLayout;
    int32_t m_gridPpd = 0;
    int m_gridDpi = 0;
    StrokeRasterizer m_raster;
    // Points of the overlay channel being painted (the current channel's stay in m_curve).
    CBezier m_overlayCurve;

    TrueResponseMode m_trueMode = TrueResponseMode::kOff;
    TrueResponseMode m_trueLastOn = TrueResponseMode::kCurrent;  // what the button turns on
    TrueResponseCache m_trueCache;
    QToolButton* m_trueButton = nullptr;
    std::array<QAction*, 3> m_trueActions{};  // indexed by TrueResponseMode

    std::array<OutputMeasurement, kSpectrumChannels> m_measures{};
    std::array<int, kSpectrumChannels> m_measureRevision{};  // changes with each session change
    int m_previewOutput = -1;
    std::vector<PeakBand> m_previewBands;
    MeasureCurveCache m_measureCache;
    QToolButton* m_measureButton = nullptr;
    QMenu* m_measureMenu = nullptr;
    std::array<QAction*, kMeasureItemCount> m_measureActions{};  // indexed by MeasureItem
};

}  // namespace korvel
