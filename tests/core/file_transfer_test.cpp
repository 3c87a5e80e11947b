/*
 * Tests that drive the console through its fixture to check the dumping and loading of device
 * files in chunks and the firmware boot-loader handshake, plus direct checks of the functions that
 * build the chunks. Each fed reply is a command code followed by a two-byte chunk number. Dump and
 * load numbers come low byte first, while firmware numbers come high byte first. Sent() returns
 * what the console queued since it was last called. A firmware chunk holds 56 data bytes after a
 * three-byte header, the image's final byte is its checksum, and progress is counted in
 * thousandths.
 */
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/file_transfer.h"
#include "core/protocol/protocol_codes.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

TEST_F(ConsoleFixture, DumpChunksBuildTheFileText) {
    Feed(test::DeviceInfo('0', 'G', 'B', "200101"));
    // The reply is the code, then chunk number 0 as two bytes with the low byte first, then 32
    // data bytes: 0, 8, 16 up to 248.
    Payload chunk{Code(Reply::DumpChunk), 0, 0};
    for (int i = 0; i < 32; ++i)
        chunk.push_back(static_cast<uint8_t>(i * 8));
    Feed(chunk);
    EXPECT_EQ(state().dumpCounter, 1);
    // Setting the low byte makes this chunk 1, which is appended to the text rather than replacing
    // it.
    chunk[1] = 1;
    Feed(chunk);
    EXPECT_EQ(state().dumpCounter, 2);
    const std::string& text = state().dumpText;
    // rfind at position 0 tests for a prefix: two header lines, then one line per data byte, each
    // ending in CR LF.
    EXPECT_EQ(text.rfind("2\r\n21698\r\n0\r\n8\r\n16\r\n", 0), 0u);
    // Two header lines plus 32 lines from each of the two chunks.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 64);
    chunk[1] = 0;
    Feed(chunk);
    EXPECT_EQ(std::count(state().dumpText.begin(), state().dumpText.end(), '\n'), 2 + 32)
        << "chunk 0 restarts the text";
    EXPECT_EQ(DeviceFileFormat(191013), 16706);
    EXPECT_EQ(DeviceFileFormat(201007), 22594);
}

TEST_F(ConsoleFixture, LoadSendsTheChunkTheProcessorAsksFor) {
    // The file as values: two header lines, then 64 data values.
    std::vector<int> lines = {2, 22594};
    for (int i = 0; i < 64; ++i)
        lines.push_back(i);
    state().loadValues = lines;
    state().loadFileName = "all.ini";
    // The console answers with the chunk after the number given, so 0 brings chunk 1 and sets
    // loadCounter to 1.
    Feed({Code(Reply::LoadRequest), 0, 0});  // asks for chunk 1
    EXPECT_EQ(state().loadCounter, 1);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Only the first four bytes are compared: the command, chunk number 1 with the low byte first,
    // and the block size.
    EXPECT_EQ(Payload(sent[0].begin(), sent[0].begin() + 4),
              (Payload{Code(Command::FileChunk), 1, 0, kDeviceBlockBytes}));
    Feed({Code(Reply::LoadRequest), 1, 0});  // chunk 2 is beyond the file: the load is abandoned
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(state().loadFileName.empty());
    // Read low byte first, 0x02C1 is 705, so the counter becomes 706. Nothing is sent, and the
    // load was already dropped above.
    Feed({Code(Reply::LoadRequest), 0xC1, 0x02});  // 705 + 1: beyond every file
    EXPECT_EQ(state().loadCounter, 706);
    EXPECT_TRUE(Sent().empty());
}

// DeviceFileBlockCommand gives no command when a data value past the two header lines is 256 or
// -1.
TEST(FileTransfer, WholeDeviceChunkRejectsValuesThatAreNotBytes) {
    std::vector<int> lines(2 + 32, 7);
    EXPECT_TRUE(DeviceFileBlockCommand(lines, 0).has_value());
    lines[5] = 256;
    EXPECT_FALSE(DeviceFileBlockCommand(lines, 0).has_value());
    lines[5] = -1;
    EXPECT_FALSE(DeviceFileBlockCommand(lines, 0).has_value());
}

