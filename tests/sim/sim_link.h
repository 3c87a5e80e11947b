#pragma once
// The console's protocol core wired to a simulated processor, without threads or timers: every
// report the console queues goes to the processor, every reply goes through the console's
// receive dispatcher, until both sides are quiet.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/commands.h"
#include "core/sync/console_core.h"
#include "sim/sim_processor.h"

namespace korvel::test {

class SimLink {
  public:
    explicit SimLink(sim::SimProcessor& device)
        : device(device), console(std::make_unique<ConsoleCore>()) {
        console->tx.connected = true;
    }

    // Queues a command of the console and runs the conversation.
    void Send(const Payload& payload) {
        console->tx.SendPacket(payload);
        Run();
    }

    // Passes what the console queued to the processor and the replies back (starting the read
    // once the device information is in, as timer 1 does) until nothing is left.
    void Run() {
        auto& ring = console->tx.ring();
        for (int guard = 0; guard < 200000; ++guard) {
            if (ring.Empty())
                return;
            const HidReport report = ring.Front();
            ring.Pop();
            written.push_back(report);
            sim::SimResponse response = device.Respond(report, nowMs);
            if (response.event != sim::SimEvent::None)
                events.push_back(response.event);
            Deliver(response.reports);
        }
        ADD_FAILURE() << "the conversation does not end";
    }

    // Lets time pass: what the processor says on its own is dispatched, then the conversation
    // runs.
    void Advance(int64_t ms) {
        nowMs += ms;
        Deliver(device.Poll(nowMs));
        Run();
    }

    // The first device information and the whole read that follows.
    void Connect() { Send(cmd::DeviceInfoRequest()); }

    DspParams& params() { return console->params; }
    LinkState& state() { return console->state; }

    sim::SimProcessor& device;
    std::unique_ptr<ConsoleCore> console;
    std::vector<sim::SimEvent> events;
    std::vector<HidReport> written;
    int64_t nowMs = 0;

  private:
    void Deliver(const std::vector<HidReport>& replies) {
        for (const auto& reply : replies) {
            console->dispatcher.Dispatch(reply);
            console->sync.StartReadIfReady();
        }
    }
};

inline std::vector<uint8_t> Bytes(std::span<const uint8_t> s) {
    return {s.begin(), s.end()};
}

inline std::string Text20(std::span<const uint8_t> name) {
    std::string s(name.begin(), name.end());
    return s.substr(0, s.find('\0'));
}

}  // namespace korvel::test
