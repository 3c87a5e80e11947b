/*
 * Gives tests a ConsoleCore whose transmit side is marked connected. Tests build reply payloads by
 * hand, frame them into HID reports and pass them to the core's dispatcher. Sent then empties the
 * transmit ring and returns what the core queued. Connect feeds a device-info reply, asks the sync
 * to start reading, and then empties the ring, so later Sent calls return only what the test
 * itself causes.
 */
#pragma once
// A console core connected to nothing: replies are built by hand and what the console sends
// is taken from its transmit ring.

#include <gtest/gtest.h>

#include <memory>

#include "core/protocol/hid_report.h"
#include "core/protocol/protocol_codes.h"
#include "core/sync/console_core.h"

namespace korvel::test {

// Frames the payload into a zeroed report with FrameReport, so a test can also change one byte of
// the result and check that the dispatcher refuses it.
inline HidReport Reply(const Payload& payload) {
    HidReport r{};
    FrameReport(r, payload.data(), static_cast<int>(payload.size()));
    return r;
}

// Builds a 23-byte device-info reply. 'K' and the three letters sit in bytes 3 to 6, the first six
// characters of date in bytes 9 to 14 (date must hold at least six), and the low 24 bits of setup
// in bytes 20 to 22, least significant first. For example, 0x3D02 gives 0x02, 0x3D, 0x00.
inline Payload DeviceInfo(char sub, char model, char variant, const char* date, uint8_t source = 1,
                          uint8_t preset = 0, uint32_t setup = 0) {
    Payload p(23, 0);
    p[0] = Code(korvel::Reply::DeviceInfo);
    p[1] = kDeviceInfoKind;
    p[3] = 'K';
    p[4] = static_cast<uint8_t>(sub);
    p[5] = static_cast<uint8_t>(model);
    p[6] = static_cast<uint8_t>(variant);
    for (int i = 0; i < 6; ++i)
        p[9 + i] = static_cast<uint8_t>(date[i]);
    p[17] = source;
    p[18] = preset;
    p[20] = setup & 0xFF;
    p[21] = (setup >> 8) & 0xFF;
    p[22] = (setup >> 16) & 0xFF;
    return p;
}

// Chunk k holds the code, k cut to one byte, and at most chunkSize image bytes from k*chunkSize
// on; the last chunk is shorter when the image does not fill it.
inline Payload ImageChunk(korvel::Reply code, int k, const std::vector<uint8_t>& image,
                          int chunkSize) {
    Payload p{Code(code), static_cast<uint8_t>(k)};
    const int start = k * chunkSize;
    for (int i = start; i < start + chunkSize && i < static_cast<int>(image.size()); ++i) {
        p.push_back(image[i]);
    }
    return p;
}

class ConsoleFixture : public ::testing::Test {
  protected:
    ConsoleFixture() : core(std::make_unique<ConsoleCore>()) { core->tx.connected = true; }

    void Feed(const Payload& payload) { core->dispatcher.Dispatch(Reply(payload)); }

    // Payloads the console queued since the last call.
    std::vector<Payload> Sent() {
        std::vector<Payload> out;
        auto& ring = core->tx.ring();
        while (!ring.Empty()) {
            out.push_back(ReportPayload(ring.Front()));
            ring.Pop();
        }
        return out;
    }

    // Identifies the console as the given model and starts the read.
    void Connect(char sub, char model, char variant, const char* date) {
        Feed(DeviceInfo(sub, model, variant, date));
        core->sync.StartReadIfReady();
        Sent();
    }

    DspParams& params() { return core->params; }
    LinkState& state() { return core->state; }

    std::unique_ptr<ConsoleCore> core;
};

}  // namespace korvel::test
