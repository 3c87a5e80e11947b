#pragma once
// What korvelctl says about the device link while it waits for a processor: every device of
// the vendor that is no processor is named once on stderr and left alone, and a processor that
// is plugged in but cannot be used (no access to its node, or USB HID access that could not
// start) ends the wait with the same line the window's start area shows, fix included.

#include <QObject>

#include "app/ctl/exit_status.h"

namespace korvel {

class ConsoleHost;

class LinkWatch {
  public:
    // A problem must stand this long before it counts: udev gives the user access a moment
    // after the node appears.
    static constexpr int kBlockedAfterMs = 1000;

    explicit LinkWatch(ConsoleHost& host);
    LinkWatch(const LinkWatch&) = delete;
    LinkWatch& operator=(const LinkWatch&) = delete;

    // The processor cannot be used, and that has stood for kBlockedAfterMs.
    bool blocked() const;
    // Prints why on stderr; returns kExitNoAccess.
    int ReportBlocked() const;

  private:
    ConsoleHost& host_;
    QObject context_;
};

}  // namespace korvel
