// The console's side of a firmware update: which image file a model takes, the image's sum,
// and the chunks it sends as the boot loader asks for them.

#include <gtest/gtest.h>

#include <numeric>

#include "console_fixture.h"
#include "core/firmware/firmware_image.h"
#include "core/firmware/firmware_transfer.h"
#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

namespace {

// An image file: data, then their 8-bit sum.
std::vector<uint8_t> ImageOf(std::vector<uint8_t> data) {
    // accumulate starts from 0u, so the sum runs in unsigned int, and the cast keeps it modulo
    // 256. For example, {0x80, 0x80} sums to 0x100 and gets 0x00 appended.
    data.push_back(static_cast<uint8_t>(std::accumulate(data.begin(), data.end(), 0u)));
    return data;
}

// Bytes run 1, 8, 15 and so on, wrapping at 256, so neighbouring positions differ and a misplaced
// chunk shows up in the compared bytes.
std::vector<uint8_t> Counting(std::size_t n) {
    std::vector<uint8_t> data(n);
    for (std::size_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 1);
    return data;
}

// One row of the name table: the file name, the model number the processor reports, whether it is
// the plus variant, whether the boot-loader prompt's any-model rule applies, and the expected
// answer.
struct NameCase {
    const char* file;
    int model;
    bool plus;
    bool anyModel;
    bool accepted;
};

}  // namespace

// The check is exact on case and extension and ties each model and plus flag to one file. With
// anyModel it accepts any name in the table, but it still refuses an unknown name and an empty
// one.
TEST(FirmwareImageName, EachModelTakesItsOwnFileNamedExactly) {
    const NameCase cases[] = {
        {"system_RA1.img", 0, false, false, true},
        {"System_RA1.img", 0, false, false, false},  // case matters
        {"system_RA1.IMG", 0, false, false, false},
        {"system_RB1.img", 1, false, false, true},
        {"system_RB1.img", 1, true, false, false},  // the plus model has its own image
        {"system_RA2.img", 1, true, false, true},
        {"system_RA2.img", 1, false, false, false},
        {"system_RA5.img", 2, false, false, true},
        {"system_RA4.img", 3, false, false, true},
        {"system_RA4_6.img", 4, false, false, true},
        {"system_RA7.img", 10, false, false, true},
        {"system_RA3.img", 12, false, false, true},
        {"system_RA6_A.img", 13, false, false, true},
        {"system_RA7.img", 2, false, false, false},
        {"system_RA5_A.img", 2, false, false, false},  // no processor reports model 8
        {"system_RA5_A.img", 8, false, false, true},
        // Under the boot-loader prompt every image of the table goes, whatever the model.
        {"system_RA5_A.img", 0, false, true, true},
        {"system_RB1.img", 13, true, true, true},
        {"system_RA9.img", 10, false, true, false},
        {"", 0, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirmwareNameAccepted(c.file, c.model, c.plus, c.anyModel), c.accepted)
            << c.file << " on model " << c.model << (c.plus ? " plus" : "")
            << (c.anyModel ? " (any model)" : "");
    }
    // Model 1 plus takes RA2; model 5 has no image, so its name is empty.
    EXPECT_EQ(FirmwareImageNameFor(1, true), "system_RA2.img");
    EXPECT_EQ(FirmwareImageNameFor(5, false), "");
}

