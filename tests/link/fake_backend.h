/*
 * One mutex and one condition variable hold every field, and FakeDevice reaches into them directly
 * as a friend, so the backend and each open handle share the incoming queue, the written log and
 * the refusal counters. Each Plug raises a generation number, and a handle bound to an older
 * generation counts as gone even after a replug. Every change a waiter may care about (plug,
 * unplug, foreign plug, injected report, write replies, wake) notifies the one condition variable.
 * That wakes both Read and WaitForDeviceChange. The reply function runs under the backend's lock,
 * so it must not call back into the backend.
 */
#pragma once
// A scripted HID backend for the link tests: devices appear and vanish on request, writes can be
// refused, and every written report is answered by a reply function. Other devices of the vendor
// can be plugged in beside the processor, the processor's node can refuse to open, and the
// backend can fail to start. With WatchDevices it tells when devices come and go, as the hidraw
// backend does: a wait then lasts until a plug or unplug (or the wake), whatever its time-out.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "link/hid_backend.h"

namespace korvel::test {

class FakeBackend : public link::HidBackend {
  public:
    using ReplyFn = std::function<std::vector<HidReport>(const HidReport&)>;

    // A replug starts a new generation and empties the incoming queue, so the new handles never
    // read reports queued for the previous device.
    void Plug(uint16_t productId, std::string path = "fake:0") {
        {
            std::lock_guard lock(m_);
            plugged_ = true;
            ++generation_;
            ++deviceChanges_;
            productId_ = productId;
            path_ = std::move(path);
            incoming_.clear();
        }
        cv_.notify_all();
    }
    // The generation stays the same here; Gone already holds for every handle because plugged_ is
    // false, and the foreign list is untouched.
    void Unplug() {
        {
            std::lock_guard lock(m_);
            plugged_ = false;
            ++deviceChanges_;
        }
        cv_.notify_all();
    }
    // Another device of the vendor, listed before the processor; it never opens.
    void PlugForeign(uint16_t productId, std::string path) {
        {
            std::lock_guard lock(m_);
            // Foreign entries are appended in plug order and may repeat; Enumerate lists them
            // ahead of the processor.
            foreign_.push_back({std::move(path), link::kVendorId, productId});
            ++deviceChanges_;
        }
        cv_.notify_all();
    }
    void WatchDevices() {
        std::lock_guard lock(m_);
        watchDevices_ = true;
    }
    // Whether a WaitForDeviceChange is running now, and how many were made.
    bool waitingForDevices() {
        std::lock_guard lock(m_);
        return waitingForDevices_;
    }
    int deviceWaits() {
        std::lock_guard lock(m_);
        return deviceWaits_;
    }
    int enumerations() {
        std::lock_guard lock(m_);
        return enumerations_;
    }
    // This clears the list without counting a device change or notifying, so a running
    // WaitForDeviceChange keeps sleeping until something else changes.
    void UnplugForeign() {
        std::lock_guard lock(m_);
        foreign_.clear();
    }
    // The processor's node refuses every open for this reason (until AllowOpens).
    void RefuseOpens(link::OpenFailure why) {
        std::lock_guard lock(m_);
        refuseOpens_ = true;
        openFailure_ = std::move(why);
    }
    void AllowOpens() {
        std::lock_guard lock(m_);
        refuseOpens_ = false;
    }
    void FailStart(std::string why) {
        std::lock_guard lock(m_);
        startError_ = std::move(why);
    }
    void SetReply(ReplyFn fn) {
        std::lock_guard lock(m_);
        reply_ = std::move(fn);
    }
    // The next count writes are refused, each still time-stamped and counted in refusedCount_; a
    // later call replaces what is left rather than adding to it.
    void RefuseWrites(int count) {
        std::lock_guard lock(m_);
        refuse_ = count;
    }
    void Inject(const HidReport& r) {
        {
            std::lock_guard lock(m_);
            incoming_.push_back(r);
        }
        cv_.notify_all();
    }
    std::vector<HidReport> Written() {
        std::lock_guard lock(m_);
        return written_;
    }
    // When each write was tried, accepted or refused.
    std::vector<std::chrono::steady_clock::time_point> WriteTimes() {
        std::lock_guard lock(m_);
        return writeTimes_;
    }
    int refusedWrites() {
        std::lock_guard lock(m_);
        return refusedCount_;
    }
    int opens() {
        std::lock_guard lock(m_);
        return opens_;
    }

    // Every call is counted, even one that returns nothing; a wrong vendor or a start error gives
    // an empty list.
    std::vector<link::HidDeviceInfo> Enumerate(uint16_t vendorId) override {
        std::lock_guard lock(m_);
        ++enumerations_;
        if (vendorId != link::kVendorId || !startError_.empty())
            return {};
        std::vector<link::HidDeviceInfo> out = foreign_;
        if (plugged_)
            out.push_back({path_, link::kVendorId, productId_});
        return out;
    }

