// Pointer editing of the response graph: band handles, Q arrows and filter markers.

#include <QMouseEvent>
#include <algorithm>

#include "core/graph/curve_builders.h"
#include "ui/graph/spectrum.h"

namespace korvel {

namespace {

bool Hits(const PixelBox& box, QPoint p) {
    return box.Contains(p.x(), p.y());
}

}  // namespace

// The handle box is built from point 3 of the band's curve points, the same point the painter
// treats as the band's peak; band must lie within 0..kSpectrumBands-1, as nothing here checks it.
bool CSpectrum::InBandHandle(int band, QPoint p) const {
    return Hits(BandHandleBox(m_curve.bandPoints[band][3]), p);
}

// Indexes by m_selBand, so it may only be called while a band is selected.
bool CSpectrum::InQArrow(QArrowSide side, QPoint p) const {
    return Hits(QArrowBox(m_curve.bandPoints[m_selBand][3], QOffset(), side), p);
}

bool CSpectrum::InMarker(FilterMarker marker, QPoint p) const {
    const uint32_t hz = marker == FilterMarker::kHighPass ? m_hpfFreq : m_lpfFreq;
    return Hits(FilterMarkerBox(m_layout, m_ppd, marker, hz), p);
}

// A handle is grabbed only if it is the hovered band, so the hover set by an earlier move decides
// which band a press can take; a press that misses every handle leaves the band selection as it
// was.
void CSpectrum::OnLButtonDown(QPoint p) {
    EnsureGeometry();
    const bool bandHit =
        m_hoverBand >= 0 && m_hoverBand < kSpectrumBands && InBandHandle(m_hoverBand, p);
    m_dragBand = bandHit ? m_hoverBand : -1;
    bool startCapture = false;
    if (bandHit) {
        m_selBand = m_hoverBand;
        m_selFilter = FilterMarker::kNone;
        startCapture = true;
    } else if (m_selBand >= 0 && m_paramMode != 0) {
        // The arrows exist only in parametric mode; in graphic mode they are neither drawn nor hit.
        m_qGrab = InQArrow(QArrowSide::kLeft, p)
                      ? QArrowSide::kLeft
                      : (InQArrow(QArrowSide::kRight, p) ? QArrowSide::kRight : QArrowSide::kNone);
        if (m_qGrab != QArrowSide::kNone) {
            update();
            startCapture = true;
        }
    }
    // Qt keeps delivering moves and the release to this widget while the button is held (the
    // implicit grab), also outside the plot and outside the window.
    if (startCapture && m_captureOn == 0) {
        m_captureOn = 1;
    }
    // Tested whatever the band test found: a press on a handle and a marker at once starts both
    // drags, but OnMouseMove moves markers only while m_dragBand is negative, so the band wins.
    m_markerDrag =
        InMarker(FilterMarker::kHighPass, p)
            ? FilterMarker::kHighPass
            : (InMarker(FilterMarker::kLowPass, p) ? FilterMarker::kLowPass : FilterMarker::kNone);
    if (m_markerDrag != FilterMarker::kNone && m_captureOn == 0) {
        m_captureOn = 1;
    }
    if (bandHit) {
        update();
    }
}

// In graphic mode (m_paramMode 0) only the gain follows the pointer and the frequency stays put.
void CSpectrum::DragBandTo(QPoint p) {
    // A pointer beyond the plot leaves the value where it was last inside.
    if (p.y() >= m_layout.top && p.y() <= m_layout.bottom) {
        m_gain[m_dragBand] = YToGain(m_layout, p.y());
    }
    if (m_paramMode != 0 && p.x() >= m_layout.left && p.x() <= m_layout.right) {
        m_freq[m_dragBand] = XToFreq(m_layout, m_ppd, p.x());
    }
    BandValuesChanged(m_dragBand);
    update();
}

// The lowest-numbered band whose handle holds the point wins; a point over no handle keeps the
// previous hover, and a repaint is asked for only when the hover changes.
void CSpectrum::HoverAt(QPoint p) {
    for (int b = 0; b < kSpectrumBands; ++b) {
        if (InBandHandle(b, p)) {
            if (m_hoverBand != b || m_hoverFilter != FilterMarker::kNone) {
                m_hoverBand = b;
                m_hoverFilter = FilterMarker::kNone;
                update();
            }
            return;
        }
    }
}

void CSpectrum::DragQTo(QPoint p) {
    const int32_t offset = QArrowOffsetAt(m_curve.bandPoints[m_selBand][3], m_qGrab, p.x());
    m_q[m_selBand] = QForArrowOffset(offset);
    RebuildBandX(m_curve, m_selBand, m_q[m_selBand]);
    update();
}

// If the point lies in both markers, the low-pass test runs second and takes the hover; while one
// marker is dragged the other is never hovered.
void CSpectrum::HandleMarkers(QPoint p) {
    auto hover = [this](FilterMarker filter) {
        if (m_hoverFilter != filter || m_hoverBand != -1) {
            m_hoverFilter = filter;
            m_hoverBand = -1;
            update();
        }
    };
    if (m_markerDrag != FilterMarker::kLowPass && InMarker(FilterMarker::kHighPass, p)) {
        hover(FilterMarker::kHighPass);
    }
    if (m_markerDrag != FilterMarker::kHighPass && InMarker(FilterMarker::kLowPass, p)) {
        hover(FilterMarker::kLowPass);
    }
    if (m_markerDrag == FilterMarker::kNone) {
        return;
    }
    const int x = p.x();
    if (m_markerDrag == FilterMarker::kHighPass) {
        // The edges differ: at x equal to m_layout.left the high-pass drops to kMinGraphFreq,
        // while the low-pass still goes through XToFreq there and reaches kMaxGraphFreq already at
        // x equal to m_layout.right.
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
    // Dragging a marker selects it and clears the band selection and hover, so the Q arrows and
    // the band readout disappear while it moves.
    BuildCurrentFilterPoints();
    m_selFilter = m_markerDrag;
    m_hoverFilter = m_markerDrag;
    m_selBand = -1;
    m_hoverBand = -1;
    update();
}

// The band drag runs before hover and marker handling; hover is skipped while a marker is dragged
// so the dragged marker keeps it.
void CSpectrum::OnMouseMove(QPoint p) {
    EnsureGeometry();
    if (m_dragBand >= 0 && m_dragBand < kSpectrumBands) {
        DragBandTo(p);
    }
    if (m_markerDrag == FilterMarker::kNone) {
        HoverAt(p);
    }
    if (m_qGrab != QArrowSide::kNone && m_paramMode != 0 && m_selBand >= 0 &&
        m_selBand < kSpectrumBands) {
        DragQTo(p);
    }
    if (m_dragBand < 0) {
        HandleMarkers(p);
    }
}

// Only a grabbed Q arrow needs a repaint on release, as its red colour goes back to the normal
// one; the selected band stays selected.
void CSpectrum::OnLButtonUp(QPoint /*p*/) {
    m_dragBand = -1;
    if (m_qGrab != QArrowSide::kNone) {
        m_qGrab = QArrowSide::kNone;
        update();
    }
    m_markerDrag = FilterMarker::kNone;
    m_captureOn = 0;
}

// Accepting every press, other buttons included, keeps Qt from passing it on to the parent widget.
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
