#pragma once
// Runs the event loop of a korvelctl command until something holds.

#include <functional>

namespace korvel {

// Runs the event loop until done() holds (true) or timeoutSeconds pass (false). When moved is
// given and returns true, the time starts again: the wait is for a stall, not for the whole.
bool RunUntil(double timeoutSeconds, const std::function<bool()>& done,
              const std::function<bool()>& moved = {});

}  // namespace korvel
