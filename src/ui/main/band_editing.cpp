/*
 * Connects each band column of the band table to the parameter model. Every handler first changes
 * DspParams through a core editing function, then reads the selected channel's band back and shows
 * it with the band view helpers. Those helpers write with signals blocked, so showing a new slider
 * position never runs OnGainSlider again. The constructor wires the entries through
 * EntryFocusWatch and the sliders and bypass options through Qt signals, once for every band.
 */
#include "ui/main/band_editing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "core/edit/eq_edits.h"
#include "core/edit/text_entries.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/entry_focus.h"
#include "ui/main/main_client_area.h"
#include "ui/main/selected_channel.h"

namespace korvel::ui {

BandEditing::BandEditing(MainClientArea& area, DspParams& params)
    : area_(area), p_(params), graph_(*area.graph()), focus_(new EntryFocusWatch(this)) {
    for (int b = 0; b < kBandCount; ++b) {
        const BandColumn& col = area_.bandTable().bands[b];
        // Entering a band's entry selects the band in the graph; leaving it commits the text.
        const auto select = [this, b] { graph_.SelectBand(b); };
        // Each of the three entries gets its own commit action but the same select action, so
        // entering any of them highlights band b.
        focus_->Watch(col.freq, {select, [this, b] { CommitBandFreq(b); }});
        focus_->Watch(col.q, {select, [this, b] { CommitBandQ(b); }});
        focus_->Watch(col.gain, {select, [this, b] { CommitBandGain(b); }});
        // b is captured by value, so every slider and bypass option keeps reporting its own band
        // index.
        connect(col.slider, &QSlider::valueChanged, this,
                [this, b](int value) { OnGainSlider(b, value); });
        connect(col.bypass, &QAbstractButton::clicked, this, [this, b] { OnBypass(b); });
    }
}

// The three commits follow one pattern: apply the text to the model, then show what the model
// holds, so the entry ends up showing either the formatted new value or the old one again.
void BandEditing::CommitBandFreq(int band) {
    const BandColumn& col = area_.bandTable().bands[band];
    ApplyFrequencyText(col.freq->text().toStdU16String(), p_, FreqTarget::kBand, band);
    ShowBandFreq(col, SelectedChannel(p_).bands[band]);
}

void BandEditing::CommitBandQ(int band) {
    const BandColumn& col = area_.bandTable().bands[band];
    ApplyQText(col.q->text().toStdU16String(), p_, band);
    ShowBandQ(col, SelectedChannel(p_).bands[band]);
}

void BandEditing::CommitBandGain(int band) {
    const BandColumn& col = area_.bandTable().bands[band];
    ApplyBandGainText(col.gain->text().toStdU16String(), p_, band);
    ShowBandGain(col, SelectedChannel(p_).bands[band]);
}

void BandEditing::OnGainSlider(int band, int value) {
    // The slider's scale is inverted: its value is kGainMax minus the gain code, and ShowBandGain
    // uses the same formula to write it back.
    SetBandGain(p_, band, kGainMax - value);
    const BandColumn& col = area_.bandTable().bands[band];
    ShowBandGain(col, SelectedChannel(p_).bands[band]);
    // The gain entry gets focus with its text selected, so a value can be typed next to the
    // dragged slider.
    col.gain->setFocus(Qt::OtherFocusReason);
    col.gain->selectAll();
}

void BandEditing::OnBypass(int band) {
    ToggleBandBypass(p_, band);
    // Selected exactly while the band is active.
    ShowBandGain(area_.bandTable().bands[band], SelectedChannel(p_).bands[band]);
    // The band is selected in the graph after the toggle, the same way entering one of its entries
    // selects it.
    graph_.SelectBand(band);
}

}  // namespace korvel::ui
