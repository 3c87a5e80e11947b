// Time of one graph synchronisation tick (timer 3) on the 16-output model: with nothing to do,
// handing a typed gain to the graph, and taking a band dragged on an output linked to three
// others (the tick that stores, copies to the group and hands every output to the graph).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>

#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "ui/graph/spectrum.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"

namespace korvel {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "graph_sync_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A tuned 16-output model: every band of every output in use, both filters on.
DspParams TunedModel() {
    DspParams p;
    ResetToDefaults(p);
    p.modelIndex = 10;
    p.firmwareDate = FirstDate(Feature::FullOutputs);
    for (int i = 0; i < kMaxOutputs; ++i) {
        for (int b = 0; b < kBandCount; ++b)
            p.outputs[i].bands[b].gain = static_cast<uint16_t>(100 + (i * 7 + b * 3) % 100);
        p.outputs[i].hpf = {kLinkwitzRiley, static_cast<uint16_t>(40 + i), 3};
        p.outputs[i].lpf = {kButterworth, static_cast<uint16_t>(8000 + 100 * i), 2};
    }
    p.linkGroups[0] = 0b1111;  // outputs 1..4
    return p;
}

struct Page {
    Page() : params(TunedModel()), area(params) {
        area.resize(1328, 600);
        area.RefreshModelParts();
        area.eqEditing()->GraphSyncTick();
    }
    DspParams params;
    ui::MainClientArea area;
};

void BM_GraphSyncTickIdle(benchmark::State& state) {
    App();
    Page page;
    for (auto _ : state)
        page.area.eqEditing()->GraphSyncTick();
}
BENCHMARK(BM_GraphSyncTickIdle)->Unit(benchmark::kMicrosecond);

// The model's gain of one band changes between ticks (typed, slider, key).
void BM_GraphSyncTickTypedGain(benchmark::State& state) {
    App();
    Page page;
    uint16_t code = 120;
    for (auto _ : state) {
        state.PauseTiming();
        code = code == 120 ? 121 : 120;
        page.params.outputs[0].bands[7].gain = code;
        state.ResumeTiming();
        page.area.eqEditing()->GraphSyncTick();
    }
}
BENCHMARK(BM_GraphSyncTickTypedGain)->Unit(benchmark::kMicrosecond);

// A band handle moved between ticks: the tick that takes it into the model of four linked
// outputs and hands every output's values to the graph, timed alone.
void BM_GraphSyncTickDraggedBand(benchmark::State& state) {
    App();
    Page page;
    CSpectrum* graph = page.area.graph();
    const PixelPoint peak = graph->Curve().bandPoints[12][3];
    graph->OnMouseMove({peak.x, peak.y});
    graph->OnLButtonDown({peak.x, peak.y});
    int step = 0;
    for (auto _ : state) {
        graph->OnMouseMove({peak.x + (step % 2 ? 9 : -9), peak.y + (step % 2 ? -7 : 7)});
        ++step;
        const auto start = std::chrono::steady_clock::now();
        page.area.eqEditing()->GraphSyncTick();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The tick after a drag hands the stored code back; it belongs to the same drag step.
        page.area.eqEditing()->GraphSyncTick();
    }
    graph->OnLButtonUp({peak.x, peak.y});
}
BENCHMARK(BM_GraphSyncTickDraggedBand)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel

BENCHMARK_MAIN();
