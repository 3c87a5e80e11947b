// The end of a read: nothing is written before both images of the same read are in whole, the
// group block and the names are asked for again when they are lost, and stray replies neither
// grow buffers nor push the progress past 1000.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console_fixture.h"
#include "core/model/device_model.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/protocol_codes.h"
#include "core/protocol/report_stream.h"
#include "core/sync/replayer.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

namespace {

// A parse failure is reported through EXPECT_TRUE, which does not stop the test. Whatever lines
// were parsed are still returned, so a broken recording shows up as a failure here and not as a
// crash.
std::vector<StreamLine> RecordedR12Read() {
    std::ifstream f(KORVEL_TEST_DATA_DIR "/connection_r12.stream");
    std::stringstream text;
    text << f.rdbuf();
    std::vector<StreamLine> lines;
    std::string error;
    EXPECT_TRUE(ParseReportStream(text.str(), lines, error)) << error;
    return lines;
}

// Byte 2 of a report holds the reply code and byte 3 the chunk index. So IsChannelChunk(r, 0)
// picks out only the first channel chunk and leaves system chunks and other replies alone.
bool IsChannelChunk(const HidReport& r, int k) {
    return r[2] == Code(Reply::ChannelChunk) && r[3] == k;
}

// Replays the processor's side of the recording, minus the replies skip() names, and returns
// what the console writes after it.
template <class Skip>
std::vector<HidReport> WritesAfterReplay(Skip skip) {
    // Only the '<' lines, the processor's replies, are fed, and skip() can drop some of them to
    // act out a lost reply. Of what the console then sends, only the three image and group-block
    // write commands are kept, so requests and polls do not count as writes.
    Replayer console;
    for (const StreamLine& line : RecordedR12Read()) {
        if (line.direction == '<' && !skip(line.report))
            console.Feed(line.report);
    }
    std::vector<HidReport> writes;
    for (const HidReport& r : console.SyncUntilQuiet()) {
        if (r[2] == Code(Command::ChannelImageWrite) || r[2] == Code(Command::SystemImageWrite) ||
            r[2] == Code(Command::GroupBlockWrite))
            writes.push_back(r);
    }
    return writes;
}

class ReadTail : public ConsoleFixture {
  protected:
    // Connect sets up a processor with firmware 201007. Both image buffers are then sized for that
    // firmware and zero-filled, so test::ImageChunk can cut them into whole chunks.
    void SetUp() override {
        Connect('0', '6', 'B', "201007");
        channel.assign(ChannelImageSize(0, 201007), 0);
        system.assign(SystemImageSize(0, 201007), 0);
    }
    // Every channel chunk is fed, then every system chunk. The final Sent() empties the record of
    // what the console sent, so later checks of Sent() see only what follows the images.
    void FeedImages() {
        for (int k = 0; k < ChunkCount(static_cast<int>(channel.size()), kChannelChunkBytes); ++k)
            Feed(test::ImageChunk(Reply::ChannelChunk, k, channel, kChannelChunkBytes));
        for (int k = 0; k < ChunkCount(static_cast<int>(system.size()), kSystemChunkBytes); ++k)
            Feed(test::ImageChunk(Reply::SystemChunk, k, system, kSystemChunkBytes));
        Sent();
    }
    // Each call is one tick of timer 5. Going by the later test, ten ticks are one second.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            core->sync.Timer5Tick();
    }
    std::vector<uint8_t> channel, system;
};

}  // namespace

TEST(RecordedRead, WholeReadWritesNothingBack) {
    EXPECT_TRUE(WritesAfterReplay([](const HidReport&) { return false; }).empty());
}

// The skipped reply is the one the test treats as the final channel chunk of the recording. Every
// system chunk still arrives, so this case shows that one whole image alone is not enough for
// anything to be written back.
TEST(RecordedRead, LostLastChannelChunkWritesNothing) {
    // The system image still completes; the channel image was never decoded and must not be
    // written over the processor's.
    const int last = 98;
    EXPECT_TRUE(
        WritesAfterReplay([&](const HidReport& r) { return IsChannelChunk(r, last); }).empty());
}

// Losing chunk 0 instead of the last one checks that the start of the image is guarded as well as
// its end, and that a gap anywhere in the image blocks the write.
TEST(RecordedRead, LostFirstChannelChunkWritesNothing) {
    EXPECT_TRUE(WritesAfterReplay([](const HidReport& r) { return IsChannelChunk(r, 0); }).empty());
}

