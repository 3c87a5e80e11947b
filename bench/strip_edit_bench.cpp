// One keystroke edit through the console window: a level typed into an output strip, timed
// from its Enter to the write report carrying it leaving the pump, against the simulated
// processor paced like a USB full-speed device. The sync period is 100 ms and the pump writes
// one report every 5 ms, so the goal is a p99 of at most 105 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/image/channel_layout.h"
#include "core/protocol/protocol_codes.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"

using namespace korvel;

namespace {

constexpr int kEditedOutput = 4;  // output 5
constexpr int kSyncPeriodMs = 100;
constexpr int kGoalMs = 105;  // the sync period and one pump slot
constexpr unsigned long kPollUs = 200;

bool Pump(const std::function<bool()>& pred, int limitMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    bool done = pred();
    while (!done && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents();
        QThread::usleep(kPollUs);  // leave the two cores to the link threads
        done = pred();
    }
    return done;
}

// The whole console (host, link threads, windows) against the simulated processor, on the
// main page after a complete read.
struct Console {
    explicit Console(const char* spec) {
        auto owned = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec(spec));
        backend = owned.get();
        host = std::make_unique<ConsoleHost>(std::move(owned));
        link = std::make_unique<ui::ConsoleHostLink>(*host);
        window = std::make_unique<ui::HostWindow>(host->params(), host->state(), *link);
        host->Start();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        auto* root = window->findChild<QStackedWidget*>("tabRoot");
        // The window takes the completion bits when it shows the read; the image writes run.
        ready = Pump([&] { return root->currentIndex() == 1 && host->state().timer4Running; });
        Pump([] { return false; }, 500);  // corrections after the read are written
        backend->device().TakeWritten();
    }
    // True when a channel image write carrying level code `level` for the edited output left
    // the pump since the last call.
    bool LevelWritten(int level) {
        const size_t at = channel_layout::ByteC(kEditedOutput);
        for (const HidReport& r : backend->device().TakeWritten()) {
            const size_t offset = static_cast<size_t>(r[3] << 8 | r[4]);
            const size_t len = r[5];
            if (r[2] == Code(Command::ChannelImageWrite) && at >= offset && at < offset + len &&
                (r[6 + at - offset] & 0x7F) == (level & 0x7F))
                return true;
        }
        return false;
    }

    sim::SimBackend* backend = nullptr;
    std::unique_ptr<ConsoleHost> host;
    std::unique_ptr<ui::ConsoleHostLink> link;
    std::unique_ptr<ui::HostWindow> window;
    bool ready = false;
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void BM_TypedLevelToWriteReport(benchmark::State& state) {
    Console console("R12");
    if (!console.ready) {
        state.SkipWithError("read did not complete");
        return;
    }
    auto* entry = console.window->findChild<QLineEdit*>("edt16ChVol5");
    std::vector<double> ms;
    int level = 0;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> phase(0, kSyncPeriodMs - 1);
    for (auto _ : state) {
        // A new level each time, typed key by key (not timed); the low 7 bits always change.
        level = level % 127 + 1;
        const QString text = QString("-%1.%2").arg(level / 10).arg(level % 10);
        entry->setFocus(Qt::MouseFocusReason);
        entry->selectAll();
        QTest::keyClicks(entry, text);
        // The key lands anywhere in the sync period, not just after the last write.
        Pump([] { return false; }, phase(rng));
        console.backend->device().TakeWritten();

        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(entry, Qt::Key_Return);
        bool written = false;
        Pump([&] { return written = written || console.LevelWritten(level); }, 2000);
        const auto end = std::chrono::steady_clock::now();
        if (!written || console.host->params().outputs[kEditedOutput].level != level) {
            state.SkipWithError("the typed level was not written");
            return;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        ms.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["over_goal"] = static_cast<double>(
        std::count_if(ms.begin(), ms.end(), [](double t) { return t > kGoalMs; }));
}
BENCHMARK(BM_TypedLevelToWriteReport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