// The loader's announcement switches the transmitter to boot-loader mode and is acknowledged
// because an image is loaded. Each request then gets the chunk it names, one past the last gets
// the checksum byte, and 0xFFFF ends the update.
TEST_F(ConsoleFixture, FirmwareHandshake) {
    // 120 data bytes and a checksum byte: chunks 0, 1 full, chunk 2 carries 8 bytes and 0xFF.
    std::vector<uint8_t> image(121);
    for (int i = 0; i < 120; ++i)
        image[i] = static_cast<uint8_t>(i);
    image[120] = 0x5C;
    state().firmwareImage = image;
    state().firmwareFileName = "system_G.img";
    Feed({Code(Reply::LoaderReady)});
    EXPECT_TRUE(core->tx.bootLoader);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::LoaderAcknowledge)}}));

    Feed({Code(Reply::FirmwareRequest), 0x00,
          0x00});  // the loader asks for the chunks in order, from 0
    EXPECT_EQ(Sent().size(), 1u);
    Feed({Code(Reply::FirmwareRequest), 0x00, 0x01});
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Chunk number 1 is sent high byte first, followed by the first data byte of chunk 1, which is
    // image[56] with value 56.
    EXPECT_EQ(sent[0][1], 0);
    EXPECT_EQ(sent[0][2], 1);
    EXPECT_EQ(sent[0][3], 56);
    EXPECT_FALSE(state().lastChunkSent);
    // Progress is the chunk index times 1000 divided by the chunk count: 1 * 1000 / 3 is 333.
    EXPECT_EQ(state().progress, 1 * 1000 / 3);

    Feed({Code(Reply::FirmwareRequest), 0x00, 0x02});
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Chunk 2 holds bytes 112 to 119, so data offset 7 holds 119 and offset 8 holds the first fill
    // byte.
    EXPECT_EQ(sent[0][3 + 7], 119);
    EXPECT_EQ(sent[0][3 + 8], 0xFF) << "the checksum byte is never sent as data";
    EXPECT_TRUE(state().lastChunkSent);

    // One past the last chunk, the loader is sent the image's final byte as the checksum.
    Feed({Code(Reply::FirmwareRequest), 0x00, 0x03});
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::FirmwareChecksum), 0x5C}}));
    // 0xFFFF is the loader's finish: the transmitter leaves boot-loader mode, and the image and
    // its name are cleared.
    Feed({Code(Reply::FirmwareRequest), 0xFF, 0xFF});
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::FirmwareFinished)}}));
    EXPECT_FALSE(core->tx.bootLoader);
    EXPECT_EQ(state().progress, 1000);
    EXPECT_TRUE(state().firmwareImage.empty());
    EXPECT_TRUE(state().firmwareFileName.empty());
}

// The chunk count is the number of data bytes (the image size minus the checksum byte) divided by
// 56 and rounded up. FirmwareChunkFor also reports, through its out-parameters, whether the chunk
// is the last one and what the checksum byte is.
TEST(FileTransfer, FirmwareChunkCountsAndTheLastChunk) {
    bool last = false;
    uint8_t sum = 0;
    std::vector<uint8_t> image(57, 0x22);  // 56 data bytes and the checksum: one chunk
    image[56] = 0x9A;
    EXPECT_EQ(FirmwareChunkCount(image), 1);
    auto chunk = FirmwareChunkFor(image, 0, last, sum);
    ASSERT_TRUE(chunk);
    EXPECT_TRUE(last);
    EXPECT_EQ(sum, 0x9A);
    EXPECT_EQ((*chunk)[3 + 55], 0x22);
    last = false;
    // Index 1 of a one-chunk image yields no chunk.
    EXPECT_FALSE(FirmwareChunkFor(image, 1, last, sum)) << "nothing past the last chunk";

    // 57 data bytes need two chunks; the second holds the 57th byte at offset 3, with 0xFF after
    // it.
    image.assign(58, 0x33);  // 57 data bytes: the second chunk carries one byte and 0xFF fill
    EXPECT_EQ(FirmwareChunkCount(image), 2);
    chunk = FirmwareChunkFor(image, 1, last, sum);
    ASSERT_TRUE(chunk);
    EXPECT_TRUE(last);
    EXPECT_EQ((*chunk)[3], 0x33);
    EXPECT_EQ((*chunk)[4], 0xFF);
}

TEST(FileTransfer, FirmwareChunkNumberIsBigEndian) {
    // 16800 data bytes make 300 chunks, so chunk 258 (0x0102) exists and is not the last.
    std::vector<uint8_t> image(56 * 300 + 1, 0x11);
    bool last = false;
    uint8_t sum = 0;
    const auto chunk = FirmwareChunkFor(image, 0x0102, last, sum);
    ASSERT_TRUE(chunk);
    EXPECT_EQ((*chunk)[1], 0x01);
    EXPECT_EQ((*chunk)[2], 0x02);
    EXPECT_FALSE(last);
}
