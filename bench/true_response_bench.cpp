// The true response overlay: a full repaint of the graph with 16 outputs overlaid and their
// true responses drawn (from the per-output cache), one repaint while the current output
// changes (as during a drag: one output computed again), and the computation of one output's
// samples alone. At 96 and 192 DPI; the repaint budget of the graph is 4 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <random>

#include "core/graph/plot_layout.h"
#include "core/graph/true_response.h"
#include "core/response/channel_response.h"
#include "ui/graph/spectrum.h"

namespace korvel {
namespace {

constexpr BandValues<uint32_t> kCentres = {
    20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

QApplication& App() {
    static int argc = 1;
    static char name[] = "true_response_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

// Every band of every output boosted or cut, both crossovers on at random families and slopes.
void LoadBusyOutputs(CSpectrum& spectrum) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<uint32_t> gain(60, 240);
    std::uniform_real_distribution<double> q(0.5, 8.0);
    std::uniform_int_distribution<uint32_t> slope(0, 7);
    std::uniform_int_distribution<int> family(0, 2);
    ChannelBandValues<double> qs{};
    ChannelBandValues<uint32_t> hz{};
    ChannelBandValues<uint32_t> gains{};
    ChannelValues<uint32_t> hp{}, lp{}, hs{}, ls{};
    ChannelValues<int> ht{}, lt{};
    for (int ch = 0; ch < kSpectrumChannels; ++ch) {
        hz[ch] = kCentres;
        for (int b = 0; b < kSpectrumBands; ++b) {
            gains[ch][b] = gain(rng);
            qs[ch][b] = q(rng);
        }
        hp[ch] = 20 + rng() % 200;
        lp[ch] = 5000 + rng() % 15000;
        hs[ch] = slope(rng);
        ls[ch] = slope(rng);
        ht[ch] = family(rng);
        lt[ch] = family(rng);
    }
    spectrum.SetAllQs(qs);
    spectrum.SetAllFreqs(hz);
    spectrum.SetAllGainCodes(gains);
    spectrum.SetAllFilters(hp, lp, hs, ls, ht, lt);
    spectrum.SetBandQs(qs[0]);
    spectrum.SetBandFreqs(hz[0]);
    spectrum.SetBandGainCodes(gains[0]);
    spectrum.SetFilters(hp[0], lp[0], hs[0], ls[0], ht[0], lt[0], false);
    spectrum.SetCurrentChannel(0);
    spectrum.SetParamMode(true);
    spectrum.SetOverlayMask(0xFFFF);
    spectrum.SelectBand(12);
    spectrum.SetTrueResponseMode(TrueResponseMode::kWithOverlays);
}

// Second argument: 0 the overlay off (the graph's own look, for comparison), 1 on with nothing
// changing between repaints (every output from the cache), 2 on with the current output's band
// 12 gain changing before every repaint.
void BM_RepaintWithTrueResponse16(benchmark::State& state) {
    App();
    const int dpi = static_cast<int>(state.range(0));
    const bool changing = state.range(1) == 2;
    CSpectrum spectrum(nullptr, dpi);
    LoadBusyOutputs(spectrum);
    if (state.range(1) == 0) {
        spectrum.SetTrueResponseMode(TrueResponseMode::kOff);
    }
    QImage image(spectrum.size(), QImage::Format_ARGB32_Premultiplied);
    spectrum.render(&image);
    BandValues<uint32_t> gains;
    gains.fill(150);
    uint32_t step = 0;
    for (auto _ : state) {
        if (changing) {
            gains[12] = 100 + (step++ % 100);
            spectrum.SetBandGainCodes(gains);
        }
        spectrum.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["computations"] = spectrum.TrueResponseCurves().Computations();
}
BENCHMARK(BM_RepaintWithTrueResponse16)
    ->ArgsProduct({{96, 192}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// Samples of one busy output across the plot (cache miss every time).
void BM_TrueResponseSamples(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    const int32_t ppd = ComputePixelsPerDecade(dpi, 1.0f);
    const QSize size = CSpectrum::InitialSize(dpi);
    const PlotLayout layout = ComputeLayout(ClientRect{0, 0, size.width(), size.height()}, ppd);
    ResponseSettings s;
    for (int b = 0; b < kSpectrumBands; ++b) {
        s.bands.push_back({static_cast<double>(kCentres[b]), (b % 7) - 3.0, 2.0});
    }
    s.highPass = {CrossoverFamily::kBessel, 8, 60.0};
    s.lowPass = {CrossoverFamily::kLinkwitzRiley, 8, 6000.0};
    TrueResponseCache cache;
    int i = 0;
    for (auto _ : state) {
        s.bands[0].gainDb = (i++ % 2) ? 1.0 : 2.0;
        benchmark::DoNotOptimize(cache.Samples(0, s, layout, ppd).data());
    }
}
BENCHMARK(BM_TrueResponseSamples)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel
