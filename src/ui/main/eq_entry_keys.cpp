// Up and Down (and the wheel) step the band and crossover entries by one unit within their
// limits; Left and Right move along a row of the band table (wrapping from band 31 to band 1)
// and between the two crossover frequencies. Enter commits as leaving the entry does.

#include <QLineEdit>

#include "core/format/value_format.h"
#include "core/model/q_table.h"
#include "ui/main/band_view.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

void EqEditing::RegisterKeys() {
    EntryKeyTable& keys = area_.entryKeys();
    const auto& bands = area_.bandTable().bands;
    for (int b = 0; b < kBandCount; ++b) {
        const BandColumn& prev = bands[(b + kBandCount - 1) % kBandCount];
        const BandColumn& next = bands[(b + 1) % kBandCount];
        const BandColumn& col = bands[b];
        keys.Add(col.freq, {.commit = [this, b] { CommitBandFreq(b); },
                            .step = [this, b](bool up) { return StepBandFreq(b, up); },
                            .left = prev.freq,
                            .right = next.freq});
        keys.Add(col.q, {.commit = [this, b] { CommitBandQ(b); },
                         .step = [this, b](bool up) { return StepBandQ(b, up); },
                         .left = prev.q,
                         .right = next.q});
        keys.Add(col.gain, {.commit = [this, b] { CommitBandGain(b); },
                            .step = [this, b](bool up) { return StepBandGain(b, up); },
                            .left = prev.gain,
                            .right = next.gain});
    }
    const SideColumn& side = area_.sideColumn();
    keys.Add(side.hpfFreq,
             {.commit = [this] { CommitFilterFreq(FilterSide::kHighPass); },
              .step = [this](bool up) { return StepFilterFreq(FilterSide::kHighPass, up); },
              .left = side.lpfFreq,
              .right = side.lpfFreq});
    keys.Add(side.lpfFreq,
             {.commit = [this] { CommitFilterFreq(FilterSide::kLowPass); },
              .step = [this](bool up) { return StepFilterFreq(FilterSide::kLowPass, up); },
              .left = side.hpfFreq,
              .right = side.hpfFreq});
}

// Each step stores through the editing rules (with the group-or-pair copy) and returns false,
// changing nothing, at a limit.
bool EqEditing::StepBandFreq(int band, bool up) {
    const int hz = Selected().bands[band].freq + (up ? 1 : -1);
    if (hz < kMinFreqHz || hz > kMaxFreqHz || !SetBandFreq(p_, band, hz))
        return false;
    ShowBandFreq(Column(band), Selected().bands[band]);
    return true;
}

bool EqEditing::StepBandQ(int band, bool up) {
    const int index = Selected().bands[band].qIndex + (up ? 1 : -1);
    if (index < 0 || index >= kQCount || !SetBandQIndex(p_, band, index))
        return false;
    ShowBandQ(Column(band), Selected().bands[band]);
    return true;
}

bool EqEditing::StepBandGain(int band, bool up) {
    // Up is louder: a lower gain code.
    const int code = Selected().bands[band].gain + (up ? -1 : 1);
    if (code < 0 || code > kGainMax || !SetBandGain(p_, band, code))
        return false;
    ShowBandGain(Column(band), Selected().bands[band]);
    return true;
}

bool EqEditing::StepFilterFreq(FilterSide side, bool up) {
    const bool high = side == FilterSide::kHighPass;
    const int hz = (high ? Selected().hpf.freq : Selected().lpf.freq) + (up ? 1 : -1);
    if (hz < kMinFreqHz || hz > kMaxFreqHz || !SetFilterFreq(p_, side, hz))
        return false;
    QLineEdit* entry = high ? area_.sideColumn().hpfFreq : area_.sideColumn().lpfFreq;
    SetEntryText(entry, FormatFrequency(hz));
    return true;
}

}  // namespace korvel::ui
