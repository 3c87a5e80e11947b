/*
 * Keeps the response graph and the model's selected output in step on each timer tick. handed_
 * remembers what was last given to the graph or taken from it, and allGains_ holds every output's
 * gains as last handed; GraphLoaded resets both after a load. Tick first compares the model with
 * handed_ and pushes the first kind of change it finds, in the order Q, frequency, gain, then
 * typed filter frequencies. Only if no band kind changed does it compare graph with model and
 * store dragged values through the core setters, which may write other outputs too. Otherwise it
 * hands gains that changed on other outputs, or a graph gain that disagrees with its stored code.
 */
#include "ui/main/graph_sync.h"

#include <QLineEdit>

#include "core/edit/eq_edits.h"
#include "core/edit/graph_values.h"
#include "core/format/value_format.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

namespace {
constexpr int kAllBands = kBandCount;  // RebuildBands: every band
}

GraphSync::GraphSync(MainClientArea& area, DspParams& params)
    : area_(area), p_(params), graph_(*area.graph()) {}

// Records the current model values as handed without comparing them with the graph, so it is
// correct only right after the graph was given exactly these values. An out-of-range selection
// leaves handed_ as it was.
void GraphSync::GraphLoaded() {
    const int s = p_.selectedOutput;
    if (s < 0 || s >= kMaxOutputs)
        return;
    const OutputChannel& ch = p_.outputs[s];
    handed_.output = s;
    for (int b = 0; b < kBandCount; ++b) {
        handed_.q[b] = ch.bands[b].q;
        handed_.freq[b] = ch.bands[b].freq;
        handed_.gain[b] = ch.bands[b].gain;
    }
    handed_.hpf = ch.hpf.freq;
    handed_.lpf = ch.lpf.freq;
    for (int i = 0; i < kMaxOutputs; ++i) {
        for (int b = 0; b < kBandCount; ++b)
            allGains_[i][b] = p_.outputs[i].bands[b].gain;
    }
}

void GraphSync::Tick() {
    const int s = p_.selectedOutput;
    if (s < 0 || s >= kMaxOutputs)
        return;
    // handed_.output starts at -1, so the first tick always reloads the graph instead of
    // reconciling.
    if (graph_.CurrentChannel() != s || handed_.output != s) {
        // Nothing is taken from a graph that shows another output than the selected one.
        area_.LoadGraphChannel();
        return;
    }
    // Short-circuit: at most one of these runs per tick. If a Q and a gain changed together, the Q
    // goes now and the gain on the next tick. Because the drag checks below run only when all
    // three returned false, a graph value that is merely stale is never stored back as a drag.
    if (HandQs() || HandFreqs() || HandGains())
        return;
    HandTypedFilters();
    bool taken = TakeDraggedFilter();
    // Written this way so the band check is not skipped by short-circuiting when a filter drag was
    // already taken.
    taken = TakeDraggedBands() || taken;
    if (taken) {
        // The outputs the drag was copied to, for their overlay curves.
        graph_.SetAllQs(AllQs(p_));
        graph_.SetAllFreqs(AllFreqs(p_));
        HandAllGainCodes();
        HandAllFilters(graph_, p_);
        graph_.update();
        return;
    }
    HandOtherGains();
}

// Exact comparison with handed_ finds the changed bands; only their table columns are rewritten.
// The whole channel and every output's Qs are then handed together.
bool GraphSync::HandQs() {
    const OutputChannel& ch = p_.outputs[handed_.output];
    bool changed = false;
    for (int b = 0; b < kBandCount; ++b) {
        if (ch.bands[b].q == handed_.q[b])
            continue;
        handed_.q[b] = ch.bands[b].q;
        ShowBandQ(area_.bandTable().bands[b], ch.bands[b]);
        changed = true;
    }
    if (!changed)
        return false;
    graph_.SetBandQs(BandQs(ch));
    graph_.SetAllQs(AllQs(p_));
    graph_.RebuildBands(true, kAllBands);
    return true;
}

bool GraphSync::HandFreqs() {
    const OutputChannel& ch = p_.outputs[handed_.output];
    bool changed = false;
    for (int b = 0; b < kBandCount; ++b) {
        if (ch.bands[b].freq == handed_.freq[b])
            continue;
        handed_.freq[b] = ch.bands[b].freq;
        ShowBandFreq(area_.bandTable().bands[b], ch.bands[b]);
        changed = true;
    }
    if (!changed)
        return false;
    graph_.SetBandFreqs(BandFreqs(ch));  // takes only 20..20000 Hz
    graph_.SetAllFreqs(AllFreqs(p_));
    graph_.RebuildBands(true, kAllBands);
    return true;
}

bool GraphSync::HandGains() {
    const OutputChannel& ch = p_.outputs[handed_.output];
    bool changed = false;
    for (int b = 0; b < kBandCount; ++b) {
        if (ch.bands[b].gain == handed_.gain[b])
            continue;
        handed_.gain[b] = ch.bands[b].gain;
        ShowBandGain(area_.bandTable().bands[b], ch.bands[b]);
        changed = true;
    }
    if (!changed)
        return false;
    // The new gains go to the graph at once: left there, the old ones would read as a drag on
    // the next tick and undo the edit.
    graph_.SetBandGainCodes(BandGainCodes(ch));
    HandAllGainCodes();
    area_.RefreshResetGainText();
    graph_.RebuildBands(true, kAllBands);
    return true;
}

