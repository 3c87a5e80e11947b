#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/protocol_codes.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

namespace {

// A 12-output processor (2371-byte channel image, 75 chunks; 341-byte system image, 7 chunks)
// whose band 1 gains are all 0 dB.
class ReadMend : public ConsoleFixture {
  protected:
    void SetUp() override {
        Connect('0', '9', 'B', "201007");
        channel.assign(2371, 0);
        for (int out = 0; out < 6; ++out) {
            const int r = 19 + 194 * out;
            for (int b = 0; b < 31; ++b) {
                channel[r + 2 * b] = 0x03;  // 1000 Hz
                channel[r + 2 * b + 1] = 0xE8;
                channel[r + 62 + 2 * b + 1] = 150;
                channel[r + 124 + 2 * b] = 0x01;
                channel[r + 124 + 2 * b + 1] = 0xB0;
            }
        }
        system.assign(341, 0);
    }

    void FeedChannel(int skip = -1) {
        for (int k = 0; k < 75; ++k) {
            if (k != skip)
                Feed(test::ImageChunk(Reply::ChannelChunk, k, channel, kChannelChunkBytes));
        }
    }
    void FeedSystem(int skip = -1) {
        for (int k = 0; k < 7; ++k) {
            if (k != skip)
                Feed(test::ImageChunk(Reply::SystemChunk, k, system, kSystemChunkBytes));
        }
    }

    static constexpr uint8_t kReadChunks = 75;
    std::vector<uint8_t> channel, system;
};

}  // namespace

TEST_F(ReadMend, CompleteReadDecodes) {
    FeedChannel();
    EXPECT_TRUE(state().completionBits & kChannelDecoded);
    EXPECT_EQ(params().outputs[2].bands[4].gain, 150);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::GroupBlockRequest)},
                                            {Code(Command::NamesRequest)}}));
}

TEST_F(ReadMend, LostMiddleChunkIsAskedAgainNotDecoded) {
    FeedChannel(/*skip=*/7);  // chunk 7 holds output 2's gains
    EXPECT_EQ(state().completionBits & kChannelDecoded, 0) << "a read with a hole is not decoded";
    EXPECT_EQ(params().outputs[1].bands[0].gain, 150) << "the model keeps its values";
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::Read), kReadChunks, kReadCurrent}}));
    EXPECT_TRUE(state().timer5Running);
    EXPECT_EQ(state().failureCountdown, 0);

    FeedChannel();  // the processor sends the whole image again
    EXPECT_TRUE(state().completionBits & kChannelDecoded);
    EXPECT_EQ(params().outputs[1].bands[5].gain, 150);
    EXPECT_EQ(params().outputs[1].bands[5].freq, 1000);
}

TEST_F(ReadMend, CorruptedChunkCountsAsMissing) {
    for (int k = 0; k < 75; ++k) {
        HidReport r =
            test::Reply(test::ImageChunk(Reply::ChannelChunk, k, channel, kChannelChunkBytes));
        if (k == 40)
            r[10] ^= 0x55;  // payload changed, sum no longer matches
        core->dispatcher.Dispatch(r);
    }
    EXPECT_EQ(state().completionBits & kChannelDecoded, 0);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::Read), kReadChunks, kReadCurrent}}));
}

TEST_F(ReadMend, GivesUpAfterThreeRequestsLikeAStalledRead) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        FeedChannel(3);
        EXPECT_EQ(Sent().size(), 1u) << attempt;
    }
    FeedChannel(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(state().failureCountdown, kFailureCountdownStart);
    EXPECT_FALSE(state().timer5Running);
    EXPECT_EQ(state().progress, 0) << "a read given up shows no progress";
    EXPECT_EQ(state().completionBits & kChannelDecoded, 0);
}

TEST_F(ReadMend, SystemImageWithAHoleIsAskedAgain) {
    FeedChannel();
    Sent();
    FeedSystem(/*skip=*/2);
    EXPECT_EQ(state().completionBits & kSystemDecoded, 0);
    EXPECT_FALSE(state().timer4Running) << "no writes from a half-read system image";
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::Read), kReadChunks, kReadCurrent}}));
    FeedChannel();
    FeedSystem();
    EXPECT_TRUE(state().completionBits & kSystemDecoded);
    EXPECT_TRUE(state().timer4Running);
}

TEST_F(ReadMend, SystemImageOfAReadWithAChannelHoleIsNotTaken) {
    // The processor streams the system image right after the channel image; when the channel
    // image had a hole, that system image must not start the image writes, or the model's
    // undecoded channel values would be written over the processor's.
    FeedChannel(/*skip=*/5);
    Sent();
    FeedSystem();
    EXPECT_EQ(state().completionBits & kSystemDecoded, 0);
    EXPECT_FALSE(state().timer4Running);
    FeedChannel();
    FeedSystem();
    EXPECT_TRUE(state().timer4Running);
    EXPECT_EQ(state().completionBits & (kChannelDecoded | kSystemDecoded),
              kChannelDecoded | kSystemDecoded);
}

TEST_F(ReadMend, ANewReadStartsWithAFreshCount) {
    for (int attempt = 0; attempt < 3; ++attempt)
        FeedChannel(3);
    Sent();
    // Reconnection: a new read starts, and may again be asked three times.
    state().readState = kReadStateIdle;
    core->sync.StartReadIfReady();
    Sent();
    FeedChannel(3);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::Read), kReadChunks, kReadCurrent}}));
}