// FirmwareChecksumOk requires at least one data byte and a last byte equal to the 8-bit sum of the
// bytes before it.
TEST(FirmwareImageSum, TheLastByteIsTheSumOfTheOthers) {
    EXPECT_TRUE(FirmwareChecksumOk(ImageOf(Counting(300))));
    // 0x80 + 0x80 is 0x100, which is 0 modulo 256.
    EXPECT_TRUE(FirmwareChecksumOk(std::vector<uint8_t>{0x80, 0x80, 0x00})) << "modulo 256";
    EXPECT_TRUE(FirmwareChecksumOk(std::vector<uint8_t>{0x42, 0x42})) << "one data byte";
    auto bad = ImageOf(Counting(300));
    // Flipping the low bit of the sum byte breaks the match.
    bad.back() ^= 1;
    EXPECT_FALSE(FirmwareChecksumOk(bad));
    EXPECT_FALSE(FirmwareChecksumOk(std::vector<uint8_t>{0x00})) << "no data: refused";
    EXPECT_FALSE(FirmwareChecksumOk(std::vector<uint8_t>{}));

    const auto good = ImageOf(Counting(10));
    EXPECT_EQ(CheckFirmwareImage("system_RA7.img", good, 10, false, false), ImageVerdict::Accepted);
    EXPECT_EQ(CheckFirmwareImage("system_RA7.img", bad, 10, false, false),
              ImageVerdict::BadChecksum);
    EXPECT_EQ(CheckFirmwareImage("system_RA1.img", bad, 10, false, false), ImageVerdict::WrongName)
        << "the name is checked first";
    // A lone byte has no data before it, so even with a good name the verdict is BadChecksum.
    EXPECT_EQ(CheckFirmwareImage("system_RA7.img", std::vector<uint8_t>{7}, 10, false, false),
              ImageVerdict::BadChecksum);
}

// The size limit follows from the chunk numbering: 0xFFFF is the loader's finish, so the last
// chunk may be numbered at most 0xFFFE.
TEST(FirmwareImageSize, ChunkNumbersUpTo0xFFFEAreTheLimit) {
    // Zeros sum to zero: every size below has a good sum.
    std::vector<uint8_t> largest(kMaxFirmwareImageBytes, 0);
    EXPECT_EQ(CheckFirmwareImage("system_RA7.img", largest, 10, false, false),
              ImageVerdict::Accepted)
        << "0xFFFF chunks, the last one numbered 0xFFFE";
    // One byte over the limit is reported as WrongName, not as a verdict of its own.
    largest.push_back(0);
    EXPECT_EQ(CheckFirmwareImage("system_RA7.img", largest, 10, false, false),
              ImageVerdict::WrongName)
        << "one more chunk would be numbered 0xFFFF, the loader's finish";
}

// Fixture that plays the boot loader. Ask sends the chunk number high byte first, as the loader
// does, and returns what the console queued in answer.
class FirmwareTransfer : public ConsoleFixture {
  protected:
    // The boot loader asks for chunk k.
    std::vector<Payload> Ask(int k) {
        Feed({Code(Reply::FirmwareRequest), static_cast<uint8_t>(k >> 8),
              static_cast<uint8_t>(k & 0xFF)});
        return Sent();
    }
    void Load(std::vector<uint8_t> image) {
        // The image is stored under this name, and the flag set after it puts the transmitter in
        // boot-loader mode, as the transfer tests below need.
        LoadFirmwareImage(state(), "system_RA7.img", std::move(image));
        core->tx.bootLoader = true;
    }
};

// 56 data bytes fill chunk 0 exactly, so that chunk is already the last and the next request
// brings the checksum.
TEST_F(FirmwareTransfer, AnImageOf57BytesIsOneChunkThenTheSum) {
    const auto image = ImageOf(Counting(56));
    Load(image);
    auto sent = Ask(0);
    ASSERT_EQ(sent.size(), 1u);
    Payload expected{Code(Command::FirmwareChunk), 0, 0};
    // The chunk carries every byte except the last one, which is the checksum.
    expected.insert(expected.end(), image.begin(), image.end() - 1);
    EXPECT_EQ(sent[0], expected);
    EXPECT_TRUE(state().lastChunkSent);
    EXPECT_EQ(Ask(1), (std::vector<Payload>{{Code(Command::FirmwareChecksum), image.back()}}));
    // The finish sets firmwareDone, leaves boot-loader mode, sets progress to 1000 and drops the
    // image.
    EXPECT_EQ(Ask(0xFFFF), (std::vector<Payload>{{Code(Command::FirmwareFinished)}}))
        << "the loader took it";
    EXPECT_TRUE(state().firmwareDone);
    EXPECT_FALSE(core->tx.bootLoader);
    EXPECT_EQ(state().progress, 1000);
    EXPECT_TRUE(state().firmwareImage.empty());
}

