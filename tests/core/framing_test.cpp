/*
 * Tests of the USB HID report layer: framing a payload into a report slot, the packet ring that
 * queues framed reports between producer and consumer, and the transmitter that decides what may
 * enter the ring. A framed slot holds a zero byte, the payload length, the payload, and the
 * payload's 8-bit sum. The ring holds 49 packets. The transmitter drops packets when no processor
 * is connected and, in boot-loader mode, drops codes the loader does not take.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/protocol/hid_report.h"
#include "core/protocol/packet_ring.h"
#include "core/protocol/transmitter.h"

using namespace korvel;

TEST(Framing, LengthPayloadAndSumAndTheRestOfTheSlotUntouched) {
    HidReport slot;
    slot.fill(0xEE);
    const uint8_t info[] = {0x01, 0x02};
    FrameReport(slot, info, 2);
    // Byte 0 is 0, byte 1 is the length 2, then come the payload and the sum 1 + 2 = 3; the length
    // is not part of the sum.
    EXPECT_EQ((std::vector<uint8_t>(slot.begin(), slot.begin() + 5)),
              (std::vector<uint8_t>{0, 2, 1, 2, 3}));
    EXPECT_EQ(slot[5], 0xEE);
    EXPECT_TRUE(ReportChecksumOk(slot));

    // 0x80 + 0x7F + 0x01 is 256, so the sum byte is 0; summing the length as well would have given
    // 3.
    const uint8_t wraps[] = {0x80, 0x7F, 0x01};  // sums to 256
    FrameReport(slot, wraps, 3);
    EXPECT_EQ(slot[5], 0);

    std::vector<uint8_t> big(62, 1);
    FrameReport(slot, big.data(), 62);
    // 62 payload bytes put the sum at index 2 + 62 = 64, with value 62.
    EXPECT_EQ(slot[64], 62);
    EXPECT_TRUE(ReportChecksumOk(slot));
    slot[64] ^= 1;
    EXPECT_FALSE(ReportChecksumOk(slot));
    // The length byte is checked too: a length of 63 cannot fit, so the report fails and yields no
    // payload.
    slot[1] = 63;  // a length that cannot be
    EXPECT_FALSE(ReportChecksumOk(slot));
    EXPECT_TRUE(ReportPayload(slot).empty());
}

TEST(PacketRing, FullRingRefusesInsteadOfOverwriting) {
    PacketRing ring;
    for (int i = 0; i < 49; ++i) {
        const uint8_t p[] = {static_cast<uint8_t>(i)};
        ASSERT_TRUE(ring.TryPushFramed(p, 1)) << i;
    }
    EXPECT_TRUE(ring.Full());
    const uint8_t extra[] = {0xAA};
    // The full ring returns false and leaves the queued packets as they were; they come out in the
    // order they were pushed.
    EXPECT_FALSE(ring.TryPushFramed(extra, 1));
    for (int i = 0; i < 49; ++i) {
        ASSERT_FALSE(ring.Empty());
        // Index 2 is the first payload byte, after the zero byte and the length byte.
        EXPECT_EQ(ring.Front()[2], i);
        ring.Pop();
    }
    EXPECT_TRUE(ring.Empty());
}

TEST(PacketRing, WrapsFromSlot49ToZero) {
    PacketRing ring;
    // Both indices point at the last slot, 49, so the push writes there and the write index wraps
    // to 0.
    ring.SetIndices(49, 49);
    const uint8_t p[] = {0x13};
    ASSERT_TRUE(ring.TryPushFramed(p, 1));
    EXPECT_EQ(ring.writeIndex(), 0);
    EXPECT_EQ(ring.Slot(49)[2], 0x13);
}

TEST(PacketRing, ProducerWaitsForSpaceWhileAllowed) {
    PacketRing ring;
    const uint8_t p[] = {0x01};
    while (ring.TryPushFramed(p, 1)) {
    }
    std::thread consumer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ring.Pop();
    });
    const uint8_t last[] = {0x42};
    // PushFramed waits while the callback returns true. The consumer's Pop after 20 ms makes room,
    // and the ring is back to 49.
    EXPECT_TRUE(ring.PushFramed(last, 1, [] { return true; }));
    consumer.join();
    EXPECT_EQ(ring.Count(), 49);
    // With the callback returning false and the ring full, PushFramed gives up and returns false.
    EXPECT_FALSE(ring.PushFramed(last, 1, [] { return false; }));
}

// A transmitter with its alerts collected.
struct AlertedTransmitter {
    AlertedTransmitter() {
        // Collects each alert text the transmitter raises.
        tx.alert = [this](const std::string& text) { alerts.push_back(text); };
    }
    Transmitter tx;
    std::vector<std::string> alerts;
};

TEST(Transmitter, NothingIsQueuedWithoutAProcessor) {
    AlertedTransmitter t;
    // Without connected set, SendPacket queues nothing and raises no alert.
    t.tx.SendPacket({0x01, 0x02});
    EXPECT_TRUE(t.tx.ring().Empty());
    EXPECT_TRUE(t.alerts.empty());
}

TEST(Transmitter, TheLoaderIsSentOnlyWhatItUnderstands) {
    AlertedTransmitter t;
    t.tx.connected = true;
    t.tx.bootLoader = true;
    // In boot-loader mode 0x21 is dropped, while 0x22 and 0xFD pass.
    t.tx.SendPacket({0x21});
    EXPECT_TRUE(t.tx.ring().Empty());
    t.tx.SendPacket({0x22});
    t.tx.SendPacket({0xFD, 0, 0});
    EXPECT_EQ(t.tx.ring().Count(), 2);
}

TEST(Transmitter, APacketTooLongForAReportIsRefusedWithTheBufferAlert) {
    AlertedTransmitter t;
    t.tx.connected = true;
    // 63 bytes exceed the 62 a report carries, so SendPacket refuses the packet and raises the
    // buffer alert.
    std::vector<uint8_t> tooLong(63, 0x30);
    t.tx.SendPacket(tooLong);
    EXPECT_TRUE(t.tx.ring().Empty());
    ASSERT_EQ(t.alerts.size(), 1u);
    EXPECT_EQ(t.alerts[0], "USB发送buff越界!");
}
