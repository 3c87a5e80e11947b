// A whole-device transfer followed by its timer: the dispatcher's counters move, the progress
// runs to the processor's block total (or the file's, when it is smaller), a save gives its file
// only when every block is in, and a transfer with no block for three seconds is cancelled.

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/preset/device_file.h"
#include "core/preset/device_transfer.h"
#include "core/protocol/protocol_codes.h"
#include "preset_test_support.h"

using namespace korvel;
using korvel::test::ConsoleFixture;
using korvel::test::FileLinesOf;
using korvel::test::FileOfLines;

namespace {

// A dump chunk carries its block number low byte first, then 32 values n+i cut to a byte. Block
// 677's last value is therefore (677+31) mod 256.
Payload DumpChunk(int n) {
    Payload p{Code(Reply::DumpChunk), static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8)};
    for (int i = 0; i < 32; ++i)
        p.push_back(static_cast<uint8_t>(n + i));
    return p;
}

// This Connect only feeds the device info and empties the ring. Unlike the fixture's Connect it
// does not start the read, so the ring later holds only transfer traffic.
class TransferTest : public ConsoleFixture {
  protected:
    void Connect(const char* date) {
        Feed(test::DeviceInfo('0', 'G', 'B', date));
        Sent();
    }
    DeviceTransfer transfer;
    // A millisecond clock that each Poll call moves forward by hand.
    int64_t now = 1000;
};

}  // namespace

TEST_F(TransferTest, ASaveRunsToTheProcessorsTotalAndOnlyThenGivesItsFile) {
    Connect("191014");  // 678 blocks
    EXPECT_EQ(transfer.StartSave(state(), "/tmp/All Sound.ini", now),
              (Payload{Code(Command::DumpPresets), kDumpNumberedPresets}));
    // All blocks but the last: progress shows 677 and no file is given yet.
    for (int n = 0; n < 677; ++n)
        Feed(DumpChunk(n));
    TransferUpdate u = transfer.Poll(state(), params().firmwareDate, now += 50);
    EXPECT_EQ(u.event, TransferUpdate::Event::Progress);
    EXPECT_EQ(u.blocks, 677);
    EXPECT_TRUE(transfer.TakeSavedFile().path.empty()) << "no file before the last block";
    // The last block and one the processor sends beyond its total before the next tick.
    Feed(DumpChunk(677));
    // Block 678 lies past the 678-block total, so the completed count stays at 678 and does not go
    // to 679.
    Feed(DumpChunk(678));
    u = transfer.Poll(state(), params().firmwareDate, now += 50);
    EXPECT_EQ(u.event, TransferUpdate::Event::Completed);
    EXPECT_EQ(u.blocks, 678);
    EXPECT_FALSE(transfer.running());
    const DeviceTransfer::SavedFile file = transfer.TakeSavedFile();
    EXPECT_EQ(file.path, "/tmp/All Sound.ini");
    const auto lines = FileLinesOf(file.bytes);
    // 678 blocks of 32 values plus the two header lines: 2 + 21696 = 21698 lines.
    ASSERT_EQ(lines.size(), 21698u);
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[1], "21698");
    EXPECT_EQ(lines[2 + 32 * 677 + 31], std::to_string((677 + 31) % 256));
    // Completion leaves the dump text and its counter empty, ready for another dump.
    EXPECT_TRUE(state().dumpText.empty()) << "the text buffer is cleared";
    EXPECT_EQ(state().dumpCounter, 0);
    EXPECT_TRUE(CheckDeviceFileToLoad("a.ini", file.bytes, 191014).ok()) << "the file loads back";
}

TEST_F(TransferTest, ASaveOnTheNewestFirmwareWrites22592ByteLines) {
    Connect("201007");
    transfer.StartSave(state(), "all.ini", now);
    // 706 blocks of 32 give 22592 value lines, or 22594 lines with the header.
    for (int n = 0; n < 706; ++n)
        Feed(DumpChunk(n));
    ASSERT_EQ(transfer.Poll(state(), params().firmwareDate, now += 50).event,
              TransferUpdate::Event::Completed);
    const auto lines = FileLinesOf(transfer.TakeSavedFile().bytes);
    ASSERT_EQ(lines.size(), 22594u);
    EXPECT_EQ(lines[1], "22594");
}

