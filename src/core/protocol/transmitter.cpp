/*
 * Checks the connection, the boot-loader state and the size of a command, then frames it into the
 * transmit ring.
 */
#include "core/protocol/transmitter.h"

#include "core/protocol/protocol_codes.h"

namespace korvel {

void Transmitter::SendPacket(const uint8_t* payload, int n) {
    if (!connected.load())
        return;
    if (n <= 0)
        return;
    // payload[0] is the command code, which exists because n > 0 was checked first.
    if (bootLoader.load() && payload[0] <= kLastProcessorCommand)
        return;
    if (n > kMaxPayload) {
        if (alert)
            alert(kOversizedPacketText);
        return;
    }
    ring_.PushFramed(payload, n, [this] { return connected.load(); });
}

}  // namespace korvel
