// Time from plug-in to a complete read, and from an edit of the model to its write report
// leaving the pump, against the simulated processor paced like a USB full-speed device.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "host/console_host.h"
#include "sim/backend/sim_backend.h"

using namespace korvel;

namespace {

// Same polling as in the firmware benchmark, with a 20 s default limit.
bool Pump(const std::function<bool()>& pred, int limitMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return pred();
}

// backend does not own the simulator. Ownership passes to the ConsoleHost through the unique_ptr,
// and the pointer is used only while host exists.
struct Rig {
    explicit Rig(const char* spec) {
        backend = new sim::SimBackend(*sim::ParseSimSpec(spec));
        host = std::make_unique<ConsoleHost>(std::unique_ptr<link::HidBackend>(backend));
    }
    bool ReadComplete() const { return WholeReadDone(host->state()); }
    sim::SimBackend* backend;
    std::unique_ptr<ConsoleHost> host;
};

// A new Rig for each iteration times a fresh plug-in. On a timeout the error is flagged, but the
// elapsed time is still recorded.
void BM_PlugInToCompleteRead(benchmark::State& state, const char* spec) {
    for (auto _ : state) {
        Rig rig(spec);
        const auto start = std::chrono::steady_clock::now();
        rig.host->Start();
        if (!Pump([&] { return rig.ReadComplete(); }))
            state.SkipWithError("read did not complete");
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK_CAPTURE(BM_PlugInToCompleteRead, R12_16_outputs, "R12")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_PlugInToCompleteRead, QS46_6_outputs, "QS46")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One rig serves every iteration, and the full read happens once before timing starts.
void BM_EditToWriteReport(benchmark::State& state) {
    Rig rig("R12");
    rig.host->Start();
    if (!Pump([&] { return rig.ReadComplete(); })) {
        state.SkipWithError("read did not complete");
        return;
    }
    uint8_t volume = 0;
    std::vector<double> times;
    for (auto _ : state) {
        // Drops the reports already written, so only reports sent after this edit are examined.
        rig.backend->device().TakeWritten();
        // Cycles through 1..59 and then 0, so each edit differs from the previous value. For
        // example, 59 becomes 0.
        volume = static_cast<uint8_t>((volume + 1) % 60);
        const auto start = std::chrono::steady_clock::now();
        rig.host->params().masterVolume = volume;
        bool written = false;
        Pump([&] {
            for (const auto& r : rig.backend->device().TakeWritten()) {
                // Every poll drains the written reports and looks for one whose bytes 2 to 4 are
                // 0x11, 0, 0 and whose byte 24 equals the new volume.
                if (r[2] == 0x11 && r[3] == 0 && r[4] == 0 && r[6 + 18] == volume)
                    written = true;
            }
            return written;
        });
        const auto end = std::chrono::steady_clock::now();
        if (!written)
            state.SkipWithError("the edit was not written");
        // The time is recorded even when the edit was not seen; it is then the full Pump limit.
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.SetIterationTime(times.back() / 1000.0);
    }
    // The slow tail matters here: an edit must reach the processor within one sync period.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // The smallest time that q of the edits did not exceed.
        const auto at = [&](double q) {
            // Nearest-rank percentile over the sorted times. With 100 times, q = 0.50 gives rank
            // 50 and returns times[49]. The clamp turns rank 0 into 1.
            const auto rank = static_cast<std::size_t>(std::ceil(q * times.size()));
            return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = times.back();
    }
}
// The 100 iterations give the percentiles 100 samples.
BENCHMARK(BM_EditToWriteReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    // The QCoreApplication must exist before any benchmark runs, because Pump processes its
    // events.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