// The channel loop stops one short of the chunk count, so the last channel chunk is lost. After
// the whole system image arrives, neither decoded bit may be set and timer 4 must stay off. The
// console must send a single Read command again with the chunk count for firmware 201007 and
// kReadCurrent.
TEST_F(ReadTail, SystemImageBeforeAWholeChannelImageIsAskedAgain) {
    for (int k = 0; k + 1 < ChunkCount(static_cast<int>(channel.size()), kChannelChunkBytes); ++k)
        Feed(test::ImageChunk(Reply::ChannelChunk, k, channel,
                              kChannelChunkBytes));  // the last chunk is lost
    for (int k = 0; k < ChunkCount(static_cast<int>(system.size()), kSystemChunkBytes); ++k)
        Feed(test::ImageChunk(Reply::SystemChunk, k, system, kSystemChunkBytes));
    EXPECT_FALSE(state().timer4Running);
    EXPECT_EQ(state().completionBits & (kChannelDecoded | kSystemDecoded), 0);
    const auto chunks = static_cast<uint8_t>(ReadChunkCount(0, 201007));
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::Read), chunks, kReadCurrent}}))
        << "the read is asked again";
}

TEST_F(ReadTail, LostGroupBlockAndNamesAreAskedAgainThenTheReadFails) {
    FeedImages();
    EXPECT_TRUE(state().timer4Running) << "both images are in: the writes run";
    EXPECT_TRUE(state().timer5Running) << "the group block and the names are still missing";
    // Nine ticks send nothing. The tenth tick sends both requests, the group block first and then
    // the names. Twenty more ticks bring two more pairs, four reports. Eleven ticks after that, 41
    // in all, the read gives up: the failure countdown is at its start value, timer 5 stops, and
    // the read is not done.
    Ticks(9);
    EXPECT_TRUE(Sent().empty());
    Ticks(1);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::GroupBlockRequest)},
                                            {Code(Command::NamesRequest)}}));
    Ticks(20);
    EXPECT_EQ(Sent().size(), 4u) << "at 2 s and 3 s";
    Ticks(11);
    EXPECT_EQ(state().failureCountdown, kFailureCountdownStart);
    EXPECT_FALSE(state().timer5Running);
    EXPECT_FALSE(WholeReadDone(state()));
}

TEST_F(ReadTail, TheReadEndsWhenTheLastMissingNameArrives) {
    FeedImages();
    Payload group{Code(Reply::GroupBlock), 0};
    group.resize(38, 0);
    Feed(group);
    Payload name{Code(Reply::ChannelName), 0};
    name.resize(22, 0);
    // All six channel names are fed, but preset name index 2 is held back, so only the names are
    // still missing. The group block has arrived, so the retry after ten ticks sends only
    // NamesRequest.
    for (uint8_t k = 0; k < 6; ++k) {
        name[1] = k;
        Feed(name);
    }
    Payload preset{Code(Reply::PresetName), 0};
    preset.resize(22, 0);
    for (uint8_t p = 0; p < 7; ++p) {
        preset[1] = p;
        if (p != 2)
            Feed(preset);
    }
    EXPECT_TRUE(state().timer5Running) << "preset name 3 is missing";
    Ticks(10);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::NamesRequest)}}))
        << "only the names are asked again";
    preset[1] = 2;
    Feed(preset);
    EXPECT_TRUE(WholeReadDone(state()));
    EXPECT_FALSE(state().timer5Running);
}

TEST_F(ReadTail, StrayRepliesNeitherGrowTheDumpNorPassAThousand) {
    // Chunk 5 of a dump arrives a hundred times with no chunk 0 before it, and none of it is kept.
    // Chunk 0 then starts the text. Chunk 2 is not appended after it because chunk 1 is missing,
    // so dumpCounter stays at 1.
    Payload dump{Code(Reply::DumpChunk), 5, 0};  // chunk 5 of a dump nobody started
    dump.resize(35, 1);
    for (int i = 0; i < 100; ++i)
        Feed(dump);
    EXPECT_TRUE(state().dumpText.empty());
    dump[1] = 0;
    Feed(dump);
    const auto oneChunk = state().dumpText.size();
    dump[1] = 2;  // chunk 1 was lost: nothing after it is appended
    Feed(dump);
    EXPECT_EQ(state().dumpText.size(), oneChunk);
    EXPECT_EQ(state().dumpCounter, 1);

    // A group block reply with index 3 must not mark the block valid. Channel chunk 200 lies far
    // past the image, and it must not push progress above 1000.
    Payload group{Code(Reply::GroupBlock), 3};
    group.resize(38, 0);
    Feed(group);
    Feed(test::ImageChunk(Reply::ChannelChunk, 0, channel, kChannelChunkBytes));
    Payload far{Code(Reply::ChannelChunk), 200};
    far.resize(34, 0);
    Feed(far);
    EXPECT_LE(state().progress, 1000);
    EXPECT_FALSE(params().images.groupBlockValid) << "only chunk 0 is the group block";
}
