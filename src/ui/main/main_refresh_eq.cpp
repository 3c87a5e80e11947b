// Refreshes of the upper half: graph channel, band table, crossover panel, curve options,
// bypass/restore text and channel selectors.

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

// Hands the graph the selected output's bands and crossover filters, then every output's for the
// overlay curves, before marking that output current, clearing the selection and repainting. It
// indexes p_.outputs with selectedOutput unchecked, so callers keep that within the model first,
// as RefreshModelParts does.
void MainClientArea::LoadGraphChannel() {
    const int s = p_.selectedOutput;
    const OutputChannel& ch = p_.outputs[s];
    graph_->SetBandQs(BandQs(ch));
    graph_->SetBandFreqs(BandFreqs(ch));  // takes only 20..20000 Hz
    graph_->SetBandGainCodes(BandGainCodes(ch));
    graph_->SetAllQs(AllQs(p_));
    graph_->SetAllFreqs(AllFreqs(p_));
    graph_->SetAllGainCodes(AllGainCodes(p_));
    HandFilters(*graph_, ch, false);
    HandAllFilters(*graph_, p_);
    graph_->SetCurrentChannel(s);
    graph_->ResetSelection();
    graph_->SetParamMode(parametric_);
    graph_->update();
    // eqEditing_ is only created at the end of the constructor, so a call before then skips the
    // editing side.
    if (eqEditing_)
        eqEditing_->GraphLoaded();
}

// Writes every band column of the selected output, then the low-pass and high-pass entries and
// lists from its crossover settings.
void MainClientArea::RefreshBandTable() {
    const OutputChannel& ch = p_.outputs[p_.selectedOutput];
    for (int b = 0; b < kBandCount; ++b)
        ShowBand(bands_.bands[b], ch.bands[b]);
    // A list whose selection changes raises its item-select notification, as for the user.
    SetEntryText(side_.lpfFreq, FormatFrequency(ch.lpf.freq));
    side_.lpfType->setCurrentIndex(ch.lpf.type);
    side_.lpfSlope->setCurrentIndex(ch.lpf.slope);
    SetEntryText(side_.hpfFreq, FormatFrequency(ch.hpf.freq));
    side_.hpfType->setCurrentIndex(ch.hpf.type);
    side_.hpfSlope->setCurrentIndex(ch.hpf.slope);
}

// Shows the curve-option page of the current layout, trims the overlay mask to the model's
// outputs, then sets each output's option from its bit.
void MainClientArea::RefreshCurveOptions() {
    const OutputPage& page = current();
    curvePages_->setCurrentIndex(page.layout->pageIndex);
    graph_->SetOverlayMask(p_.curveMask);
    const int outputs = modelOutputs();
    if (outputs < kMaxOutputs) {
        // With 6 outputs, (1u << 6) - 1 is 0x3F, so a mask of 0x1FF keeps bits 0..5 and becomes
        // 0x3F.
        const uint32_t kept = graph_->OverlayMask() & ((1u << outputs) - 1u);
        graph_->SetOverlayMask(kept);
        // The trimmed mask goes back into the params, so the params and the graph hold the same
        // overlays.
        p_.curveMask = static_cast<uint16_t>(kept);
        graph_->update();
    }
    const uint32_t mask = graph_->OverlayMask();
    // Option n shows bit n - 1; options past the model's outputs are left as they are.
    for (int n = 1; n <= outputs; ++n) {
        SetCheckedSilently(page.curves[n - 1], (mask >> (n - 1)) & 1u);
    }
}

void MainClientArea::RefreshResetGainText() {
    // The button names what it does next.
    TextTable::SetTextId(side_.resetGain, AnyBandActive(p_) ? "idsBypassEq" : "idsRestoreEq");
}

// The selector colours are set only on firmware with the SubChannels feature; on other firmware
// each selector keeps its colours. Every model output's selector and strip frame show whether it
// is tied, and whether it is the selected output.
void MainClientArea::RefreshChannelSelectors() {
    const OutputPage& page = current();
    const int s = p_.selectedOutput;
    const bool subColours = Has(Feature::SubChannels, p_.firmwareDate);
    for (int i = 0; i < modelOutputs(); ++i) {
        const StripControls& strip = page.strips[i];
        ChannelSelector* sel = strip.selector;
        if (subColours) {
            // Bit i marks output index i as a sub-channel. A mask of 0x4, for example, turns
            // output index 2 red in both colours.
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
        SetCheckedSilently(sel, tied);
        sel->setText(QString::fromLatin1(ChannelDisplayName(p_, i).c_str()));
        // The tie property picks the frame's look in the page stylesheet: none, tied, or current
        // for the selected tied output.
        SetStyleProperty(strip.frame, "tie",
                         !tied ? QStringLiteral("none")
                               : (i == s ? QStringLiteral("current") : QStringLiteral("tied")));
    }
}

}  // namespace korvel::ui
