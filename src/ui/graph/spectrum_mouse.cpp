// Pointer editing of the response graph: band handles, Q arrows and filter markers.

#include <QMouseEvent>
#include <algorithm>

#include "core/graph/curve_builders.h"
#include "ui/graph/spectrum.h"

namespace korvel {

namespace {

constexpr int kHandleHalf = 8;
constexpr int kArrowNear = 20;  // arrow start beyond the handle, before the Q offset
constexpr int kArrowFar = 38;
constexpr int kArrowHalfHeight = 6;
constexpr int kQOffsetMax = 99;
constexpr int kMarkerWidth = 10;
constexpr int kMarkerHeight = 14;

// Left and top edges inside, right and bottom edges outside.
bool InBox(QPoint p, int x0, int x1, int y0, int y1) {
    return p.x() >= x0 && p.x() < x1 && p.y() >= y0 && p.y() < y1;
}

}  // namespace

bool CSpectrum::InBandHandle(int band, QPoint p) const {
    const PixelPoint& c = m_curve.bandPoints[band][3];
    return InBox(p, c.x - kHandleHalf, c.x + kHandleHalf, c.y - kHandleHalf, c.y + kHandleHalf);
}

bool CSpectrum::InLeftQArrow(QPoint p) const {
    const PixelPoint& c = m_curve.bandPoints[m_selBand][3];
    return InBox(p, c.x - m_qOffset - kArrowFar, c.x - m_qOffset - kArrowNear,
                 c.y - kArrowHalfHeight, c.y + kArrowHalfHeight);
}

bool CSpectrum::InRightQArrow(QPoint p) const {
    const PixelPoint& c = m_curve.bandPoints[m_selBand][3];
    return InBox(p, c.x + m_qOffset + kArrowNear, c.x + m_qOffset + kArrowFar,
                 c.y - kArrowHalfHeight, c.y + kArrowHalfHeight);
}

bool CSpectrum::InHpfMarker(QPoint p) const {
    const int32_t hx = MarkerX(m_layout, m_ppd, m_hpfFreq);
    const int32_t y = m_layout.bottom - 2 * m_layout.rowHeight;
    return InBox(p, hx, hx + kMarkerWidth, y, y + kMarkerHeight);
}

bool CSpectrum::InLpfMarker(QPoint p) const {
    const int32_t lx = MarkerX(m_layout, m_ppd, m_lpfFreq);
    const int32_t y = m_layout.bottom - m_layout.rowHeight - 15;
    return InBox(p, lx, lx + kMarkerWidth, y, y + kMarkerHeight);
}

void CSpectrum::OnLButtonDown(QPoint p) {
    EnsureGeometry();
    const bool bandHit =
        m_hoverBand >= 0 && m_hoverBand < kSpectrumBands && InBandHandle(m_hoverBand, p);
    m_dragBand = bandHit ? m_hoverBand : -1;
    bool startCapture = false;
    if (bandHit) {
        m_selBand = m_hoverBand;
        m_selFilter = -1;
        startCapture = true;
    } else if (m_selBand >= 0 && m_paramMode != 0) {
        // The arrows exist only in parametric mode; in graphic mode they are neither drawn nor hit.
        m_qGrab = InLeftQArrow(p) ? -1 : (InRightQArrow(p) ? 1 : 0);
        if (m_qGrab != 0) {
            update();
            startCapture = true;
        }
    }
    // Qt keeps delivering moves and the release to this widget while the button is held (the
    // implicit grab), also outside the plot and outside the window.
    if (startCapture && m_captureOn == 0) {
        m_captureOn = 1;
    }
    m_markerDrag = InHpfMarker(p) ? 0 : (InLpfMarker(p) ? 1 : -1);
    if (m_markerDrag != -1 && m_captureOn == 0) {
        m_captureOn = 1;
    }
    if (bandHit) {
        update();
    }
}

void CSpectrum::DragBandTo(QPoint p) {
    auto& pts = m_curve.bandPoints[m_dragBand];
    const int y = std::clamp(p.y(), m_layout.top, m_layout.bottom);
    pts[2].y = y;
    pts[3].y = y;
    pts[4].y = y;
    if (p.y() >= m_layout.top && p.y() <= m_layout.bottom) {
        m_gain[m_dragBand] = YToGain(m_layout, p.y());
    }
    if (m_paramMode != 0) {
        const int target = std::clamp(p.x(), m_layout.left, m_layout.right);
        const int shift = target - pts[3].x;
        for (PixelPoint& pt : pts) {
            pt.x += shift;
        }
        if (p.x() >= m_layout.left && p.x() <= m_layout.right) {
            m_freq[m_dragBand] = XToFreq(m_layout, m_ppd, p.x());
        }
    }
    update();
}

void CSpectrum::HoverAt(QPoint p) {
    for (int b = 0; b < kSpectrumBands; ++b) {
        if (InBandHandle(b, p)) {
            if (m_hoverBand != b || m_hoverFilter != -1) {
                m_hoverBand = b;
                m_hoverFilter = -1;
                update();
            }
            return;
        }
    }
}

void CSpectrum::DragQTo(QPoint p) {
    const int c = m_curve.bandPoints[m_selBand][3].x;
    int offset;
    if (m_qGrab > 0) {
        offset = p.x() - (c + kArrowNear);
    } else {
        offset = (c - kArrowFar) - p.x();
    }
    m_qOffset = std::clamp(offset, 0, kQOffsetMax);
    m_q[m_selBand] = 10.0 - m_qOffset / 10.0;
    RebuildBandX(m_curve, m_selBand, m_q[m_selBand]);
    update();
}

void CSpectrum::HandleMarkers(QPoint p) {
    auto hover = [this](int filter) {
        if (m_hoverFilter != filter || m_hoverBand != -1) {
            m_hoverFilter = filter;
            m_hoverBand = -1;
            update();
        }
    };
    if (m_markerDrag != 1 && InHpfMarker(p)) {
        hover(0);
    }
    if (m_markerDrag != 0 && InLpfMarker(p)) {
        hover(1);
    }
    if (m_markerDrag == -1) {
        return;
    }
    const int x = p.x();
    if (m_markerDrag == 0) {
        if (x <= m_layout.left) {
            m_hpfFreq = kMinGraphFreq;
        } else if (x > m_layout.right) {
            m_hpfFreq = kMaxGraphFreq;
        } else {
            m_hpfFreq = XToFreq(m_layout, m_ppd, x);
        }
    } else {
        if (x >= m_layout.right) {
            m_lpfFreq = kMaxGraphFreq;
        } else if (x < m_layout.left) {
            m_lpfFreq = kMinGraphFreq;
        } else {
            m_lpfFreq = XToFreq(m_layout, m_ppd, x);
        }
    }
    BuildCurrentFilterPoints();
    m_selFilter = m_markerDrag;
    m_hoverFilter = m_markerDrag;
    m_selBand = -1;
    m_hoverBand = -1;
    update();
}

void CSpectrum::OnMouseMove(QPoint p) {
    EnsureGeometry();
    if (m_dragBand >= 0 && m_dragBand < kSpectrumBands) {
        DragBandTo(p);
    }
    if (m_markerDrag == -1) {
        HoverAt(p);
    }
    if (m_qGrab != 0 && m_paramMode != 0 && m_selBand >= 0 && m_selBand < kSpectrumBands) {
        DragQTo(p);
    }
    if (m_dragBand < 0) {
        HandleMarkers(p);
    }
}

void CSpectrum::OnLButtonUp(QPoint /*p*/) {
    m_dragBand = -1;
    if (m_qGrab != 0) {
        m_qGrab = 0;
        update();
    }
    m_markerDrag = -1;
    m_captureOn = 0;
}

void CSpectrum::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(event->position().toPoint());
    }
    event->accept();
}

void CSpectrum::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    event->accept();
}

void CSpectrum::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp(event->position().toPoint());
    }
    event->accept();
}

}  // namespace korvel
