#pragma once
// Waiting on the window thread while its events (link reports, timers) keep running.

#include <QDeadlineTimer>

#include <functional>

namespace korvel {

// Runs the calling thread's event loop, checking done every 5 ms, until done holds (true) or
// the deadline passes (false).
bool WaitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done);

}  // namespace korvel
