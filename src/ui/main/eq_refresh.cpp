/*
 * Pushes the model's values into the view: the graph's arrays for the selected output and for
 * every output, the band table and crossover controls, the curve buttons, and the channel
 * selectors with their tie marks. No band value is edited here; curveMask is the only model field
 * written, trimmed to the model's outputs.
 */
#include "ui/main/eq_refresh.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>

#include "core/edit/eq_edits.h"
#include "core/format/value_format.h"
#include "core/model/device_model.h"
#include "core/model/firmware_features.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/channel_selector.h"
#include "ui/main/control_factory.h"
#include "ui/main/eq_editing.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"
#include "ui/main/main_palette.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

void EqRefresh::LoadGraphChannel() {
    const int s = p_.selectedOutput;
    const OutputChannel& ch = p_.outputs[s];
    CSpectrum& graph = *area_.graph();
    // The selected output's arrays drive the editable curve; the All arrays give the graph every
    // output's curves for the overlays.
    graph.SetBandQs(BandQs(ch));
    graph.SetBandFreqs(BandFreqs(ch));  // takes only 20..20000 Hz
    graph.SetBandGainCodes(BandGainCodes(ch));
    graph.SetAllQs(AllQs(p_));
    graph.SetAllFreqs(AllFreqs(p_));
    graph.SetAllGainCodes(AllGainCodes(p_));
    HandFilters(graph, ch, false);
    HandAllFilters(graph, p_);
    graph.SetCurrentChannel(s);
    graph.ResetSelection();
    graph.SetParamMode(area_.parametricMode());
    graph.update();
    // EqEditing is told only when the area returns one.
    if (EqEditing* editing = area_.eqEditing())
        editing->GraphLoaded();
}

void EqRefresh::RefreshBandTable() {
    const BandTable& table = area_.bandTable();
    const SideColumn& side = area_.sideColumn();
    const OutputChannel& ch = p_.outputs[p_.selectedOutput];
    // Every band column is rewritten from the selected output, in band order.
    for (int b = 0; b < kBandCount; ++b)
        ShowBand(table.bands[b], ch.bands[b]);
    // A list whose selection changes raises its item-select notification, as for the user.
    SetEntryText(side.lpfFreq, FormatFrequency(ch.lpf.freq));
    side.lpfType->setCurrentIndex(ch.lpf.type);
    side.lpfSlope->setCurrentIndex(ch.lpf.slope);
    SetEntryText(side.hpfFreq, FormatFrequency(ch.hpf.freq));
    side.hpfType->setCurrentIndex(ch.hpf.type);
    side.hpfSlope->setCurrentIndex(ch.hpf.slope);
}

void EqRefresh::RefreshCurveOptions() {
    const OutputPage& page = area_.shownPage();
    CSpectrum& graph = *area_.graph();
    area_.curvePages()->setCurrentIndex(page.layout->pageIndex);
    graph.SetOverlayMask(p_.curveMask);
    const int outputs = area_.modelOutputs();
    // With fewer outputs than kMaxOutputs, the mask keeps only their bits, and the trimmed mask
    // goes back to the model. Example: 4 outputs give the bit mask 0b1111, so a stored 0b110101
    // becomes 0b0101.
    if (outputs < kMaxOutputs) {
        const uint32_t kept = graph.OverlayMask() & ((1u << outputs) - 1u);
        graph.SetOverlayMask(kept);
        p_.curveMask = static_cast<uint16_t>(kept);
        graph.update();
    }
    const uint32_t mask = graph.OverlayMask();
    // For outputs 1 to outputs, button n - 1 is checked from bit n - 1 of the mask.
    for (int n = 1; n <= outputs; ++n) {
        SetCheckedSilently(page.curves[n - 1], (mask >> (n - 1)) & 1u);
    }
}

void EqRefresh::RefreshResetGainText() {
    // The button names what it does next.
    TextTable::SetTextId(area_.sideColumn().resetGain,
                         AnyBandActive(p_) ? "idsBypassEq" : "idsRestoreEq");
}

void EqRefresh::RefreshChannelSelectors() {
    const OutputPage& page = area_.shownPage();
    const int s = p_.selectedOutput;
    const bool subColours = Has(Feature::SubChannels, p_.firmwareDate);
    for (int i = 0; i < area_.modelOutputs(); ++i) {
        const StripControls& strip = page.strips[i];
        ChannelSelector* sel = strip.selector;
        // When the firmware date lacks the sub-channel feature, the selectors' text colours are
        // left as they are.
        if (subColours) {
            if (p_.subChannelMask & (1u << i)) {
                const QColor red = QColor::fromRgba(palette::kSubChannelArgb);
                sel->SetTextColors(red, red);
            } else {
                sel->SetTextColors(QColor::fromRgba(palette::kTextGreyArgb),
                                   QColor::fromRgba(palette::kTextWhiteArgb));
            }
        }
        const bool tied = IsTied(i);
        // Only the selected output is marked current.
        sel->SetCurrent(tied && i == s);
        SetCheckedSilently(sel, tied);
        sel->setText(QString::fromLatin1(ChannelDisplayName(p_, i).c_str()));
        // The frame's tie property takes none, current or tied, one value per state.
        SetStyleProperty(strip.frame, "tie",
                         !tied ? QStringLiteral("none")
                               : (i == s ? QStringLiteral("current") : QStringLiteral("tied")));
    }
}

bool EqRefresh::IsTied(int output) const {
    const int s = p_.selectedOutput;
    // Outputs outside the model's count are never tied, not even the selected one.
    if (output < 0 || output >= area_.modelOutputs()) {
        return false;
    }
    if (output == s) {
        return true;
    }
    // Bridged pairs are outputs 2k and 2k+1: with s = 3 and bridges[1] set, output 2 is tied.
    if (output / 2 == s / 2 && p_.bridges[s / 2]) {
        return true;
    }
    // Only the first link group that contains s decides; later groups are not looked at.
    for (uint16_t mask : p_.linkGroups) {
        if (mask & (1u << s)) {
            return (mask & (1u << output)) != 0;
        }
    }
    return false;
}

}  // namespace korvel::ui
