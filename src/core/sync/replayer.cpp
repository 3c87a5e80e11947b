/*
 * Drives a ConsoleCore by hand: each call runs the dispatcher or a sync step, then empties the
 * transmitter's ring and returns the queued reports in the order they were queued.
 */
#include "core/sync/replayer.h"

namespace korvel {

Replayer::Replayer() {
    core_.tx.connected.store(true);
}

std::vector<HidReport> Replayer::Drain() {
    std::vector<HidReport> sent;
    auto& ring = core_.tx.ring();
    while (!ring.Empty()) {
        sent.push_back(ring.Front());
        ring.Pop();
    }
    return sent;
}

std::vector<HidReport> Replayer::Feed(const HidReport& report) {
    std::vector<HidReport> sent;
    core_.dispatcher.Dispatch(report);
    for (auto& r : Drain())
        sent.push_back(r);
    core_.sync.StartReadIfReady();
    for (auto& r : Drain())
        sent.push_back(r);
    return sent;
}

std::vector<HidReport> Replayer::Poll() {
    core_.sync.Timer1Tick();
    return Drain();
}

std::vector<HidReport> Replayer::SyncUntilQuiet(int maxTicks) {
    std::vector<HidReport> sent;
    // The loop stops when image synchronisation stops running or when a tick queues nothing, so
    // maxTicks only limits a sync that never settles.
    for (int t = 0; t < maxTicks && core_.state.timer4Running; ++t) {
        const int n = core_.sync.Timer4Tick();
        for (auto& r : Drain())
            sent.push_back(r);
        if (n == 0)
            break;
    }
    return sent;
}

}  // namespace korvel