// With 57 data bytes, chunk 0 takes 56, and chunk 1 takes the last byte and is padded with 0xFF.
TEST_F(FirmwareTransfer, AnImageOf58BytesEndsWithOneByteAndFill) {
    const auto image = ImageOf(Counting(57));
    Load(image);
    ASSERT_EQ(Ask(0).size(), 1u);
    EXPECT_FALSE(state().lastChunkSent);
    EXPECT_EQ(state().progress, 0);
    const auto sent = Ask(1);
    ASSERT_EQ(sent.size(), 1u);
    Payload expected{Code(Command::FirmwareChunk), 0, 1, image[56]};
    // 3 header bytes plus 56 data bytes make 59.
    expected.resize(59, 0xFF);
    EXPECT_EQ(sent[0], expected) << "one data byte, the checksum never sent as data";
    // Progress is 1 * 1000 / 2, which is 500; after chunk 0 it was 0.
    EXPECT_EQ(state().progress, 500);
    EXPECT_EQ(Ask(2), (std::vector<Payload>{{Code(Command::FirmwareChecksum), image.back()}}));
}

TEST_F(FirmwareTransfer, ChunkNumbersAreBigEndianAndTheChunkCarriesItsBytes) {
    // 16803 data bytes make 301 chunks, the last holding 3 bytes.
    const auto image = ImageOf(Counting(56 * 300 + 3));
    Load(image);
    // Requests must come in order from 0, so chunks 0 to 257 are asked for first.
    for (int k = 0; k < 0x0102; ++k)
        ASSERT_EQ(Ask(k).size(), 1u) << k;
    const auto sent = Ask(0x0102);
    ASSERT_EQ(sent.size(), 1u);
    Payload expected{Code(Command::FirmwareChunk), 0x01, 0x02};
    // Chunk 258 holds data bytes 258 * 56 up to 259 * 56.
    expected.insert(expected.end(), image.begin() + 258 * 56, image.begin() + 259 * 56);
    EXPECT_EQ(sent[0], expected);
    // 258 * 1000 / 301 truncates to 857.
    EXPECT_EQ(state().progress, 258 * 1000 / 301);
}

// A request for the chunk just sent is answered again, and chunk 0 is served again after later
// chunks.
TEST_F(FirmwareTransfer, ARepeatedRequestGetsTheSameChunkAgain) {
    Load(ImageOf(Counting(200)));
    Ask(0);
    const auto first = Ask(1);
    EXPECT_EQ(Ask(1), first);
    EXPECT_EQ(Ask(0).size(), 1u) << "a loader that starts over is served from the start";
    EXPECT_EQ(Ask(1), first);
}

// 200 data bytes make four chunks, numbered 0 to 3. A request further ahead or past the end gets
// no answer and leaves lastChunkSent as it was.
TEST_F(FirmwareTransfer, RequestsThatSkipAheadOrPassTheEndGetNothing) {
    Load(ImageOf(Counting(200)));  // four chunks
    EXPECT_TRUE(Ask(2).empty()) << "a transfer begins at chunk 0";
    Ask(0);
    EXPECT_TRUE(Ask(2).empty()) << "chunk 1 was never sent";
    Ask(1);
    Ask(2);
    EXPECT_FALSE(state().lastChunkSent);
    EXPECT_TRUE(Ask(9).empty()) << "past the end";
    EXPECT_FALSE(state().lastChunkSent);
    EXPECT_EQ(Ask(3).size(), 1u);
    EXPECT_TRUE(state().lastChunkSent);
}

TEST_F(FirmwareTransfer, WithoutAnImageNothingIsSent) {
    core->tx.bootLoader = true;
    // With no image nothing is sent, and firmwareAnswers stays at 0 as well.
    EXPECT_TRUE(Ask(0).empty());
    EXPECT_EQ(state().firmwareAnswers, 0);
}