    std::unique_ptr<link::HidDevice> Open(const std::string& path) override;
    // The path is ignored: the reason is the last one set by RefuseOpens, or a default-constructed
    // OpenFailure before any.
    link::OpenFailure WhyNotOpened(const std::string&) override {
        std::lock_guard lock(m_);
        return openFailure_;
    }
    std::string StartError() const override {
        std::lock_guard lock(m_);
        return startError_;
    }
    // Stays false until WatchDevices, so by default the transport is told it cannot sleep on
    // device changes.
    bool CanWaitForDevices() const override {
        std::lock_guard lock(m_);
        return watchDevices_;
    }
    // The time-out is ignored; only a device change or the wake ends the wait. A change made while
    // no wait was running still ends the next one at once, because changesSeen_ lags: with
    // changesSeen_ 2, a Plug raises deviceChanges_ to 3 and the next call returns immediately and
    // records 3.
    void WaitForDeviceChange(int /*timeoutMs*/) override {
        std::unique_lock lock(m_);
        ++deviceWaits_;
        waitingForDevices_ = true;
        cv_.wait(lock, [&] { return deviceChanges_ != changesSeen_ || woken_; });
        changesSeen_ = deviceChanges_;
        woken_ = false;
        waitingForDevices_ = false;
    }
    // woken_ stays set if no wait is running, so the next WaitForDeviceChange returns at once and
    // clears it.
    void WakeDeviceWait() override {
        {
            std::lock_guard lock(m_);
            woken_ = true;
        }
        cv_.notify_all();
    }

  private:
    friend class FakeDevice;
    // Mutable so the const overrides (StartError, CanWaitForDevices) can lock it.
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<link::HidDeviceInfo> foreign_;
    bool refuseOpens_ = false;
    link::OpenFailure openFailure_;
    std::string startError_;
    bool plugged_ = false;
    // Raised by each Plug; FakeDevice compares its own copy against it to tell whether its device
    // is still the one plugged in.
    int generation_ = 0;
    uint16_t productId_ = link::kProductNormal;
    std::string path_;
    std::deque<HidReport> incoming_;
    std::vector<HidReport> written_;
    std::vector<std::chrono::steady_clock::time_point> writeTimes_;
    ReplyFn reply_;
    // refuse_ is how many refusals remain, refusedCount_ how many happened in all.
    int refuse_ = 0;
    int refusedCount_ = 0;
    int opens_ = 0;
    int enumerations_ = 0;
    bool watchDevices_ = false;
    bool waitingForDevices_ = false;
    bool woken_ = false;
    int deviceWaits_ = 0;
    int deviceChanges_ = 0;
    // The deviceChanges_ value the last wait ended on; a difference means a change not yet seen by
    // a wait.
    int changesSeen_ = 0;
};

// A handle bound to the generation it was opened in; it keeps a reference, so the backend must
// outlive it.
class FakeDevice : public link::HidDevice {
  public:
    FakeDevice(FakeBackend& b, int generation) : b_(b), generation_(generation) {}

    // Returns -1 once the device is gone, checked before the queue so reports still queued after
    // an unplug are never delivered, 0 when the time-out passes with nothing queued, else one
    // report. All handles take from the same queue.
    int Read(HidReport& report, int timeoutMs) override {
        std::unique_lock lock(b_.m_);
        b_.cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [&] { return Gone() || !b_.incoming_.empty(); });
        if (Gone())
            return -1;
        if (b_.incoming_.empty())
            return 0;
        report = b_.incoming_.front();
        b_.incoming_.pop_front();
        return kReportSize;
    }

    // Replies are queued under the same lock as the write, so a reader sees the write logged
    // before its replies; the notify comes after the lock is released.
    bool Write(const HidReport& report) override {
        std::vector<HidReport> replies;
        {
            std::lock_guard lock(b_.m_);
            if (Gone())
                return false;
            // Stamped before the refusal check, so WriteTimes also holds the refused attempts.
            b_.writeTimes_.push_back(std::chrono::steady_clock::now());
            if (b_.refuse_ > 0) {
                --b_.refuse_;
                ++b_.refusedCount_;
                return false;
            }
            b_.written_.push_back(report);
            if (b_.reply_)
                replies = b_.reply_(report);
            for (auto& r : replies)
                b_.incoming_.push_back(r);
        }
        b_.cv_.notify_all();
        return true;
    }

  private:
    bool Gone() const { return !b_.plugged_ || b_.generation_ != generation_; }
    FakeBackend& b_;
    int generation_;
};

// Only the processor's current path opens; a foreign path never matches, and opens_ counts
// successful opens only.
inline std::unique_ptr<link::HidDevice> FakeBackend::Open(const std::string& path) {
    std::lock_guard lock(m_);
    if (!plugged_ || path != path_ || refuseOpens_)
        return nullptr;
    ++opens_;
    return std::make_unique<FakeDevice>(*this, generation_);
}

}  // namespace korvel::test