TEST_F(TransferTest, ALoadOfASmallerFileEndsAtTheFilesLastBlock) {
    Connect("191014");
    auto lines = std::vector<std::string>{"2", "16706"};
    for (int i = 0; i < 522 * 32; ++i)
        lines.push_back(std::to_string(i % 256));
    const DeviceFileCheck file = CheckDeviceFileToLoad("a.ini", FileOfLines(lines), 191014);
    ASSERT_TRUE(file.ok());
    // StartLoad returns the first block's payload to send right away. BlockTotal then follows the
    // file's 522 blocks instead of the processor's 678.
    const Payload first = transfer.StartLoad(state(), file, "a.ini", now);
    EXPECT_EQ(Payload(first.begin(), first.begin() + 5),
              (Payload{Code(Command::FileChunk), 0, 0, 0, 1}));
    EXPECT_EQ(transfer.BlockTotal(params().firmwareDate), 522);
    std::size_t sent = 0;
    // Requests for blocks 0 to 520 are each answered with exactly one queued payload, 521 in all.
    for (int n = 0; n < 521; ++n) {
        Feed({Code(Reply::LoadRequest), static_cast<uint8_t>(n & 0xFF),
              static_cast<uint8_t>(n >> 8)});
        sent += Sent().size();
    }
    EXPECT_EQ(sent, 521u) << "each request is answered with the next block";
    EXPECT_EQ(transfer.Poll(state(), params().firmwareDate, now += 50).blocks, 521);
    // The request bytes are 9 + 2*256 = 521, block number low byte first.
    Feed({Code(Reply::LoadRequest), 9, 2});  // block 521 taken
    const TransferUpdate u = transfer.Poll(state(), params().firmwareDate, now += 50);
    EXPECT_EQ(u.event, TransferUpdate::Event::Completed);
    EXPECT_EQ(u.blocks, 522);
    EXPECT_TRUE(state().loadFileName.empty());
    EXPECT_EQ(transfer.BlockTotal(params().firmwareDate), 678) << "back to the default";
}

TEST_F(TransferTest, ThreeSecondsWithoutABlockCancelTheTransfer) {
    Connect("201007");
    transfer.StartSave(state(), "all.ini", now);
    Feed(DumpChunk(0));
    EXPECT_EQ(transfer.Poll(state(), params().firmwareDate, now += 50).blocks, 1);
    // Until kTransferStallMs - 1 ms after the last block nothing happens; one more millisecond
    // reaches the limit and the transfer stops.
    EXPECT_EQ(transfer.Poll(state(), params().firmwareDate, now += kTransferStallMs - 1).event,
              TransferUpdate::Event::None);
    EXPECT_EQ(transfer.Poll(state(), params().firmwareDate, now += 1).event,
              TransferUpdate::Event::Stalled);
    EXPECT_FALSE(transfer.running());
    EXPECT_TRUE(transfer.TakeSavedFile().path.empty()) << "a save that stopped gives no file";
    EXPECT_TRUE(state().dumpText.empty());
    // Late blocks of the stopped dump are not taken into a text.
    Feed(DumpChunk(1));
    EXPECT_TRUE(state().dumpText.empty());

    // A load stops sending once cancelled.
    auto lines = std::vector<std::string>{"2", "22594"};
    // The header lines followed by 22592 values of 1 pass the check for 201007.
    lines.resize(22594, "1");
    transfer.StartLoad(state(), CheckDeviceFileToLoad("a.ini", FileOfLines(lines), 201007), "a.ini",
                       now);
    // Cancel right after StartLoad: a later request gets no reply, and the load values are
    // dropped.
    transfer.Cancel(state());
    Feed({Code(Reply::LoadRequest), 0, 0});
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(state().loadValues.empty());
}
