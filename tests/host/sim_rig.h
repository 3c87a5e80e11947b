#pragma once
// The headless console (link threads, sync controller timers) against a simulated processor,
// and waiting on the test thread's event loop.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>
#include <memory>

#include "host/console_host.h"
#include "sim/backend/sim_backend.h"

namespace korvel::test {

// Runs the event loop until pred holds or limitMs passes.
inline bool Pump(const std::function<bool()>& pred, int limitMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return pred();
}

inline void PumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Rig {
    explicit Rig(const char* spec, sim::SimBusOptions options = {}) {
        backend = new sim::SimBackend(*sim::ParseSimSpec(spec), options);
        host = std::make_unique<ConsoleHost>(std::unique_ptr<link::HidBackend>(backend));
        host->Start();
    }
    bool ReadComplete() const { return WholeReadDone(host->state()); }
    sim::SimUsbDevice& device() { return backend->device(); }
    std::vector<uint8_t> DeviceChannelImage() {
        return device().WithProcessor([](sim::SimProcessor& p) { return p.channelImage(); });
    }

    sim::SimBackend* backend;  // owned by the host
    std::unique_ptr<ConsoleHost> host;
};

}  // namespace korvel::test
