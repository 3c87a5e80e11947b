#pragma once
// Follows a firmware update from its start to the processor's return, on the host's timer:
// did the processor enter its boot loader, does the loader keep the transfer moving, did the
// new firmware come back and get read. A transfer the loader abandons (no request answered for
// kLoaderSilenceMs, or the loader gone from the bus) drops the image, so that the processor,
// found again in its loader, brings the prompt back; the loading page says what happened.
//
// Threads: the window thread only, like the LinkState it reads and changes.

#include <cstdint>

namespace korvel {

struct LinkState;

class FirmwareWatch {
  public:
    static constexpr int64_t kLoaderSilenceMs = 5000;
    // A processor that has not opened as its boot loader this long after [0x14] never will.
    static constexpr int64_t kStartTimeoutMs = 15000;

    enum class Phase {
        Idle,
        Starting,      // [0x14] sent: waiting for the boot loader
        Transferring,  // the boot loader has the image's chunks on request
        Finished,      // the loader took the image: waiting for the new firmware to be read
    };
    enum class Event {
        None,
        InLoader,    // the boot loader opened: the transfer begins
        NotStarted,  // the processor never entered its loader: the update is off
        Abandoned,   // the loader stopped mid-transfer
        Installed,   // the loader took the image
        BackNormal,  // the processor came back with its new firmware and was read whole
    };

    // [0x14] went to a running processor.
    void OnStarted(int64_t nowMs);
    // [0xFC] went to a boot loader found without an image (the prompt's choice).
    void OnLoaderAnswered(int64_t nowMs);
    // The open device went away.
    Event OnDeviceRemoved(LinkState& st);
    // The host's timer. connected and loaderDevice describe the open device.
    Event Tick(int64_t nowMs, LinkState& st, bool connected, bool loaderDevice);

    Phase phase() const { return phase_; }

  private:
    void EnterTransfer(int64_t nowMs, const LinkState& st);
    Event Abandon(LinkState& st);

    Phase phase_ = Phase::Idle;
    int64_t sinceMs_ = 0;  // start command sent, or the last answer to the loader
    int answersSeen_ = 0;
    bool sawRemoval_ = false;
};

}  // namespace korvel
