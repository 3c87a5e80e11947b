#pragma once
// Runs the console's protocol logic on a recorded conversation, without threads, timers or a
// device: every report is dispatched in order and the console's reactions are collected.

#include <string>
#include <vector>

#include "core/protocol/hid_report.h"
#include "core/sync/console_core.h"

namespace korvel {

class Replayer {
  public:
    // The console starts connected in normal mode.
    Replayer();

    // Dispatches one input report, then starts the read once the first device information is
    // in (as timer 1 does). Returns the reports the console sent in reaction.
    std::vector<HidReport> Feed(const HidReport& report);
    // Runs timer 1 once, as the console does on finding the processor: the poll for the device
    // information. Returns the reports sent.
    std::vector<HidReport> Poll();
    // Runs image-synchronisation ticks until one sends nothing (only while image
    // synchronisation runs, as on the real console). Returns the reports sent.
    std::vector<HidReport> SyncUntilQuiet(int maxTicks = 10000);

    ConsoleCore& core() { return core_; }

  private:
    std::vector<HidReport> Drain();
    ConsoleCore core_;
};

}  // namespace korvel
