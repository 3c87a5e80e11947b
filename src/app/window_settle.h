#pragma once
// Waiting, on the event loop, until the console window has settled: the main page is up (after
// the read of a processor, or after entering a model) and has been painted.

#include <functional>

namespace korvel::ui {
class HostWindow;
}

namespace korvel {

inline constexpr int kSettleTimeoutMs = 30000;

// Calls done(true) once window shows its main page (at once when waitForMainPage is false),
// or once giveUp() says the main page is not coming (when given), and a moment has passed for
// painting; done(false) when neither has happened within kSettleTimeoutMs.
void WhenSettled(ui::HostWindow& window, bool waitForMainPage, int paintMs,
                 std::function<void(bool settled)> done, std::function<bool()> giveUp = {});

}  // namespace korvel
