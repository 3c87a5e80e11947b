#pragma once
// The reports the simulated processor has sent and the console has not read yet, paced like a
// USB full-speed interrupt endpoint: a report becomes readable no earlier than one spacing
// after the one before it (and after the moment it was sent).

#include <chrono>
#include <deque>
#include <optional>

#include "core/protocol/hid_report.h"

namespace korvel::sim {

using SimClock = std::chrono::steady_clock;

class ReplyQueue {
  public:
    explicit ReplyQueue(std::chrono::microseconds spacing) : spacing_(spacing) {}

    void Push(const HidReport& report, SimClock::time_point now);
    // When the oldest report becomes readable; nothing when the queue is empty.
    std::optional<SimClock::time_point> NextReady() const;
    // Takes the oldest report if it is readable at now.
    bool Pop(SimClock::time_point now, HidReport& out);
    void Clear() { queue_.clear(); }
    std::size_t size() const { return queue_.size(); }

  private:
    struct Entry {
        HidReport report;
        SimClock::time_point readyAt;
    };
    std::chrono::microseconds spacing_;
    std::deque<Entry> queue_;
    SimClock::time_point lastReady_{};
};

}  // namespace korvel::sim
