/*
 * Guards the processor, plug state, reply queue and written log with one mutex and one condition
 * variable. A write passes the unplug-at-write counter, is logged and is answered by the
 * processor. The replies go through the fault injector into the paced queue. A read loops under
 * the lock: it replugs when due, queues reports the processor sends on its own, pops a ready
 * report, or sleeps until the next time something can change. A new plug-in bumps the plug number,
 * which ends older handles.
 */
#include "sim/backend/sim_usb_device.h"

#include <algorithm>

namespace korvel::sim {

namespace {
// When the written log holds more than this many reports, the oldest one is dropped.
constexpr std::size_t kWrittenKept = 10000;
// While the boot loader runs, a waiting reader looks at least this often whether the loader
// has something to say on its own.
constexpr auto kLoaderPollPeriod = std::chrono::milliseconds(50);
}  // namespace

SimUsbDevice::SimUsbDevice(const SimSpec& spec, const SimBusOptions& options)
    : processor_(spec),
      options_(options),
      faults_(options.faults),
      queue_(std::chrono::microseconds(options.spacingUs) +
             std::chrono::milliseconds(options.faults.slowMs)),
      epoch_(SimClock::now()) {}

int64_t SimUsbDevice::Millis(SimClock::time_point t) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t - epoch_).count();
}

// Replugging is lazy: it happens in the first locked call that checks the clock after replugAt_
// has passed.
void SimUsbDevice::ReplugIfDue(SimClock::time_point now) {
    if (!plugged_ && replugAt_ && now >= *replugAt_)
        PlugLocked();
}

// Bumping plugNumber_ makes every handle of the previous plug-in fail. Clearing the queue drops
// replies that were meant for those handles.
void SimUsbDevice::PlugLocked() {
    plugged_ = true;
    ++plugNumber_;
    replugAt_.reset();
    queue_.Clear();
    processor_.OnPlugged();
}

void SimUsbDevice::UnplugLocked(std::optional<SimClock::time_point> replugAt) {
    plugged_ = false;
    replugAt_ = replugAt;
    queue_.Clear();
    // Wakes waiting readers so they see the unplug and return -1.
    cv_.notify_all();
}

bool SimUsbDevice::plugged() {
    std::lock_guard<std::mutex> lock(mu_);
    ReplugIfDue(SimClock::now());
    return plugged_;
}

uint64_t SimUsbDevice::plugNumber() {
    std::lock_guard<std::mutex> lock(mu_);
    ReplugIfDue(SimClock::now());
    return plugNumber_;
}

uint16_t SimUsbDevice::productId() {
    std::lock_guard<std::mutex> lock(mu_);
    return processor_.productId();
}

void SimUsbDevice::Unplug(std::optional<int> replugAfterMs) {
    std::lock_guard<std::mutex> lock(mu_);
    std::optional<SimClock::time_point> at;
    if (replugAfterMs)
        at = SimClock::now() + std::chrono::milliseconds(*replugAfterMs);
    UnplugLocked(at);
}

void SimUsbDevice::Plug() {
    std::lock_guard<std::mutex> lock(mu_);
    if (!plugged_)
        PlugLocked();
}

void SimUsbDevice::SendLocked(const HidReport& report, SimClock::time_point now) {
    // The copy keeps a corrupted sum out of the caller's report. A dropped report has still used
    // up its draw from the injector.
    HidReport r = report;
    switch (faults_.Next()) {
        case FaultInjector::Fate::Drop:
            return;
        case FaultInjector::Fate::Corrupt:
            CorruptSum(r);
            break;
        case FaultInjector::Fate::Deliver:
            break;
    }
    queue_.Push(r, now);
    cv_.notify_all();
}

bool SimUsbDevice::Write(uint64_t plug, const HidReport& report) {
    std::lock_guard<std::mutex> lock(mu_);
    const auto now = SimClock::now();
    ReplugIfDue(now);
    if (!plugged_ || plug != plugNumber_)
        return false;
    // The write that triggers the fault is neither logged nor answered. The device comes back
    // replugMs later.
    if (faults_.CountWritten()) {
        UnplugLocked(now + std::chrono::milliseconds(options_.replugMs));
        return false;
    }
    written_.push_back(report);
    if (written_.size() > kWrittenKept)
        written_.pop_front();
    SimResponse response = processor_.Respond(report, Millis(now));
    // The replies are queued first. When the processor restarts, the unplug below clears them
    // again.
    for (const auto& r : response.reports)
        SendLocked(r, now);
    if (response.event != SimEvent::None) {
        // The processor restarts: it leaves the bus at once and is back under the product ID
        // of its new mode.
        UnplugLocked(now + std::chrono::milliseconds(options_.restartMs));
    }
    return true;
}

void SimUsbDevice::WakeReaders() {
    std::lock_guard<std::mutex> lock(mu_);
    cv_.notify_all();
}

int SimUsbDevice::Read(uint64_t plug, HidReport& report, int timeoutMs,
                       const std::atomic<bool>* cancelled) {
    std::unique_lock<std::mutex> lock(mu_);
    const auto start = SimClock::now();
    // A negative time-out waits until a report comes or the device goes away.
    const bool forever = timeoutMs < 0;
    const SimClock::time_point deadline =
        start + std::chrono::milliseconds(forever ? 0 : timeoutMs);
    for (;;) {
        const auto now = SimClock::now();
        ReplugIfDue(now);
        if (!plugged_ || plug != plugNumber_)
            return -1;
        if (cancelled != nullptr && cancelled->load())
            return 0;
        // Reports the processor sends on its own by now join the queue before the pop, so they are
        // paced like replies.
        for (const auto& r : processor_.Poll(Millis(now)))
            SendLocked(r, now);
        if (queue_.Pop(now, report)) {
            // The report that triggers the unplug fault is still returned. The next read on this
            // handle gets -1.
            if (faults_.CountDelivered()) {
                UnplugLocked(now + std::chrono::milliseconds(options_.replugMs));
            }
            return kReportSize;
        }
        if (!forever && now >= deadline)
            return 0;
        // Sleeps until the earliest of: the deadline (an hour when waiting forever), the front
        // report's ready time, or the next loader poll. notify_all from a send, an unplug or
        // WakeReaders ends the wait sooner.
        auto wake = forever ? now + std::chrono::hours(1) : deadline;
        if (const auto next = queue_.NextReady())
            wake = std::min(wake, *next);
        if (processor_.inBootLoader())
            wake = std::min(wake, now + kLoaderPollPeriod);
        cv_.wait_until(lock, wake);
    }
}

std::vector<HidReport> SimUsbDevice::TakeWritten() {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<HidReport> out(written_.begin(), written_.end());
    written_.clear();
    return out;
}

}  // namespace korvel::sim
