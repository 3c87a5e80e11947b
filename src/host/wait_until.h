#pragma once
// Waiting on the calling thread while its events (link reports, timers) keep running: the one
// wait of the console's jobs and of korvelctl.

#include <QDeadlineTimer>

#include <functional>

namespace korvel {

// A deadline that many seconds from now (rounded up to whole milliseconds).
QDeadlineTimer DeadlineAfter(double seconds);

// Runs the calling thread's event loop, checking done every 5 ms, until done holds (true) or
// the deadline passes (false). When moved is given and returns true at a check, the deadline
// starts again with the time it had at the start: the wait is then for a stall, not for the
// whole.
bool WaitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done,
               const std::function<bool()>& moved = {});

}  // namespace korvel
