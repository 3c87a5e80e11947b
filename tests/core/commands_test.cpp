#include <gtest/gtest.h>

#include "core/protocol/commands.h"

using namespace korvel;

TEST(Commands, PayloadLayouts) {
    const uint8_t name[20] = {'F', 'r', 'o', 'n', 't'};
    std::vector<uint8_t> bytes(56, 0xAB);
    struct Case {
        const char* what;
        Payload payload;
        Payload head;  // the first bytes
        std::size_t size;
    };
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
        ASSERT_EQ(c.payload.size(), c.size);
        EXPECT_EQ(Payload(c.payload.begin(), c.payload.begin() + c.head.size()), c.head);
    }
}

TEST(Commands, SetupWordIsSentLowByteFirst) {
    const uint32_t w = cmd::SetupWord(30, true, 2);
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
