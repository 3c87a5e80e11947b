/*
 * Converts the model's per-output band and filter values into the arrays that the response graph's
 * setters take. PerBand gathers one field from each band of one output through an accessor, and
 * PerOutputBand repeats that for every output slot. The six exported band functions therefore
 * differ only in the accessor and the element type. The filter functions pass the high- and
 * low-pass frequency, slope and type, either for one output or as per-output arrays.
 */
#include "ui/main/graph_feed.h"

namespace korvel::ui {

namespace {

template <typename T, typename F>
BandValues<T> PerBand(const OutputChannel& ch, F value) {
    BandValues<T> v{};
    for (int b = 0; b < kBandCount; ++b)
        v[b] = value(ch.bands[b]);
    return v;
}

template <typename T, typename F>
ChannelBandValues<T> PerOutputBand(const DspParams& p, F value) {
    ChannelBandValues<T> v{};
    for (int i = 0; i < kMaxOutputs; ++i)
        v[i] = PerBand<T>(p.outputs[i], value);
    return v;
}

// These are the accessors passed as F. Each returns one stored field of a band unchanged, so gains
// reach the graph as the model's codes, not converted.
double Q(const EqBand& b) {
    return b.q;
}
uint32_t Freq(const EqBand& b) {
    return b.freq;
}
uint32_t Gain(const EqBand& b) {
    return b.gain;
}

}  // namespace

BandValues<double> BandQs(const OutputChannel& ch) {
    return PerBand<double>(ch, Q);
}
BandValues<uint32_t> BandFreqs(const OutputChannel& ch) {
    return PerBand<uint32_t>(ch, Freq);
}
BandValues<uint32_t> BandGainCodes(const OutputChannel& ch) {
    return PerBand<uint32_t>(ch, Gain);
}
ChannelBandValues<double> AllQs(const DspParams& p) {
    return PerOutputBand<double>(p, Q);
}
ChannelBandValues<uint32_t> AllFreqs(const DspParams& p) {
    return PerOutputBand<uint32_t>(p, Freq);
}
ChannelBandValues<uint32_t> AllGainCodes(const DspParams& p) {
    return PerOutputBand<uint32_t>(p, Gain);
}

void HandFilters(CSpectrum& graph, const OutputChannel& ch, bool repaint) {
    graph.SetFilters(ch.hpf.freq, ch.lpf.freq, ch.hpf.slope, ch.lpf.slope, ch.hpf.type, ch.lpf.type,
                     repaint);
}

// Fills all kMaxOutputs slots, not only the outputs of the current model, so every overlay array
// is complete.
void HandAllFilters(CSpectrum& graph, const DspParams& p) {
    ChannelValues<uint32_t> hpfHz{}, lpfHz{}, hpfSlope{}, lpfSlope{};
    ChannelValues<int> hpfType{}, lpfType{};
    for (int i = 0; i < kMaxOutputs; ++i) {
        const OutputChannel& o = p.outputs[i];
        hpfHz[i] = o.hpf.freq;
        lpfHz[i] = o.lpf.freq;
        hpfSlope[i] = o.hpf.slope;
        lpfSlope[i] = o.lpf.slope;
        hpfType[i] = o.hpf.type;
        lpfType[i] = o.lpf.type;
    }
    graph.SetAllFilters(hpfHz, lpfHz, hpfSlope, lpfSlope, hpfType, lpfType);
}

}  // namespace korvel::ui