void GraphSync::HandTypedFilters() {
    const OutputChannel& ch = p_.outputs[handed_.output];
    if (ch.hpf.freq == handed_.hpf && ch.lpf.freq == handed_.lpf)
        return;
    // True only when the low-pass frequency alone changed.
    const bool onlyLowPass = ch.hpf.freq == handed_.hpf;
    // Only the entry whose value changed is rewritten: the other one may hold a frequency being
    // typed that is committed right after this tick.
    const SideColumn& side = area_.sideColumn();
    if (ch.hpf.freq != handed_.hpf)
        SetEntryText(side.hpfFreq, FormatFrequency(ch.hpf.freq));
    if (ch.lpf.freq != handed_.lpf)
        SetEntryText(side.lpfFreq, FormatFrequency(ch.lpf.freq));
    handed_.hpf = ch.hpf.freq;
    handed_.lpf = ch.lpf.freq;
    // When both frequencies changed, the high-pass filter (0) is selected.
    graph_.SelectFilter(onlyLowPass ? 1 : 0);
    HandAllFilters(graph_, p_);
    HandFilters(graph_, ch, true);
}

bool GraphSync::TakeDraggedFilter() {
    OutputChannel& ch = p_.outputs[handed_.output];
    const SideColumn& side = area_.sideColumn();
    FilterSide which;
    uint32_t dragged;
    // Low pass is checked first. If both filters differ, the high pass is taken on the next tick,
    // since its model value is still unchanged then.
    if (graph_.LpfFreq() != ch.lpf.freq) {
        which = FilterSide::kLowPass;
        dragged = graph_.LpfFreq();
    } else if (graph_.HpfFreq() != ch.hpf.freq) {
        which = FilterSide::kHighPass;
        dragged = graph_.HpfFreq();
    } else {
        return false;
    }
    SetFilterFreq(p_, which, FreqFromGraph(dragged));
    const bool low = which == FilterSide::kLowPass;
    const Filter& stored = low ? ch.lpf : ch.hpf;
    SetEntryText(low ? side.lpfFreq : side.hpfFreq, FormatFrequency(stored.freq));
    // Syncing handed_ here keeps HandTypedFilters from treating the stored value as a typed change
    // on the next tick.
    handed_.hpf = ch.hpf.freq;
    handed_.lpf = ch.lpf.freq;
    if (dragged != stored.freq)
        HandFilters(graph_, ch, false);  // the graph shows what the model took
    return true;
}

// Compares each band's graph frequency, Q and gain with the model. The gain is compared after
// conversion to a code, so a drag that maps to the same code is no change.
bool GraphSync::TakeDraggedBands() {
    OutputChannel& ch = p_.outputs[handed_.output];
    bool taken = false;
    bool gainTaken = false;
    bool freqBack = false;
    bool qBack = false;
    for (int b = 0; b < kBandCount; ++b) {
        EqBand& band = ch.bands[b];
        const BandColumn& col = area_.bandTable().bands[b];
        if (const uint32_t hz = graph_.BandFreq(b); hz != band.freq) {
            SetBandFreq(p_, b, FreqFromGraph(hz));
            ShowBandFreq(col, band);
            handed_.freq[b] = band.freq;
            // band refers into ch, so after SetBandFreq it holds the stored value. A difference
            // from hz means the model held or rounded the drag.
            freqBack = freqBack || hz != band.freq;
            taken = true;
        }
        if (const double q = graph_.BandQ(b); q != band.q) {
            SetBandQ(p_, b, QFromGraph(q));
            ShowBandQ(col, band);
            handed_.q[b] = band.q;
            qBack = qBack || q != band.q;
            taken = true;
        }
        if (const int code = GainCodeFromGraph(graph_.BandGain(b)); code != band.gain) {
            SetBandGain(p_, b, code);
            ShowBandGain(col, band);
            handed_.gain[b] = band.gain;
            // No gain is handed back here. On a later tick the graph gain still converts to the
            // stored code, and HandOtherGains sees it differs from that code's graph gain and
            // hands the stored codes.
            taken = gainTaken = true;
        }
    }
    // Values the model keeps otherwise (held within range, Q to the hundredth) go back.
    if (freqBack)
        graph_.SetBandFreqs(BandFreqs(ch));
    if (qBack)
        graph_.SetBandQs(BandQs(ch));
    if (gainTaken)
        area_.RefreshResetGainText();
    return taken;
}

// Catches gain changes on any output compared with allGains_, such as writes that reached other
// outputs. The outer loop stops at the first difference.
void GraphSync::HandOtherGains() {
    const OutputChannel& ch = p_.outputs[handed_.output];
    bool differs = false;
    for (int i = 0; i < kMaxOutputs && !differs; ++i) {
        for (int b = 0; b < kBandCount; ++b) {
            if (p_.outputs[i].bands[b].gain != allGains_[i][b]) {
                differs = true;
                break;
            }
        }
    }
    // A dragged gain shows as the code it was stored as.
    for (int b = 0; b < kBandCount && !differs; ++b)
        differs = graph_.BandGain(b) != GraphGainOfCode(ch.bands[b].gain);
    if (!differs)
        return;
    graph_.SetBandGainCodes(BandGainCodes(ch));
    HandAllGainCodes();
    area_.RefreshResetGainText();
    graph_.RebuildBands(true, kAllBands);
}

// Refreshing allGains_ together with the graph means HandOtherGains reacts only to changes made
// after this call.
void GraphSync::HandAllGainCodes() {
    graph_.SetAllGainCodes(AllGainCodes(p_));
    for (int i = 0; i < kMaxOutputs; ++i) {
        for (int b = 0; b < kBandCount; ++b)
            allGains_[i][b] = p_.outputs[i].bands[b].gain;
    }
}

}  // namespace korvel::ui
