// The response graph from the keyboard: the same edits a drag makes, one step per key.

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "core/edit/graph_values.h"
#include "core/model/dsp_params.h"
#include "ui/graph/spectrum.h"

namespace korvel {

namespace {
constexpr int kPageGainCodes = 10;                // 1 dB
constexpr double kSemitone = 1.0594630943592953;  // 2^(1/12)
}  // namespace

void CSpectrum::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool gain = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                      key == Qt::Key_PageDown;
    if (!sideways && !gain) {
        QWidget::keyPressEvent(event);
        return;
    }
    EnsureGeometry();
    if (m_selBand < 0) {
        SelectBand(0);  // the first key picks band 1, the next ones edit it
        return;
    }
    if (sideways && shift) {
        if (m_paramMode != 0)
            StepBandFreq(key == Qt::Key_Right ? 1 : -1);
    } else if (sideways) {
        SelectBand(std::clamp(m_selBand + (key == Qt::Key_Right ? 1 : -1), 0, kSpectrumBands - 1));
    } else {
        const int codes = (key == Qt::Key_PageUp || key == Qt::Key_PageDown) ? kPageGainCodes : 1;
        // A higher gain is a lower code.
        StepBandGain(key == Qt::Key_Up || key == Qt::Key_PageUp ? -codes : codes);
    }
}

void CSpectrum::StepBandGain(int codes) {
    // The code the handle stands at (a drag may leave it between two).
    const int at = static_cast<int>(std::lround(kGainFlat - m_gain[m_selBand] * 10.0));
    const int code = std::clamp(at + codes, 0, static_cast<int>(kGainMax));
    // A hair above the code's own gain, so that the model's truncation reads the same code back.
    m_gain[m_selBand] = GraphGainOfCode(code) - 1e-9;
    RebuildBands(true, m_selBand);
}

void CSpectrum::StepBandFreq(int semitones) {
    const double hz = m_freq[m_selBand] * std::pow(kSemitone, semitones);
    m_freq[m_selBand] =
        static_cast<uint32_t>(FreqFromGraph(static_cast<uint32_t>(std::lround(hz))));
    RebuildBands(true, m_selBand);
}

}  // namespace korvel
