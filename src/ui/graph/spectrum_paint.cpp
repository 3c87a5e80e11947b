// Painting of the response graph. Every repaint redraws everything into an off-screen image of
// the client size, which then reaches the window in one transfer.

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <algorithm>
#include <cstring>

#include "core/graph/curve_builders.h"
#include "core/graph/curve_sink.h"
#include "core/graph/draw_response.h"
#include "core/graph/pen_colors.h"
#include "ui/graph/graph_fonts.h"
#include "ui/graph/spectrum.h"

namespace korvel {

namespace {

// kArrowColor carries an alpha of 0xC7, so idle Q arrows let the curve show through; the grabbed
// arrow is opaque.
const QColor kAxisColor(0x2C, 0x63, 0x38);
const QColor kLabelColor(0x99, 0x99, 0x99);
const QColor kHighlightText(0xF0, 0xF0, 0xF0);
const QColor kArrowColor(0xFF, 0xFF, 0x00, 0xC7);
const QColor kArrowGrabbedColor(0xFF, 0x00, 0x00);

// Both tables are indexed by DpiBand(m_dpi), so that call must return 0..4.
constexpr int kScaleFontHeights[] = {12, 14, 16, 18, 20};
constexpr int kBandFontHeights[] = {16, 18, 20, 22, 24};
// The gain scale at the left of the plot, top to bottom.
constexpr const char* kGainLabels[] = {"+15", "+10", " +5", "0dB", " -5", "-10", "-15"};
// Must equal the length of kGainLabels; GainLabelRect counts rows from it.
constexpr int kGainLabelCount = 7;
// Least room between the gain scale and a band number.
constexpr int kBandNumberGap = 2;

struct FreqLabel {
    uint32_t hz;
    const char* text;
    // A raw pixel offset, not scaled with the DPI.
    int shift;  // drawn this far left of the line
};

constexpr FreqLabel kFreqLabels[] = {
    {20, "20", 5},   {50, "50", 5},   {100, "100", 8}, {200, "200", 8},   {500, "500", 8},
    {1000, "1K", 6}, {2000, "2K", 6}, {5000, "5K", 5}, {10000, "10K", 8}, {20000, "20K", 16},
};

// Draws text with its top-left corner at (x, y).
void TextAt(QPainter& painter, int x, int y, const QString& text) {
    // drawText places text by its baseline, so the font's ascent is added to turn the wanted top
    // edge into the baseline.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// A double-headed arrow filling its box: heads a third of the box wide, the shaft half as
// high as the box.
QPolygon DoubleArrow(const PixelBox& box) {
    // For a box from x 0 to 30 and y 0 to 12 with CentreY 6: x1 is 10, x2 is 20, head 6 and shaft
    // 3, giving tips at (0, 6) and (30, 6) and a shaft from y 3 to 9.
    const int x0 = box.left;
    const int x1 = box.left + (box.right - box.left) / 3;
    const int x2 = box.right - (box.right - box.left) / 3;
    const int x3 = box.right;
    const int y = box.CentreY();
    const int head = (box.bottom - box.top) / 2;
    const int shaft = head / 2;
    return QPolygon({QPoint(x0, y), QPoint(x1, y - head), QPoint(x1, y - shaft),
                     QPoint(x2, y - shaft), QPoint(x2, y - head), QPoint(x3, y),
                     QPoint(x2, y + head), QPoint(x2, y + shaft), QPoint(x1, y + shaft),
                     QPoint(x1, y + head)});
}

}  // namespace

// Steps that write straight into the buffer's pixels run before any QPainter is opened on it, the
// QPainter overlays follow, and only then does the finished image reach the window. A null buffer,
// as an empty client size gives, skips the repaint.
void CSpectrum::paintEvent(QPaintEvent* /*event*/) {
    EnsureGeometry();
    if (m_backBuffer.size() != m_rcClient.size()) {
        m_backBuffer = QImage(m_rcClient.size(), QImage::Format_ARGB32_Premultiplied);
    }
    if (m_backBuffer.isNull()) {
        return;
    }
    PaintBackground();
    const std::optional<std::vector<CurvePoint>> polygon = PaintCurves();
    PaintTrueResponse();
    PaintMeasurements();
    {
        // The scope ends this painter before the buffer is copied to the window.
        QPainter painter(&m_backBuffer);
        if (polygon) {
            QPolygonF shape;
            for (const CurvePoint& p : *polygon) {
                shape.append(QPointF(p.x, p.y));
            }
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(kHighlightArgb));
            painter.drawPolygon(shape, Qt::OddEvenFill);
            painter.setBrush(Qt::NoBrush);
        }
        PaintBandNumbers(painter);
        PaintQArrows(painter);
        PaintReadout(painter);
        PaintMarkers(painter);
        PaintMeasureShift(painter);
    }
    QPainter window(this);
    window.drawImage(0, 0, m_backBuffer);
    // Drawn on the window, not the buffer, so the frame lies over the copied image and never
    // enters the buffer.
    if (hasFocus()) {  // the keyboard's mark, in the colour of the page's focus marks
        window.setPen(QColor(0xE3, 0xC1, 0x6F));
        window.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The background and grid change only with the geometry; they are painted once into their own
// image and copied from there, which costs far less than drawing the lines and labels again.
void CSpectrum::PaintBackground() {
    // The grid is redrawn whenever the buffer size or format, the layout, m_ppd or the DPI differs
    // from what it was last drawn with.
    if (m_gridImage.size() != m_backBuffer.size() ||
        m_gridImage.format() != m_backBuffer.format() || !(m_gridLayout == m_layout) ||
        m_gridPpd != m_ppd || m_gridDpi != m_dpi) {
        m_gridImage = QImage(m_backBuffer.size(), m_backBuffer.format());
        QPainter painter(&m_gridImage);
        painter.fillRect(m_rcClient, m_brBack);
        PaintGrid(painter);
        m_gridLayout = m_layout;
        m_gridPpd = m_ppd;
        m_gridDpi = m_dpi;
    }
    // A raw byte copy that relies on the check above, which leaves both images with the same size
    // and format and so the same byte count and row stride.
    std::memcpy(m_backBuffer.bits(), m_gridImage.constBits(),
                static_cast<size_t>(m_gridImage.sizeInBytes()));
}

void CSpectrum::PaintGrid(QPainter& painter) {
    const PlotLayout& l = m_layout;
    const int band = DpiBand(m_dpi);
    // Six rows above the bottom line lies the +15 dB line, which closes the plot at the top
    // instead of a line at l.top.
    const int plusFifteen = l.bottom - 6 * l.rowHeight;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kAxisColor, 1.0));
    painter.drawLine(l.left, l.top, l.left, l.bottom);
    painter.drawLine(l.left, l.bottom, l.right, l.bottom);
    painter.drawLine(l.right, l.top, l.right, l.bottom);
    painter.drawLine(l.left, plusFifteen, l.right, plusFifteen);

