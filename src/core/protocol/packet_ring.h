#pragma once
// A ring of 50 report slots with one producer side and one consumer side. It holds at most 49
// waiting reports and never overwrites one that has not been taken.

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/protocol/hid_report.h"

namespace korvel {

class PacketRing {
  public:
    static constexpr int kSlots = 50;

    bool Empty() const {
        return readIndex_.load(std::memory_order_acquire) ==
               writeIndex_.load(std::memory_order_acquire);
    }
    bool Full() const;
    int Count() const;

    // Producer side. Frames the payload into the next slot under the producers' lock. Returns
    // false (and changes nothing) when the ring is full.
    bool TryPushFramed(const uint8_t* payload, int n);
    // The same, but waits while the ring is full for as long as keepWaiting() says so.
    // Returns false when it gave up.
    template <class Pred>
    bool PushFramed(const uint8_t* payload, int n, Pred keepWaiting);
    // Stores a whole received report (the reader's side of the receive ring).
    bool TryPushRaw(const HidReport& report);

    // Consumer side.
    const HidReport& Front() const { return slots_[readIndex_.load(std::memory_order_relaxed)]; }
    void Pop();
    // Sleeps until done() holds. done() is checked under the ring's wait lock each time a report
    // is stored or the indices are set, and on WakeWaiters: whoever changes anything else done()
    // looks at calls WakeWaiters after the change.
    template <class Pred>
    void WaitUntil(Pred done);
    void WakeWaiters();

    // Both indices to 0 (a new normal connection). Slot bytes are kept. Only while no
    // consumer runs (the link calls it under its pump lock).
    void Reset();
    // The number of waiting reports whose payload command satisfies keep(command). Only while
    // no consumer runs.
    template <class Pred>
    int CountWaiting(Pred keep) const;

    int writeIndex() const { return writeIndex_.load(std::memory_order_acquire); }
    int readIndex() const { return readIndex_.load(std::memory_order_acquire); }
    // Test access to a slot's bytes.
    const HidReport& Slot(int i) const { return slots_[i]; }
    // Places both indices (tests of the wrap-around).
    void SetIndices(int write, int read);

  private:
    std::array<HidReport, kSlots> slots_{};
    std::atomic<int> writeIndex_{0};
    std::atomic<int> readIndex_{0};
    std::mutex producers_;
    std::mutex spaceMutex_;
    std::condition_variable space_;
    std::mutex waitMutex_;
    std::condition_variable changed_;
};

template <class Pred>
void PacketRing::WaitUntil(Pred done) {
    std::unique_lock lock(waitMutex_);
    changed_.wait(lock, done);
}

template <class Pred>
int PacketRing::CountWaiting(Pred keep) const {
    int count = 0;
    for (int i = readIndex(); i != writeIndex(); i = (i + 1) % kSlots) {
        if (slots_[i][1] > 0 && keep(slots_[i][2]))
            ++count;
    }
    return count;
}

template <class Pred>
bool PacketRing::PushFramed(const uint8_t* payload, int n, Pred keepWaiting) {
    for (;;) {
        if (TryPushFramed(payload, n))
            return true;
        if (!keepWaiting())
            return false;
        std::unique_lock lock(spaceMutex_);
        space_.wait_for(lock, std::chrono::milliseconds(5), [this] { return !Full(); });
    }
}

}  // namespace korvel
