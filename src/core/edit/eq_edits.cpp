/*
 * Setters for the selected output's EQ bands and crossover filters, plus bypass and reset. Each
 * setter resolves its target through SelectedBand or SelectedFilter and checks the value's range.
 * It then stores the value and calls Propagate with the field tag and band index, so the coupling
 * rules run once per change. Bypass, reset and bypass-all write gains directly and never call
 * Propagate.
 */
#include "core/edit/eq_edits.h"

#include <cmath>

#include "core/edit/propagate.h"
#include "core/model/band_defaults.h"
#include "core/model/q_table.h"

namespace korvel {

namespace {

// The band of the selected output, or nullptr for a bad band or selection.
EqBand* SelectedBand(DspParams& p, int band) {
    // The selection is checked against kMaxOutputs, not against the model's output count.
    if (band < 0 || band >= kBandCount || p.selectedOutput < 0 || p.selectedOutput >= kMaxOutputs)
        return nullptr;
    return &p.outputs[p.selectedOutput].bands[band];
}

Filter* SelectedFilter(DspParams& p, FilterSide side) {
    if (p.selectedOutput < 0 || p.selectedOutput >= kMaxOutputs)
        return nullptr;
    OutputChannel& out = p.outputs[p.selectedOutput];
    return side == FilterSide::kHighPass ? &out.hpf : &out.lpf;
}

bool InFrequencyRange(int hz) {
    return hz >= kMinFreqHz && hz <= kMaxFreqHz;
}

// Stores v into field of the selected output unless rejected or equal, then propagates.
template <typename T>
OutputSet Store(DspParams& p, T* field, int v, bool ok, Field which, int index = 0) {
    // A null field stands for a bad band or selection, so callers can pass the range test without
    // their own guard. The equality test runs before the narrowing cast.
    if (field == nullptr || !ok || *field == v)
        return 0;
    *field = static_cast<T>(v);
    return Propagate(p, p.selectedOutput, which, index);
}

Field FilterField(FilterSide side, Field high, Field low) {
    return side == FilterSide::kHighPass ? high : low;
}

}  // namespace

OutputSet SetBandFreq(DspParams& p, int band, int hz) {
    EqBand* b = SelectedBand(p, band);
    return Store(p, b ? &b->freq : nullptr, hz, InFrequencyRange(hz), Field::kBandFreq, band);
}

OutputSet SetBandGain(DspParams& p, int band, int code) {
    EqBand* b = SelectedBand(p, band);
    return Store(p, b ? &b->gain : nullptr, code, code >= 0 && code <= kGainMax, Field::kBandGain,
                 band);
}

OutputSet SetBandQ(DspParams& p, int band, double q) {
    EqBand* b = SelectedBand(p, band);
    // The negated test also refuses NaN.
    if (b == nullptr || !(q >= kMinQ && q <= kMaxQ) || b->q == q)
        return 0;
    b->q = q;
    // qIndex is taken from QIndexFor, so the index follows a freely typed q.
    b->qIndex = QIndexFor(q);
    return Propagate(p, p.selectedOutput, Field::kBandQ, band);
}

OutputSet SetBandQIndex(DspParams& p, int band, int index) {
    EqBand* b = SelectedBand(p, band);
    if (b == nullptr || index < 0 || index >= kQCount)
        return 0;
    const double q = QTable()[index];
    // Both must match to skip: the same index with a different q still rewrites q from the table.
    if (b->q == q && b->qIndex == index)
        return 0;
    b->q = q;
    b->qIndex = index;
    return Propagate(p, p.selectedOutput, Field::kBandQ, band);
}

OutputSet SetFilterFreq(DspParams& p, FilterSide side, int hz) {
    Filter* f = SelectedFilter(p, side);
    return Store(p, f ? &f->freq : nullptr, hz, InFrequencyRange(hz),
                 FilterField(side, Field::kHpfFreq, Field::kLpfFreq));
}

OutputSet SetFilterType(DspParams& p, FilterSide side, int type) {
    Filter* f = SelectedFilter(p, side);
    return Store(p, f ? &f->type : nullptr, type, type >= 0 && type < kFilterTypes,
                 FilterField(side, Field::kHpfType, Field::kLpfType));
}

OutputSet SetFilterSlope(DspParams& p, FilterSide side, int slope) {
    Filter* f = SelectedFilter(p, side);
    return Store(p, f ? &f->slope : nullptr, slope, slope >= 0 && slope < kFilterSlopes,
                 FilterField(side, Field::kHpfSlope, Field::kLpfSlope));
}

OutputSet ToggleBandBypass(DspParams& p, int band) {
    const int s = p.selectedOutput;
    if (SelectedBand(p, band) == nullptr)
        return 0;
    const OutputSet concerned = GroupOrPairTargets(p, s);
    const bool linked = LinkGroupOf(p, s) >= 0;
    // For an unlinked set pair, the lower, even 0-based index decides for both: selecting 5 with
    // pair 4/5 set reads output 4's band.
    const int deciding = !linked && BridgePartner(p, s) >= 0 ? (s & ~1) : s;
    // Restore when the deciding band is flat, so every output concerned follows that one choice
    // even when their gains differ.
    const bool restore = p.outputs[deciding].bands[band].gain == kGainFlat;
    for (int i = 0; i < kMaxOutputs; ++i) {
        if (!(concerned & OutputBit(i)))
            continue;
        EqBand& b = p.outputs[i].bands[band];
        if (restore) {
            // A savedGain above kGainMax restores flat instead.
            b.gain = b.savedGain <= kGainMax ? b.savedGain : kGainFlat;
        } else {
            b.savedGain = b.gain;
            b.gain = kGainFlat;
        }
    }
    // The whole concerned set is returned, even for outputs whose gain ended up unchanged.
    return concerned;
}

bool ResetEqualiser(DspParams& p, int output) {
    if (output < 0 || output >= kMaxOutputs)
        return false;
    bool changed = false;
    for (int i = 0; i < kBandCount; ++i) {
        EqBand& b = p.outputs[output].bands[i];
        const EqBand reset{DefaultBandFrequency(i), kGainFlat, QTable()[kDefaultQIndex],
                           kDefaultQIndex, kGainFlat};
        // Compared before b is overwritten; the short-circuit skips the comparisons once a
        // difference is found.
        changed = changed || b.freq != reset.freq || b.gain != reset.gain || b.q != reset.q ||
                  b.qIndex != reset.qIndex || b.savedGain != reset.savedGain;
        b = reset;
    }
    return changed;
}

bool AnyBandActive(const DspParams& p) {
    for (const OutputChannel& out : p.outputs) {
        for (const EqBand& b : out.bands) {
            if (b.gain != kGainFlat)
                return true;
        }
    }
    return false;
}

void BypassOrRestoreAll(DspParams& p) {
    // One decision for all 16 outputs: a single non-flat band anywhere means bypass, which also
    // overwrites the savedGain of every flat band.
    const bool bypass = AnyBandActive(p);
    for (OutputChannel& out : p.outputs) {
        for (EqBand& b : out.bands) {
            if (bypass) {
                b.savedGain = b.gain;
                b.gain = kGainFlat;
            } else {
                b.gain = b.savedGain <= kGainMax ? b.savedGain : kGainFlat;
            }
        }
    }
}

}  // namespace korvel