    painter.setPen(m_penGrid);
    // Vertical lines at 30..90 Hz, 100..900 Hz and 1000..9000 Hz, then one at 10 kHz; the first
    // decade starts at step 3.
    for (uint32_t decade = 10; decade <= 1000; decade *= 10) {
        for (uint32_t step = (decade == 10 ? 3 : 1); step <= 9; ++step) {
            const int x = FreqToX(l, m_ppd, decade * step);
            painter.drawLine(x, l.bottom, x, l.top);
        }
    }
    const int x10k = FreqToX(l, m_ppd, 10000);
    painter.drawLine(x10k, l.bottom, x10k, l.top);
    // The five inner rows between the -15 and +15 dB lines, one per 5 dB label step.
    for (int i = 1; i <= 5; ++i) {
        const int y = l.bottom - i * l.rowHeight;
        painter.drawLine(l.left, y, l.right, y);
    }

    painter.setFont(GraphFont(kScaleFontHeights[band]));
    painter.setPen(kLabelColor);
    for (const FreqLabel& label : kFreqLabels) {
        TextAt(painter, FreqToX(l, m_ppd, label.hz) - label.shift, l.bottom + 4,
               QString::fromLatin1(label.text));
    }
    for (int i = 0; i < kGainLabelCount; ++i) {
        TextAt(painter, GainLabelRect(i).left(), GainLabelRect(i).top(),
               QString::fromLatin1(kGainLabels[i]));
    }
}

// For i 0 (+15) rows is 6 and the top is bottom - 6 * rowHeight - 6; for i 6 (-15) the top is a
// fixed bottom - 8. The left edge sits 24 px left of the plot at 96 DPI and 36 px at 144 DPI.
QRect CSpectrum::GainLabelRect(int i) const {
    const PlotLayout& l = m_layout;
    const int rows = kGainLabelCount - 1 - i;  // rows above the -15 dB line
    const int y = rows == 0 ? l.bottom - 8 : l.bottom - rows * l.rowHeight - 6;
    const QFontMetrics fm(GraphFont(kScaleFontHeights[DpiBand(m_dpi)]));
    const QString text = QString::fromLatin1(kGainLabels[i]);
    return QRect(l.left - m_dpi * 24 / 96, y, fm.horizontalAdvance(text), fm.height());
}

// The number starts 3 px left of the peak for one digit and 8 px for two, is pushed right of the
// gain scale plus kBandNumberGap, then pulled back inside the client width, which wins on
// conflict. Example: peak.x 40 and a scale ending at 45 give max(37, 47), so x 47.
QRect CSpectrum::BandNumberRect(int band) const {
    const PixelPoint& peak = m_curve.bandPoints[band][3];
    const int number = band + 1;
    const QFontMetrics fm(GraphFont(kBandFontHeights[DpiBand(m_dpi)]));
    const int w = fm.horizontalAdvance(QString::number(number));
    int scaleRight = 0;
    for (int i = 0; i < kGainLabelCount; ++i)
        scaleRight = std::max(scaleRight, GainLabelRect(i).right());
    int x = peak.x - (number < 10 ? 3 : 8);
    x = std::max(x, scaleRight + kBandNumberGap);
    x = std::min(x, m_rcClient.width() - w - 1);
    return QRect(x, peak.y - 7, w, fm.height());
}

// Overlay channels first (never the current one), then the current channel above them. Returns
// the current channel's highlight polygon, which is filled over the curves.
std::optional<std::vector<CurvePoint>> CSpectrum::PaintCurves() {
    StrokeRasterizer& raster = m_raster;
    // The rasterizer writes straight into the buffer; its stride is bytesPerLine / 4 because each
    // ARGB32 pixel takes four bytes.
    raster.Attach(reinterpret_cast<uint32_t*>(m_backBuffer.bits()), m_backBuffer.width(),
                  m_backBuffer.height(), static_cast<int>(m_backBuffer.bytesPerLine() / 4));
    // A filter outside the graph's range keeps the points it had (those of the channel before).
    m_overlayCurve = m_curve;
    for (int ch = 0; ch < kSpectrumChannels; ++ch) {
        // Bit ch of m_overlayMask turns an overlay on; the current channel is skipped here and
        // drawn last, above the others.
        if ((m_overlayMask & (1u << ch)) == 0 || ch == m_curChannel) {
            continue;
        }
        BuildChannelPoints(ch, m_overlayCurve);
        CurveSink sink(raster, CurvePenArgb(ch));
        // Band and filter -1: overlays show no selection.
        DrawResponse(m_overlayCurve, m_layout, -1, -1, static_cast<uint32_t>(m_chFilterFlags[ch]),
                     sink);
    }
    CurveSink sink(raster, CurvePenArgb(m_curChannel));
    DrawResponse(m_curve, m_layout, m_selBand, static_cast<int>(m_selFilter), m_filterFlags, sink);
    return sink.Polygon();
}

void CSpectrum::PaintBandNumbers(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(GraphFont(kBandFontHeights[DpiBand(m_dpi)]));
    for (int b = 0; b < kSpectrumBands; ++b) {
        painter.setPen(b == m_hoverBand ? kHighlightText : kLabelColor);
        const QRect r = BandNumberRect(b);
        TextAt(painter, r.left(), r.top(), QString::number(b + 1));
    }
}

void CSpectrum::PaintQArrows(QPainter& painter) const {
    // Drawn only for a selected band with m_paramMode equal to 1.
    if (m_selBand < 0 || m_selBand >= kSpectrumBands || m_paramMode != 1) {
        return;
    }
    const PixelPoint& peak = m_curve.bandPoints[m_selBand][3];
    const QPolygon left = DoubleArrow(QArrowBox(peak, QOffset(), QArrowSide::kLeft));
    const QPolygon right = DoubleArrow(QArrowBox(peak, QOffset(), QArrowSide::kRight));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // The arrow being dragged is drawn last, in opaque red.
    const bool leftLast = m_qGrab == QArrowSide::kLeft;
    const QPolygon& other = leftLast ? right : left;
    const QPolygon& last = leftLast ? left : right;
    painter.setBrush(kArrowColor);
    painter.drawPolygon(other, Qt::OddEvenFill);
    painter.setBrush(m_qGrab != QArrowSide::kNone ? kArrowGrabbedColor : kArrowColor);
    painter.drawPolygon(last, Qt::OddEvenFill);
    painter.setBrush(Qt::NoBrush);
}

void CSpectrum::PaintReadout(QPainter& painter) {
    if (m_hoverBand < 0 || m_hoverBand >= kSpectrumBands) {
        return;
    }
    const PixelPoint& peak = m_curve.bandPoints[m_hoverBand][3];
    // The readout starts 50 px left of the peak, held between 2 px inside the left edge and 150 px
    // short of the right one.
    int x = peak.x - 50;
    if (x < m_layout.left + 2) {
        x = m_layout.left + 2;
    } else if (x > m_layout.right - 150) {
        x = m_layout.right - 150;
    }
    // Y grows downward, so a peak below the 0 dB line puts the text 20 px above it and a peak
    // above puts it 20 px below.
    const int y = peak.y > m_layout.zeroDbY ? peak.y - 20 : peak.y + 20;
    // Frequency as a whole number, Q with two decimals and gain with one, e.g. F:1000 Q:1.41
    // G:-3.0.
    const QString text =
        QString::asprintf("F:%d Q:%.2f G:%.1f", static_cast<int>(m_freq[m_hoverBand]),
                          m_q[m_hoverBand], m_gain[m_hoverBand]);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(kHighlightText);
    TextAt(painter, x, y, text);
}

void CSpectrum::PaintMarkers(QPainter& painter) {
    const PixelBox high = FilterMarkerBox(m_layout, m_ppd, FilterMarker::kHighPass, m_hpfFreq);
    const PixelBox low = FilterMarkerBox(m_layout, m_ppd, FilterMarker::kLowPass, m_lpfFreq);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setPen(m_hoverFilter == FilterMarker::kHighPass ? kHighlightText : kLabelColor);
    TextAt(painter, high.left, high.top, QStringLiteral("H"));
    painter.setPen(m_hoverFilter == FilterMarker::kLowPass ? kHighlightText : kLabelColor);
    TextAt(painter, low.left, low.top, QStringLiteral("L"));
    // The frequency readout appears only for the hovered marker.
    if (m_hoverFilter == FilterMarker::kNone) {
        return;
    }
    const uint32_t hz = m_hoverFilter == FilterMarker::kHighPass ? m_hpfFreq : m_lpfFreq;
    const PixelPoint at = FilterReadoutOrigin(m_layout, m_ppd, m_hoverFilter, hz);
    painter.setPen(kHighlightText);
    TextAt(painter, at.x, at.y, QStringLiteral("F:%1 ").arg(hz));
}

}  // namespace korvel
