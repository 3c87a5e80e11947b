// Time of one response synthesis (production sweep and the reference column scan) and of a
// full repaint of the graph with 16 channels, at 96 and 192 DPI, also with three outputs'
// measurements shown.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "core/graph/curve_builders.h"
#include "core/graph/draw_response.h"
#include "response_oracle.h"

#ifdef KORVEL_BENCH_WIDGET
#include <QApplication>
#include <QImage>

#include "core/measure/measure_session.h"
#include "ui/graph/spectrum.h"
#endif

namespace korvel {
namespace {

constexpr std::array<uint32_t, 31> kCentres = {
    20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// A busy channel: every band boosted or cut by up to 9 dB, both filters on. A typical channel
// has two bands in three flat and the others within 6 dB.
struct BusyChannel {
    std::array<uint32_t, 31> gainCodes;
    std::array<double, 31> q;
    uint32_t hpfHz;
    uint32_t lpfHz;
    uint32_t slopeCode;
    int family;
};

BusyChannel MakeBusyChannel(std::mt19937& rng, bool typical = false) {
    std::uniform_int_distribution<int> code(typical ? 90 : 60, typical ? 210 : 240);
    std::uniform_int_distribution<int> third(0, 2);
    std::uniform_real_distribution<double> q(0.5, 8.0);
    std::uniform_int_distribution<int> slope(0, 7);
    std::uniform_int_distribution<int> family(0, 2);
    BusyChannel ch{};
    for (int b = 0; b < 31; ++b) {
        int c = code(rng);
        if (typical && third(rng) != 0) {
            c = 150;
        } else if (c == 150) {
            c = 151;
        }
        ch.gainCodes[b] = static_cast<uint32_t>(c);
        ch.q[b] = q(rng);
    }
    ch.hpfHz = 20 + static_cast<uint32_t>(rng() % 200);
    ch.lpfHz = 5000 + static_cast<uint32_t>(rng() % 15000);
    ch.slopeCode = static_cast<uint32_t>(slope(rng));
    ch.family = family(rng);
    return ch;
}

struct Scene {
    int32_t ppd;
    PlotLayout layout;
    std::vector<CBezier> curves;
};

Scene MakeScene(int dpi) {
    static constexpr int kSizes[][2] = {{992, 214}, {1984, 428}};
    const auto& size = kSizes[dpi >= 188 ? 1 : 0];
    Scene scene;
    scene.ppd = ComputePixelsPerDecade(dpi, 1.0f);
    scene.layout = ComputeLayout(ClientRect{0, 0, size[0], size[1]}, scene.ppd);
    std::mt19937 rng(42);
    for (int i = 0; i < 16; ++i) {
        const BusyChannel ch = MakeBusyChannel(rng);
        CBezier curve;
        for (int b = 0; b < 31; ++b) {
            BuildBandPoints(curve, b, scene.layout, scene.ppd, kCentres[b],
                            15.0 - ch.gainCodes[b] / 10.0, ch.q[b]);
        }
        const int slope = 6 * (static_cast<int>(ch.slopeCode) + 1);
        BuildFilterPoints(curve, scene.layout, scene.ppd,
                          FilterSettings{ch.hpfHz, slope, ch.family},
                          FilterSettings{ch.lpfHz, slope, ch.family});
        scene.curves.push_back(curve);
    }
    return scene;
}

class CountingSink : public ResponseSink {
  public:
    void OnRun(std::span<const CurvePoint> points) override {
        sum += points.empty() ? 0.0f : points.back().y;
    }
    void OnPolygon(std::span<const CurvePoint> points) override { sum += points[0].x; }
    float sum = 0.0f;
};

void BM_DrawResponse(benchmark::State& state) {
    const Scene scene = MakeScene(static_cast<int>(state.range(0)));
    CountingSink sink;
    size_t i = 0;
    for (auto _ : state) {
        DrawResponse(scene.curves[i++ % scene.curves.size()], scene.layout, 5, -1, 0, sink);
    }
    benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_DrawResponse)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

void BM_DrawResponseOracle(benchmark::State& state) {
    const Scene scene = MakeScene(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        oracle::Result r =
            oracle::DrawResponse(scene.curves[i++ % scene.curves.size()], scene.layout, 5, -1, 0);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DrawResponseOracle)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

#ifdef KORVEL_BENCH_WIDGET

QApplication& App() {
    static int argc = 1;
    static char name[] = "graph_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

// The graph with 16 channels of busy (or typical) settings, every one overlaid, channel 0
// current with band 12 selected.
void FillSpectrum(CSpectrum& spectrum, bool typical) {
    std::mt19937 rng(42);
    ChannelBandValues<double> q{};
    ChannelBandValues<uint32_t> hz{};
    ChannelBandValues<uint32_t> gains{};
    ChannelValues<uint32_t> hp{}, lp{}, slope{};
    ChannelValues<int> family{};
    for (int ch = 0; ch < 16; ++ch) {
        const BusyChannel c = MakeBusyChannel(rng, typical);
        q[ch] = c.q;
        hz[ch] = kCentres;
        gains[ch] = c.gainCodes;
        hp[ch] = c.hpfHz;
        lp[ch] = c.lpfHz;
        slope[ch] = c.slopeCode;
        family[ch] = c.family;
    }
    spectrum.SetAllQs(q);
    spectrum.SetAllFreqs(hz);
    spectrum.SetAllGainCodes(gains);
    spectrum.SetAllFilters(hp, lp, slope, slope, family, family);
    spectrum.SetBandQs(q[0]);
    spectrum.SetBandFreqs(hz[0]);
    spectrum.SetBandGainCodes(gains[0]);
    spectrum.SetFilters(hp[0], lp[0], slope[0], slope[0], family[0], family[0], false);
    spectrum.SetCurrentChannel(0);
    spectrum.SetParamMode(true);
    spectrum.SetOverlayMask(0xFFFF);
    spectrum.SelectBand(12);
}

// Full repaint of the graph: grid, 15 overlay curves, the current channel with a selected band,
// numbers, arrows and markers, into an image of the graph's size. Second argument: 0 busy
// channels, 1 typical ones.
void BM_FullRepaint16(benchmark::State& state) {
    App();
    const int dpi = static_cast<int>(state.range(0));
    const bool typical = state.range(1) != 0;
    CSpectrum spectrum(nullptr, dpi);
    FillSpectrum(spectrum, typical);
    QImage image(spectrum.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        spectrum.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_FullRepaint16)
    ->Args({96, 0})
    ->Args({192, 0})
    ->Args({96, 1})
    ->Args({192, 1})
    ->Unit(benchmark::kMillisecond);

// A measured car loudspeaker at 1/48 octave: about 84 dB with a cabin mode, a dip and a rise.
OutputMeasurement CarMeasurement(double modeHz) {
    OutputMeasurement m;
    for (double hz = 20.0; hz <= 20000.0; hz *= std::exp2(1.0 / 48.0)) {
        const auto bump = [hz](double centre, double db, double octaves) {
            const double x = std::log2(hz / centre) / octaves;
            return db * std::exp(-x * x);
        };
        m.measured.points.push_back(
            {hz, 84.0 + bump(modeHz, 7.0, 0.25) + bump(700.0, -5.0, 0.3) + bump(3000.0, 4.0, 0.6)});
    }
    m.target = HouseCurve{};
    return m;
}

// The full repaint (as above, typical channels) with outputs 0 to 2 shown (0 current, 1 and 2
// overlaid). Second argument: 0 no measurement (the reference), 1 each of the three with its
// measurement, target and predicted result, nothing changed since the last repaint, 2 the same
// with the current output's band 12 changed before each repaint (the predicted result follows
// the edit).
void BM_RepaintThreeMeasurements(benchmark::State& state) {
    App();
    const int dpi = static_cast<int>(state.range(0));
    const int64_t mode = state.range(1);
    CSpectrum spectrum(nullptr, dpi);
    FillSpectrum(spectrum, true);
    spectrum.SetOverlayMask(0x7);
    for (int ch = 0; ch < 3 && mode > 0; ++ch) {
        spectrum.SetMeasurement(ch, CarMeasurement(80.0 + 20.0 * ch));
    }
    BandValues<uint32_t> gains{};
    gains.fill(150);
    QImage image(spectrum.size(), QImage::Format_ARGB32_Premultiplied);
    uint32_t step = 0;
    for (auto _ : state) {
        if (mode == 2) {
            gains[12] = 140 + (step++ % 20);
            spectrum.SetBandGainCodes(gains);
        }
        spectrum.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_RepaintThreeMeasurements)
    ->Args({96, 0})
    ->Args({96, 1})
    ->Args({192, 0})
    ->Args({192, 1})
    ->Args({192, 2})
    ->Unit(benchmark::kMillisecond);

#endif

}  // namespace
}  // namespace korvel
