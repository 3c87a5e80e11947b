// Wall time of a firmware update of a 64 KiB image against the simulated processor paced like a
// USB full-speed device: from the start command until the loader took the image, and the
// transfer alone, from its first chunk to its last answer. The link writes one report every
// 5 ms; a transfer that keeps pace sends one chunk per report slot (counter slots_per_chunk 1).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "host/console_host.h"
#include "host/firmware_session.h"
#include "sim/backend/sim_backend.h"

using namespace korvel;

namespace {

// Length of one report slot of the paced link. slots_per_chunk divides ms per chunk by it, so 320
// ms over 64 chunks gives 5 ms per chunk, which is 1.0 slot.
constexpr double kReportSlotMs = 5.0;
constexpr int kImageBytes = 64 * 1024;

using Clock = std::chrono::steady_clock;

// Runs the Qt event loop in slices of up to 1 ms until pred holds or limitMs has passed. pred is
// checked once more at the end, so it also counts if it became true in the last slice.
bool Pump(const std::function<bool()>& pred, int limitMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return pred();
}

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_FirmwareUpdate64KiB(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("system_RA7.img");
    {
        // The fixed seed 1 makes every run write the same 64 KiB of bytes. One more byte is
        // appended: the low 8 bits of their sum. For example, a sum of 300 appends 44.
        std::mt19937 rng(1);
        QByteArray bytes(kImageBytes, 0);
        unsigned sum = 0;
        for (auto& b : bytes) {
            b = static_cast<char>(rng() & 0xFF);
            sum += static_cast<uint8_t>(b);
        }
        bytes.append(static_cast<char>(sum & 0xFF));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    double transferMs = 0;
    double wholeMs = 0;
    int chunks = 0;
    // Each iteration builds a new simulated processor, host and session, so no transfer state
    // carries over. The image is offered only after a complete read.
    for (auto _ : state) {
        auto* backend = new sim::SimBackend(*sim::ParseSimSpec("R12"));
        ConsoleHost host{std::unique_ptr<link::HidBackend>(backend)};
        FirmwareSession session(host);
        bool installed = false;
        QObject::connect(&session, &FirmwareSession::installed, [&] { installed = true; });
        host.Start();
        if (!Pump([&] { return WholeReadDone(host.state()); })) {
            state.SkipWithError("no read");
            break;
        }
        const LinkState& st = host.state();
        // Taken before Offer, so start_to_taken_ms includes checking the image.
        const auto start = Clock::now();
        if (session.Offer(path, UpdateEntry::RunningProcessor) != ImageVerdict::Accepted) {
            state.SkipWithError("image refused");
            break;
        }
        // The outcome is not checked. If no answer arrives within the limit, first is still taken
        // and the transfer time includes that wait.
        Pump([&] { return st.firmwareAnswers > 0; });
        const auto first = Clock::now();
        if (!Pump([&] { return st.firmwareDone; })) {
            state.SkipWithError("transfer did not finish");
            break;
        }
        const auto done = Clock::now();
        chunks = session.chunkCount();
        transferMs = Ms(first, done);
        wholeMs = Ms(start, done);
        // Only the transfer time counts as iteration time. The time from the start command is
        // reported through a counter.
        state.SetIterationTime(transferMs / 1000.0);
        // Waits up to 2 s for the installed signal before the session and host are destroyed; a
        // timeout is ignored.
        Pump([&] { return installed; }, 2000);
    }
    // These counters hold the last iteration's values, not an average over the three.
    state.counters["chunks"] = chunks;
    state.counters["start_to_taken_ms"] = wholeMs;
    state.counters["transfer_ms"] = transferMs;
    state.counters["ms_per_chunk"] = chunks ? transferMs / chunks : 0;
    state.counters["slots_per_chunk"] = chunks ? transferMs / chunks / kReportSlotMs : 0;
}
BENCHMARK(BM_FirmwareUpdate64KiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
