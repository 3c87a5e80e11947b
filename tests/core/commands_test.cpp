/*
 * Checks the command builders and Transmitter's framing against fixed hex. GoldenFrames compares
 * each builder's whole 65-byte report, as queued by Transmitter, with a frame written as fields,
 * and PayloadLayouts checks payload sizes and leading bytes. The helpers turn reports and golden
 * fields into one space-separated string of uppercase hex, so a mismatch prints both frames in the
 * same form. The last two tests pin the setup word's packing and the mapping from source list
 * positions to codes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "core/protocol/commands.h"
#include "core/protocol/transmitter.h"

using namespace korvel;

namespace {

// "00 01 02 ..": n bytes counting up from 0, one field of a golden frame.
std::string Counting(int n) {
    std::string out;
    char hex[4];
    for (int i = 0; i < n; ++i) {
        // The first byte gets no leading space; hex holds two digits, a space and the terminator.
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", i);
        out += hex;
    }
    return out;
}

// The whole 65-byte report as hex: the fields of a golden frame (separated by '|') followed by
// zeros.
std::string GoldenReport(const std::string& fields) {
    std::istringstream in(fields);
    std::string out, token;
    int count = 0;
    while (in >> token) {
        // The '|' tokens only separate fields for the reader and are dropped, and every other
        // token is one byte.
        if (token == "|")
            continue;
        out += (count++ ? " " : "") + token;
    }
    // The output is padded with "00" up to kReportSize, so a frame lists only the bytes before the
    // trailing zeros.
    for (; count < kReportSize; ++count)
        out += " 00";
    return out;
}

std::string Hex(const HidReport& r) {
    std::string out;
    char hex[4];
    for (int i = 0; i < kReportSize; ++i) {
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", r[i]);
        out += hex;
    }
    return out;
}

// The report the console puts on the wire for a payload.
HidReport SentReport(const Payload& payload) {
    auto tx = std::make_unique<Transmitter>();
    // The transmitter is marked connected before sending, and the helper then expects SendPacket
    // to have queued a report in its ring and takes the first one.
    tx->connected.store(true);
    tx->SendPacket(payload);
    EXPECT_FALSE(tx->ring().Empty());
    return tx->ring().Front();
}

}  // namespace

// Every builder's whole report: report ID, length, payload fields, sum, then zeros to byte 64.
TEST(Commands, GoldenFrames) {
    const uint8_t name[20] = {'F', 'r', 'o', 'n', 't'};
    uint8_t data[56];
    for (int i = 0; i < 56; ++i)
        data[i] = static_cast<uint8_t>(i);
    const std::string front = "46 72 6F 6E 74 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    struct Case {
        const char* call;
        Payload payload;
        std::string fields;  // ID | length | command, arguments | data | sum
    };
    // In every frame the length byte is the payload's byte count, and the sum is the low byte of
    // the payload's byte total. For example, 0x0F + 0x63 + 0xFF = 0x171 gives 71, and 0x11 + 0x01
    // + 0x37 + 0x38 plus 0 + 1 + ... + 55 = 0x81 + 0x604 = 0x685 gives 85.
    const Case cases[] = {
        {"DeviceInfoRequest()", cmd::DeviceInfoRequest(), "00 | 02 | 01 02 | 03"},
        {"StorePreset(3)", cmd::StorePreset(3), "00 | 02 | 0D 03 | 10"},
        {"ReadRequest(99, kReadCurrent)", cmd::ReadRequest(99, cmd::kReadCurrent),
         "00 | 03 | 0F 63 FF | 71"},
        {"SelectSource(5)", cmd::SelectSource(5), "00 | 02 | 10 05 | 15"},
        {"ChannelImageWrite(0x0137, 56 bytes)", cmd::ChannelImageWrite(0x0137, data, 56),
         "00 | 3C | 11 01 37 38 | " + Counting(56) + " | 85"},
        {"PresetName(3, Front)", cmd::PresetName(3, name), "00 | 16 | 12 03 | " + front + " | 1E"},
        {"GroupBlockRequest()", cmd::GroupBlockRequest(), "00 | 01 | 13 | 13"},
        {"StartFirmwareUpdate()", cmd::StartFirmwareUpdate(), "00 | 01 | 14 | 14"},
        {"SystemImageWrite(0x0150, 5 bytes)", cmd::SystemImageWrite(0x0150, data, 5),
         "00 | 09 | 16 01 50 05 | 00 01 02 03 04 | 76"},
        {"FactoryReset()", cmd::FactoryReset(), "00 | 01 | 17 | 17"},
        {"DumpPresets()", cmd::DumpPresets(), "00 | 02 | 18 06 | 1E"},
        {"ChannelName(15, Front)", cmd::ChannelName(15, name),
         "00 | 16 | 19 0F | " + front + " | 31"},
        {"NamesRequest()", cmd::NamesRequest(), "00 | 01 | 1A | 1A"},
        {"DeletePresets(0x21)", cmd::DeletePresets(0x21), "00 | 03 | 1B 21 00 | 3C"},
        {"FileChunk(0x0102, 32 bytes)", cmd::FileChunk(0x0102, data),
         "00 | 23 | 1C 02 01 | " + Counting(32) + " | 0F"},
        {"GroupBlockWrite(36 bytes)", cmd::GroupBlockWrite(data),
         "00 | 28 | 1E 00 00 24 | " + Counting(36) + " | B8"},
        {"SetupWordWrite(0x3D02)", cmd::SetupWordWrite(0x3D02), "00 | 04 | 1F 02 3D 00 | 5E"},
        {"LoaderAcknowledge()", cmd::LoaderAcknowledge(), "00 | 01 | FC | FC"},
        {"FirmwareChunk(258, 56 bytes)", cmd::FirmwareChunk(258, data),
         "00 | 3B | FD 01 02 | " + Counting(56) + " | 04"},
        {"FirmwareChecksum(0x5C)", cmd::FirmwareChecksum(0x5C), "00 | 02 | FE 5C | 5A"},
        {"FirmwareFinished()", cmd::FirmwareFinished(), "00 | 01 | FF | FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Hex(SentReport(c.payload)), GoldenReport(c.fields));
    }
}

TEST(Commands, PayloadLayouts) {
    const uint8_t name[20] = {'F', 'r', 'o', 'n', 't'};
    // Every data byte is 0xAB, so a data byte in head is told apart from the argument bytes.
    std::vector<uint8_t> bytes(56, 0xAB);
    struct Case {
        const char* what;
        Payload payload;
        Payload head;  // the first bytes
        std::size_t size;
    };
    // The addresses show both byte orders: 0x0137, 0x0150 and 258 go high byte first, while a file
    // chunk's 0x0102 goes low byte first.
    const Case cases[] = {
        {"device info", cmd::DeviceInfoRequest(), {0x01, 0x02}, 2},
        {"read current", cmd::ReadRequest(99, cmd::kReadCurrent), {0x0F, 99, 0xFF}, 3},
        {"channel write",
         cmd::ChannelImageWrite(0x0137, bytes.data(), 56),
         {0x11, 0x01, 0x37, 56, 0xAB},
         60},
        {"system write", cmd::SystemImageWrite(0x0150, bytes.data(), 5), {0x16, 0x01, 0x50, 5}, 9},
        {"preset name", cmd::PresetName(3, name), {0x12, 3, 'F', 'r'}, 22},
        {"channel name", cmd::ChannelName(15, name), {0x19, 15, 'F'}, 22},
        {"delete", cmd::DeletePresets(0x21), {0x1B, 0x21, 0}, 3},
        {"dump", cmd::DumpPresets(), {0x18, 6}, 2},
        {"file chunk", cmd::FileChunk(0x0102, bytes.data()), {0x1C, 0x02, 0x01, 0xAB}, 35},
        {"group write", cmd::GroupBlockWrite(bytes.data()), {0x1E, 0, 0, 36, 0xAB}, 40},
        {"firmware chunk", cmd::FirmwareChunk(258, bytes.data()), {0xFD, 0x01, 0x02, 0xAB}, 59},
        {"firmware sum", cmd::FirmwareChecksum(0x5C), {0xFE, 0x5C}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A wrong size ends the test before the head comparison reads that many bytes.
        ASSERT_EQ(c.payload.size(), c.size);
        EXPECT_EQ(Payload(c.payload.begin(), c.payload.begin() + c.head.size()), c.head);
    }
}

TEST(Commands, SetupWordIsSentLowByteFirst) {
    const uint32_t w = cmd::SetupWord(30, true, 2);
    // Both expectations fit ((first * 2 + flag) << 8) | last. (30 * 2 + 1) << 8 | 2 gives 0x3D02,
    // and (600 * 2 + 1) << 8 | 15 gives 0x04B10F; each word is sent as three bytes, low byte
    // first, after 0x1F.
    EXPECT_EQ(w, 0x3D02u);
    EXPECT_EQ(cmd::SetupWordWrite(w), (Payload{0x1F, 0x02, 0x3D, 0x00}));
    EXPECT_EQ(cmd::SetupWordWrite(cmd::SetupWord(600, true, 15)),
              (Payload{0x1F, 0x0F, 0xB1, 0x04}));
}

TEST(Commands, SourceCodesFromListPositions) {
    // Positions: high, AUX, Bluetooth, optical, low, coaxial.
    EXPECT_EQ(cmd::SourceCodeForListPosition(0, 2), 1);
    EXPECT_EQ(cmd::SourceCodeForListPosition(1, 2), 2);
    EXPECT_EQ(cmd::SourceCodeForListPosition(2, 2), 3);
    EXPECT_EQ(cmd::SourceCodeForListPosition(3, 2), 5);
    EXPECT_EQ(cmd::SourceCodeForListPosition(4, 2), 7);
    EXPECT_EQ(cmd::SourceCodeForListPosition(5, 2), 8);
    EXPECT_EQ(cmd::SourceCodeForListPosition(3, 10), 5);
}
