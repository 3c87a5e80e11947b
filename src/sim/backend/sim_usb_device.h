#pragma once
// The simulated processor as it sits on the USB bus: plugged in or not, under which product ID,
// with its paced and possibly faulty reply stream. Every member is safe to call from any
// thread; the console reads from one thread while it writes from another.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/hid_report.h"
#include "sim/backend/fault_injector.h"
#include "sim/backend/reply_queue.h"
#include "sim/sim_processor.h"

namespace korvel::sim {

struct SimBusOptions {
    SimFaults faults;
    int restartMs = 500;   // a restarting processor is gone for this long
    int replugMs = 1000;   // after the unplug fault the device comes back this much later
    int spacingUs = 1000;  // one report per USB frame
};

class SimUsbDevice {
  public:
    SimUsbDevice(const SimSpec& spec, const SimBusOptions& options);

    // Plug state. A plug-in gets a new number; handles of an earlier plug-in are dead.
    bool plugged();
    uint64_t plugNumber();
    uint16_t productId();
    // Gone until Plug() (or, when replugAfterMs is given, until that much later).
    void Unplug(std::optional<int> replugAfterMs = std::nullopt);
    void Plug();

    // The handle side. -1 / false when the plug-in plugNumber is over.
    // A read returns 0 at once when cancelled is given and set (the console closes the handle);
    // WakeReaders makes a waiting read look at it again.
    int Read(uint64_t plugNumber, HidReport& report, int timeoutMs,
             const std::atomic<bool>* cancelled = nullptr);
    bool Write(uint64_t plugNumber, const HidReport& report);
    void WakeReaders();

    // Runs f on the processor under the device's lock.
    template <typename F>
    decltype(auto) WithProcessor(F&& f) {
        std::lock_guard<std::mutex> lock(mu_);
        return f(processor_);
    }
    // Every report the console wrote since the last call (at most the last 10000).
    std::vector<HidReport> TakeWritten();

  private:
    int64_t Millis(SimClock::time_point t) const;
    void ReplugIfDue(SimClock::time_point now);
    void PlugLocked();
    void UnplugLocked(std::optional<SimClock::time_point> replugAt);
    void SendLocked(const HidReport& report, SimClock::time_point now);

    std::mutex mu_;
    std::condition_variable cv_;
    SimProcessor processor_;
    SimBusOptions options_;
    FaultInjector faults_;
    ReplyQueue queue_;
    SimClock::time_point epoch_;
    bool plugged_ = true;
    uint64_t plugNumber_ = 1;
    std::optional<SimClock::time_point> replugAt_;
    std::deque<HidReport> written_;
};

}  // namespace korvel::sim
