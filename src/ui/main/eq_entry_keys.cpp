/*
 * Registers every band entry (frequency, Q and gain) and both crossover frequency entries in the
 * area's key table. Commits are handed to BandEditing and CrossoverEditing, and the one-unit steps
 * are done here. A step checks the limits, stores through the core's setter, and rewrites only its
 * own entry.
 */
#include "ui/main/eq_entry_keys.h"

#include <QLineEdit>

#include "core/format/value_format.h"
#include "core/model/q_table.h"
#include "ui/main/band_editing.h"
#include "ui/main/band_view.h"
#include "ui/main/crossover_editing.h"
#include "ui/main/main_client_area.h"
#include "ui/main/selected_channel.h"

namespace korvel::ui {

EqEntryKeys::EqEntryKeys(MainClientArea& area, DspParams& params, BandEditing& bands,
                         CrossoverEditing& crossover)
    : area_(area), p_(params) {
    EntryKeyTable& keys = area_.entryKeys();
    const auto& columns = area_.bandTable().bands;
    for (int b = 0; b < kBandCount; ++b) {
        // Neighbours wrap around: for b = 0 the left neighbour is column kBandCount - 1, and for
        // the last band the right neighbour is column 0.
        const BandColumn& prev = columns[(b + kBandCount - 1) % kBandCount];
        const BandColumn& next = columns[(b + 1) % kBandCount];
        const BandColumn& col = columns[b];
        keys.Add(col.freq, {.commit = [&bands, b] { bands.CommitBandFreq(b); },
                            .step = [this, b](bool up) { return StepBandFreq(b, up); },
                            .left = prev.freq,
                            .right = next.freq});
        keys.Add(col.q, {.commit = [&bands, b] { bands.CommitBandQ(b); },
                         .step = [this, b](bool up) { return StepBandQ(b, up); },
                         .left = prev.q,
                         .right = next.q});
        keys.Add(col.gain, {.commit = [&bands, b] { bands.CommitBandGain(b); },
                            .step = [this, b](bool up) { return StepBandGain(b, up); },
                            .left = prev.gain,
                            .right = next.gain});
    }
    const SideColumn& side = area_.sideColumn();
    // Left and Right both lead to the other crossover entry, so either key switches between the
    // two.
    keys.Add(side.hpfFreq,
             {.commit = [&crossover] { crossover.CommitFilterFreq(FilterSide::kHighPass); },
              .step = [this](bool up) { return StepFilterFreq(FilterSide::kHighPass, up); },
              .left = side.lpfFreq,
              .right = side.lpfFreq});
    keys.Add(side.lpfFreq,
             {.commit = [&crossover] { crossover.CommitFilterFreq(FilterSide::kLowPass); },
              .step = [this](bool up) { return StepFilterFreq(FilterSide::kLowPass, up); },
              .left = side.hpfFreq,
              .right = side.hpfFreq});
}

bool EqEntryKeys::StepBandFreq(int band, bool up) {
    // Example: a stored 1000 Hz stepped up asks for 1001 Hz. At kMaxFreqHz an Up is refused before
    // the setter runs.
    const int hz = SelectedChannel(p_).bands[band].freq + (up ? 1 : -1);
    if (hz < kMinFreqHz || hz > kMaxFreqHz || !SetBandFreq(p_, band, hz))
        return false;
    // The entry is rewritten from the stored band, read again after the setter, not from hz.
    ShowBandFreq(area_.bandTable().bands[band], SelectedChannel(p_).bands[band]);
    return true;
}

bool EqEntryKeys::StepBandQ(int band, bool up) {
    const int index = SelectedChannel(p_).bands[band].qIndex + (up ? 1 : -1);
    // Up moves to the next index of the Q table, whose valid indices run from 0 to kQCount - 1.
    if (index < 0 || index >= kQCount || !SetBandQIndex(p_, band, index))
        return false;
    ShowBandQ(area_.bandTable().bands[band], SelectedChannel(p_).bands[band]);
    return true;
}

bool EqEntryKeys::StepBandGain(int band, bool up) {
    // Up is louder: a lower gain code.
    const int code = SelectedChannel(p_).bands[band].gain + (up ? -1 : 1);
    if (code < 0 || code > kGainMax || !SetBandGain(p_, band, code))
        return false;
    ShowBandGain(area_.bandTable().bands[band], SelectedChannel(p_).bands[band]);
    return true;
}

bool EqEntryKeys::StepFilterFreq(FilterSide side, bool up) {
    const bool high = side == FilterSide::kHighPass;
    const OutputChannel& ch = SelectedChannel(p_);
    const int hz = (high ? ch.hpf.freq : ch.lpf.freq) + (up ? 1 : -1);
    if (hz < kMinFreqHz || hz > kMaxFreqHz || !SetFilterFreq(p_, side, hz))
        return false;
    QLineEdit* entry = high ? area_.sideColumn().hpfFreq : area_.sideColumn().lpfFreq;
    // Unlike the band steps, this entry shows the requested hz, formatted, without reading the
    // channel back.
    SetEntryText(entry, FormatFrequency(hz));
    return true;
}

}  // namespace korvel::ui
