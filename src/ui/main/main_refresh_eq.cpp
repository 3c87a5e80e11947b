// Refreshes of the upper half: graph channel, band table, crossover panel, curve options,
// bypass/restore text and channel selectors.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>

#include "core/format/value_format.h"
#include "core/model/device_model.h"
#include "ui/graph/spectrum.h"
#include "ui/main/channel_selector.h"
#include "ui/main/control_factory.h"
#include "ui/main/main_client_area.h"
#include "ui/main/main_palette.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kSubChannelFirmware = 201006;  // sub-channel colours after this date

void SetEntry(QLineEdit* e, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (e->text() != t) {
        const QSignalBlocker block(e);
        e->setText(t);
    }
}

void SetSlider(QSlider* s, int value) {
    const QSignalBlocker block(s);
    s->setValue(value);
}

void SetChecked(QAbstractButton* b, bool on) {
    const QSignalBlocker block(b);
    b->setChecked(on);
}

}  // namespace

void MainClientArea::LoadGraphChannel() {
    const int s = p_.selectedOutput;
    const OutputChannel& ch = p_.outputs[s];
    BandValues<double> qs{};
    BandValues<uint32_t> freqs{};
    BandValues<uint32_t> gains{};
    for (int b = 0; b < kBandCount; ++b) {
        qs[b] = ch.bands[b].q;
        freqs[b] = ch.bands[b].freq;
        gains[b] = ch.bands[b].gain;
    }
    ChannelBandValues<double> allQ{};
    ChannelBandValues<uint32_t> allFreq{};
    ChannelBandValues<uint32_t> allGain{};
    ChannelValues<uint32_t> hpfHz{}, lpfHz{}, hpfSlope{}, lpfSlope{};
    ChannelValues<int> hpfType{}, lpfType{};
    for (int i = 0; i < kMaxOutputs; ++i) {
        const OutputChannel& o = p_.outputs[i];
        for (int b = 0; b < kBandCount; ++b) {
            allQ[i][b] = o.bands[b].q;
            allFreq[i][b] = o.bands[b].freq;
            allGain[i][b] = o.bands[b].gain;
        }
        hpfHz[i] = o.hpf.freq;
        lpfHz[i] = o.lpf.freq;
        hpfSlope[i] = o.hpf.slope;
        lpfSlope[i] = o.lpf.slope;
        hpfType[i] = o.hpf.type;
        lpfType[i] = o.lpf.type;
    }
    graph_->SetBandQs(qs);
    graph_->SetBandFreqs(freqs);  // takes only 20..20000 Hz
    graph_->SetBandGainCodes(gains);
    graph_->SetAllQs(allQ);
    graph_->SetAllFreqs(allFreq);
    graph_->SetAllGainCodes(allGain);
    graph_->SetFilters(ch.hpf.freq, ch.lpf.freq, ch.hpf.slope, ch.lpf.slope, ch.hpf.type,
                       ch.lpf.type, false);
    graph_->SetAllFilters(hpfHz, lpfHz, hpfSlope, lpfSlope, hpfType, lpfType);
    graph_->SetCurrentChannel(s);
    graph_->ResetSelection();
    graph_->SetParamMode(parametric_);
    graph_->update();
}

void MainClientArea::RefreshBandTable() {
    const OutputChannel& ch = p_.outputs[p_.selectedOutput];
    for (int b = 0; b < kBandCount; ++b) {
        const EqBand& band = ch.bands[b];
        const BandColumn& col = bands_.bands[b];
        SetEntry(col.freq, FormatFrequency(band.freq));
        SetEntry(col.q, FormatQ(band.q));
        if (const auto gain = FormatBandGain(band.gain)) {
            SetEntry(col.gain, *gain);
        }
        SetSlider(col.slider, kGainMax - band.gain);
        SetChecked(col.bypass, band.gain != kGainFlat);
    }
    // A list whose selection changes raises its item-select notification, as for the user.
    SetEntry(side_.lpfFreq, FormatFrequency(ch.lpf.freq));
    side_.lpfType->setCurrentIndex(ch.lpf.type);
    side_.lpfSlope->setCurrentIndex(ch.lpf.slope);
    SetEntry(side_.hpfFreq, FormatFrequency(ch.hpf.freq));
    side_.hpfType->setCurrentIndex(ch.hpf.type);
    side_.hpfSlope->setCurrentIndex(ch.hpf.slope);
}

void MainClientArea::RefreshCurveOptions() {
    const OutputPage& page = current();
    curvePages_->setCurrentIndex(page.layout->pageIndex);
    graph_->SetOverlayMask(p_.curveMask);
    const int outputs = modelOutputs();
    if (outputs < kMaxOutputs) {
        const uint32_t kept = graph_->OverlayMask() & ((1u << outputs) - 1u);
        graph_->SetOverlayMask(kept);
        p_.curveMask = static_cast<uint16_t>(kept);
        graph_->update();
    }
    const uint32_t mask = graph_->OverlayMask();
    for (int n = 1; n <= outputs; ++n) {
        SetChecked(page.curves[n - 1], (mask >> (n - 1)) & 1u);
    }
}

void MainClientArea::RefreshResetGainText() {
    bool anyActive = false;
    for (const OutputChannel& o : p_.outputs) {
        for (const EqBand& b : o.bands) {
            anyActive = anyActive || b.gain != kGainFlat;
        }
    }
    TextTable::SetTextId(side_.resetGain, anyActive ? "idsBypassEq" : "idsRestoreEq");
}

void MainClientArea::RefreshChannelSelectors() {
    const OutputPage& page = current();
    const int s = p_.selectedOutput;
    const bool subColours = p_.firmwareDate > kSubChannelFirmware;
    for (int i = 0; i < modelOutputs(); ++i) {
        const StripControls& strip = page.strips[i];
        ChannelSelector* sel = strip.selector;
        if (subColours) {
            if (p_.subChannelMask & (1u << i)) {
                const QColor red = QColor::fromRgba(palette::kSubChannelArgb);
                sel->SetTextColors(red, red);
            } else {
                sel->SetTextColors(QColor::fromRgba(palette::kTextGreyArgb),
                                   QColor::fromRgba(palette::kTextWhiteArgb));
            }
        }
        const bool tied = isTied(i);
        sel->SetCurrent(tied && i == s);
        SetChecked(sel, tied);
        sel->setText(QString::fromLatin1(ChannelDisplayName(p_, i).c_str()));
        SetStyleProperty(strip.frame, "tie",
                         !tied ? QStringLiteral("none")
                               : (i == s ? QStringLiteral("current") : QStringLiteral("tied")));
    }
}

}  // namespace korvel::ui
