/*
 * A producer writes its slot under the producers' mutex, then publishes the new write index with
 * release order. The consumer reads that index with acquire order and so sees the slot's bytes; it
 * alone moves the read index. One slot always stays unused so that full and empty differ: write 49
 * with read 0 is full.
 */
#include "core/protocol/packet_ring.h"

namespace korvel {

bool PacketRing::Full() const {
    const int w = writeIndex_.load(std::memory_order_acquire);
    const int r = readIndex_.load(std::memory_order_acquire);
    return (w + 1) % kSlots == r;
}

int PacketRing::Count() const {
    const int w = writeIndex_.load(std::memory_order_acquire);
    const int r = readIndex_.load(std::memory_order_acquire);
    // Adding kSlots keeps the result non-negative after a wrap: write 3 and read 48 give 5.
    return (w - r + kSlots) % kSlots;
}

bool PacketRing::TryPushFramed(const uint8_t* payload, int n) {
    std::lock_guard lock(producers_);
    if (Full())
        return false;
    const int w = writeIndex_.load(std::memory_order_relaxed);
    FrameReport(slots_[w], payload, n);
    writeIndex_.store((w + 1) % kSlots, std::memory_order_release);
    WakeWaiters();
    return true;
}

bool PacketRing::TryPushRaw(const HidReport& report) {
    std::lock_guard lock(producers_);
    if (Full())
        return false;
    const int w = writeIndex_.load(std::memory_order_relaxed);
    slots_[w] = report;
    writeIndex_.store((w + 1) % kSlots, std::memory_order_release);
    WakeWaiters();
    return true;
}

void PacketRing::Pop() {
    const int r = readIndex_.load(std::memory_order_relaxed);
    // Pop does not check Empty, so call it only when a report is waiting. Notifying space_ wakes
    // PushFramed callers waiting for room.
    readIndex_.store((r + 1) % kSlots, std::memory_order_release);
    std::lock_guard lock(spaceMutex_);
    space_.notify_all();
}

void PacketRing::Reset() {
    SetIndices(0, 0);
}

void PacketRing::SetIndices(int write, int read) {
    std::lock_guard lock(producers_);
    // Both indices are reduced modulo 50: SetIndices(52, 50) places 2 and 0, a count of 2.
    writeIndex_.store(write % kSlots, std::memory_order_release);
    readIndex_.store(read % kSlots, std::memory_order_release);
    WakeWaiters();
}

void PacketRing::WakeWaiters() {
    std::lock_guard lock(waitMutex_);
    changed_.notify_all();
}

}  // namespace korvel
