/*
 * Holds reports in send order, each stamped with the time it becomes readable. Pop hands out the
 * front report only after that time has passed.
 */
#include "sim/backend/reply_queue.h"

#include <algorithm>

namespace korvel::sim {

void ReplyQueue::Push(const HidReport& report, SimClock::time_point now) {
    // With a spacing of 1 ms, pushes at 0 and 0.2 ms become ready at 1 and 2 ms. A push at 10 ms
    // after them is ready at 11 ms.
    lastReady_ = std::max(now, lastReady_) + spacing_;
    queue_.push_back({report, lastReady_});
}

std::optional<SimClock::time_point> ReplyQueue::NextReady() const {
    if (queue_.empty())
        return std::nullopt;
    return queue_.front().readyAt;
}

bool ReplyQueue::Pop(SimClock::time_point now, HidReport& out) {
    if (queue_.empty() || queue_.front().readyAt > now)
        return false;
    out = queue_.front().report;
    queue_.pop_front();
    return true;
}

}  // namespace korvel::sim
