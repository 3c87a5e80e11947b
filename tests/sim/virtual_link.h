#pragma once
// The console's protocol core and a simulated processor on a virtual clock: the pump writes one
// report every 5 ms, the processor's replies arrive one per millisecond, timers 1, 4 and 5 tick
// at their periods, and faults hit chosen replies. Deterministic and fast: a whole read takes
// microseconds of real time.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>

#include "core/protocol/packet_ring.h"
#include "core/sync/console_core.h"
#include "sim/backend/fault_injector.h"
#include "sim/sim_processor.h"

namespace korvel::test {

class VirtualLink {
  public:
    VirtualLink(sim::SimProcessor& device, const sim::SimFaults& faults)
        : device_(device), faults_(faults), console_(std::make_unique<ConsoleCore>()) {
        console_->tx.connected = true;
    }

    ConsoleCore& console() { return *console_; }
    int64_t nowMs() const { return now_; }
    // Reply reports the processor sent so far (lost ones included).
    int repliesSent() const { return repliesSent_; }
    // Reports the processor took from the console.
    int reportsWritten() const { return written_; }
    bool unplugged() const { return unplugged_; }

    // Runs until done() holds or the virtual time reaches limitMs. Returns done().
    template <class Done>
    bool RunUntil(Done done, int64_t limitMs) {
        while (now_ < limitMs) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    // Lets virtual time pass.
    void Advance(int64_t ms) {
        const int64_t end = now_ + ms;
        while (now_ < end)
            Step();
    }

  private:
    void Step() {
        ++now_;
        ConsoleCore& c = *console_;
        if (!replies_.empty() && replies_.front().first <= now_) {
            const HidReport r = replies_.front().second;
            replies_.pop_front();
            c.dispatcher.Dispatch(r);
        }
        if (now_ % 5 == 0 && !c.tx.ring().Empty() && !unplugged_) {
            const HidReport out = c.tx.ring().Front();
            c.tx.ring().Pop();
            if (faults_.CountWritten()) {
                // The device goes away with this report: the console sees the removal.
                unplugged_ = true;
                replies_.clear();
                c.tx.connected = false;
                c.sync.OnDeviceRemoved();
            } else {
                ++written_;
                Deliver(device_.Respond(out, now_).reports);
            }
        }
        if (now_ % 10 == 0)
            c.sync.Timer1Tick();
        if (now_ % 100 == 0) {
            if (c.state.timer4Running)
                c.sync.Timer4Tick();
            if (c.state.timer5Running)
                c.sync.Timer5Tick();
        }
    }

    void Deliver(const std::vector<HidReport>& replies) {
        int64_t at = replies_.empty() ? now_ : replies_.back().first;
        for (HidReport r : replies) {
            ++repliesSent_;
            switch (faults_.Next()) {
                case sim::FaultInjector::Fate::Drop:
                    continue;
                case sim::FaultInjector::Fate::Corrupt:
                    sim::CorruptSum(r);
                    break;
                case sim::FaultInjector::Fate::Deliver:
                    break;
            }
            replies_.emplace_back(++at, r);
        }
    }

    sim::SimProcessor& device_;
    sim::FaultInjector faults_;
    std::unique_ptr<ConsoleCore> console_;
    std::deque<std::pair<int64_t, HidReport>> replies_;
    int64_t now_ = 0;
    int repliesSent_ = 0;
    int written_ = 0;
    bool unplugged_ = false;
};

}  // namespace korvel::test