// OfferFirmwareImage takes the full path, the bare file name, the image, how the update was
// entered, and the console's parameters, state and transmitter. What it sends depends on the entry
// and the verdict.
TEST_F(FirmwareTransfer, AcceptedImageStartsTheUpdateOrAnswersTheLoader) {
    Connect('0', 'G', 'B', "201007");
    state().timer4Running = true;
    const auto image = ImageOf(Counting(100));
    // RA1 is not this model's file, so nothing is sent and timer4 keeps running.
    EXPECT_EQ(OfferFirmwareImage("/x/system_RA1.img", "system_RA1.img", image,
                                 UpdateEntry::RunningProcessor, params(), state(), core->tx),
              ImageVerdict::WrongName);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(state().timer4Running);

    EXPECT_EQ(OfferFirmwareImage("/x/system_RA7.img", "system_RA7.img", image,
                                 UpdateEntry::RunningProcessor, params(), state(), core->tx),
              ImageVerdict::Accepted);
    // From a running processor, acceptance sends the start command, stops timer4 so that no
    // parameter write follows, marks a restart as expected, and keeps the full path.
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::StartFirmwareUpdate)}}));
    EXPECT_FALSE(state().timer4Running) << "no parameter write after the start command";
    EXPECT_TRUE(state().restartExpected);
    EXPECT_EQ(state().firmwareFileName, "/x/system_RA7.img");

    // A bad sum drops what was pending.
    auto bad = image;
    // Changing the sum byte makes the image fail, and the image accepted earlier is dropped
    // together with its name.
    bad.back() ^= 0x55;
    EXPECT_EQ(OfferFirmwareImage("/x/system_RA7.img", "system_RA7.img", bad,
                                 UpdateEntry::RunningProcessor, params(), state(), core->tx),
              ImageVerdict::BadChecksum);
    EXPECT_TRUE(state().firmwareImage.empty());
    EXPECT_TRUE(state().firmwareFileName.empty());

    // A boot loader found without an image takes any model's image, with [0xFC].
    EXPECT_EQ(OfferFirmwareImage("/x/system_RA5_A.img", "system_RA5_A.img", image,
                                 UpdateEntry::BootLoaderPrompt, params(), state(), core->tx),
              ImageVerdict::Accepted);
    // From the boot-loader prompt, the loader is answered at once and the transmitter switches to
    // boot-loader mode.
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::LoaderAcknowledge)}}));
    EXPECT_TRUE(core->tx.bootLoader);
}

// The announcement switches the transmitter to boot-loader mode, but only a loaded image brings
// the acknowledgement.
TEST_F(FirmwareTransfer, TheLoadersAnnouncementIsAnsweredOnlyWithAnImage) {
    Feed({Code(Reply::LoaderReady)});
    EXPECT_TRUE(core->tx.bootLoader);
    EXPECT_TRUE(Sent().empty()) << "nothing to send: the loader is left waiting for the prompt";
    Load(ImageOf(Counting(10)));
    Feed({Code(Reply::LoaderReady)});
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::LoaderAcknowledge)}}));
}

// In boot-loader mode the transmitter drops the device-info request. Finding the processor again
// clears firmwareAbandoned and lets the same request through.
TEST_F(FirmwareTransfer, AProcessorFoundNormalAfterAnAbandonedUpdateHearsEveryCommand) {
    core->tx.bootLoader = true;
    state().firmwareAbandoned = true;
    core->tx.SendPacket(cmd::DeviceInfoRequest());
    EXPECT_TRUE(Sent().empty()) << "the boot loader's filter";
    core->sync.OnProcessorFound();
    EXPECT_FALSE(state().firmwareAbandoned);
    core->tx.SendPacket(cmd::DeviceInfoRequest());
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::DeviceInfo), kDeviceInfoKind}}));
}
