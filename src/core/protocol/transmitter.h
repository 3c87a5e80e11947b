#pragma once
// The console's single way to send a command: frames it into the transmit ring.

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/protocol/hid_report.h"
#include "core/protocol/packet_ring.h"

namespace korvel {

inline constexpr const char* kOversizedPacketText = "USB发送buff越界!";

class Transmitter {
  public:
    // Queues one command. Dropped when no processor is connected, and, while the boot loader
    // runs, every command of the running processor
    // (up to kLastProcessorCommand). An oversized payload raises the alert and is dropped.
    // When the ring is full the caller waits for the pump (as long as the device stays).
    void SendPacket(const uint8_t* payload, int n);
    void SendPacket(const Payload& payload) {
        SendPacket(payload.data(), static_cast<int>(payload.size()));
    }
    void SendPacket(std::initializer_list<uint8_t> payload) { SendPacket(Payload(payload)); }

    PacketRing& ring() { return ring_; }

    std::atomic<bool> connected{false};
    std::atomic<bool> bootLoader{false};
    // Shows a system message box with an OK button.
    std::function<void(const std::string&)> alert;

  private:
    PacketRing ring_;
};

}  // namespace korvel
