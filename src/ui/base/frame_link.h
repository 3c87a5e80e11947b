#pragma once
// What the main window reads from the device link besides the model and the link state, and
// the one command it sends itself (the input source).

#include <functional>

#include "core/protocol/hid_report.h"

class QObject;

namespace korvel::ui {

class FrameLink {
  public:
    virtual ~FrameLink() = default;
    virtual bool connected() const = 0;
    // The processor runs its firmware-update loader.
    virtual bool bootLoaderConnected() const = 0;
    virtual void SendPacket(const Payload& payload) = 0;
    // Device preset p becomes the settings in use: the image writes stop and p is read.
    virtual void RequestPresetLoad(uint8_t /*preset*/) {}
    // Calls changed (on the window thread, while context lives) whenever the link state or the
    // connection may have changed. False when this link cannot tell: the window then keeps
    // looking at the state on its own.
    virtual bool NotifyChanges(QObject* /*context*/, std::function<void()> /*changed*/) {
        return false;
    }
};

// No device link at all (offline demo): never connected, sends nothing.
class OfflineLink : public FrameLink {
  public:
    bool connected() const override { return false; }
    bool bootLoaderConnected() const override { return false; }
    void SendPacket(const Payload&) override {}
};

}  // namespace korvel::ui
