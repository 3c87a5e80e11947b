/*
 * Passes framed replies through the fixture into the dispatcher and checks what each kind of reply
 * changes. Device info identifies the model only once, but updates source, preset and setup word
 * on every reply. Channel and system image chunks fill the shadow images, move progress and
 * completion bits, and lead to the next requests or to image sync. A report with a bad checksum is
 * dropped. Names are complete only when every index has arrived, the group block ends the read,
 * and the save and delete confirmations set their flags.
 */
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/protocol_codes.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

namespace {
// Byte i is (i*7 + seed) mod 256, so the bytes of one image differ and a misplaced byte shows in
// the comparison.
std::vector<uint8_t> Pattern(int size, int seed) {
    std::vector<uint8_t> v(size);
    for (int i = 0; i < size; ++i)
        v[i] = static_cast<uint8_t>((i * 7 + seed) & 0xFF);
    return v;
}
}  // namespace

TEST_F(ConsoleFixture, DeviceInfoIdentifiesOnceAndKeepsTheLatestValues) {
    Feed(test::DeviceInfo('0', 'G', 'B', "201007", 5, 9, 0x3D02));
    EXPECT_TRUE(state().infoReceived);
    EXPECT_EQ(params().modelIndex, 10);
    EXPECT_EQ(params().source, 5);
    EXPECT_EQ(params().presetIndex, 0) << "a preset index of 8 or more reads as 0";
    EXPECT_EQ(params().setupWord, 0x3D02u);
    Feed(test::DeviceInfo('0', '6', 'B', "190101", 2, 3));
    EXPECT_EQ(params().modelIndex, 10) << "a second reply does not identify again";
    EXPECT_EQ(params().source, 2);
    EXPECT_EQ(params().presetIndex, 3);

    // A reply whose byte 1 is not kDeviceInfoKind is ignored, so source keeps the 2 from the reply
    // before.
    Payload wrongSub = test::DeviceInfo('0', '6', 'B', "190101", 7);
    wrongSub[1] = kDeviceInfoKind + 1;
    Feed(wrongSub);
    EXPECT_EQ(params().source, 2);

    Payload shortInfo(20, 0);
    shortInfo[0] = Code(Reply::DeviceInfo);
    shortInfo[1] = kDeviceInfoKind;
    Feed(shortInfo);
    EXPECT_EQ(params().setupWord, 0u) << "no setup word in a 20-byte reply";
}

TEST_F(ConsoleFixture, ChannelImageChunksCompleteAfterTheLastAndDecode) {
    Connect('0', 'G', 'B', "201007");
    auto image = Pattern(3163, 3);
    image[18] = 12;  // master volume
    for (int k = 0; k < 99; ++k) {
        const Payload chunk = test::ImageChunk(Reply::ChannelChunk, k, image, kChannelChunkBytes);
        // 3163 - 27 = 3136 = 98 * 32, so the 99th chunk carries only 27 bytes.
        if (k == 98) {
            EXPECT_EQ(chunk.size(), 2u + 27);
        }
        Feed(chunk);
        if (k < 98) {
            EXPECT_EQ(state().completionBits & kChannelDecoded, 0) << k;
        }
        // Progress is in thousandths, (k+1)*1000/99 with integer division: 10 after the first
        // chunk and 1000 after the last.
        EXPECT_EQ(state().progress, (k + 1) * 1000 / 99);
        EXPECT_EQ(state().transferKind, kTransferChannel);
    }
    EXPECT_TRUE(state().completionBits & kChannelDecoded);
    EXPECT_EQ(params().masterVolume, 12);
    EXPECT_TRUE(state().timer5Running) << "the rest of the read is still watched";
    EXPECT_EQ(std::vector<uint8_t>(params().images.channel.shadow.begin(),
                                   params().images.channel.shadow.begin() + 3163),
              image);
    // Once the channel image is decoded, the console asks for the group block and then for the
    // names.
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::GroupBlockRequest)},
                                            {Code(Command::NamesRequest)}}));
}

TEST_F(ConsoleFixture, SystemImageOf341BytesStartsImageSync) {
    Connect('0', '6', 'B', "201007");
    const auto channel = Pattern(ChannelImageSize(0, 201007), 2);
    // ChunkCount rounds up, so the 2371-byte model-0 image takes 75 chunks.
    for (int k = 0; k < ChunkCount(static_cast<int>(channel.size()), kChannelChunkBytes); ++k)
        Feed(test::ImageChunk(Reply::ChannelChunk, k, channel, kChannelChunkBytes));
    EXPECT_FALSE(state().timer4Running) << "no writes before the system image is in";
    auto image = Pattern(341, 1);
    // 341 = 6*56 + 5, so the system image takes seven chunks, the last carrying 5 bytes.
    for (int k = 0; k < 7; ++k) {
        const Payload chunk = test::ImageChunk(Reply::SystemChunk, k, image, kSystemChunkBytes);
        if (k == 6) {
            EXPECT_EQ(chunk.size(), 2u + 5);
        }
        Feed(chunk);
    }
    EXPECT_TRUE(state().completionBits & kSystemDecoded);
    EXPECT_TRUE(state().timer4Running);
    EXPECT_EQ(state().transferKind, kTransferSystem);
    // Bridge 0 follows bit 0 of the last system byte.
    EXPECT_EQ(params().bridges[0], (image[340] & 1) != 0);
    EXPECT_EQ(params().images.system.shadow[336], image[336]);
}

TEST_F(ConsoleFixture, BadChecksumIsSkippedAndTheNextReportApplies) {
    HidReport bad = test::Reply(test::DeviceInfo('0', 'G', 'B', "201007"));
    // Changing one byte of the framed report makes Dispatch return false and leaves infoReceived
    // unset; the next good report still applies.
    bad[2 + 23] += 1;
    EXPECT_FALSE(core->dispatcher.Dispatch(bad));
    EXPECT_FALSE(state().infoReceived);
    Feed(test::DeviceInfo('0', 'G', 'B', "201007"));
    EXPECT_TRUE(state().infoReceived);
}

TEST_F(ConsoleFixture, NamesAreCompleteOnlyWhenEveryOneArrived) {
    for (auto [model, count] : {std::pair{'9', 9}, {'G', 16}}) {
        // Each model gets a new core, because a core identifies a device only once.
        core = std::make_unique<ConsoleCore>();
        core->tx.connected = true;
        Feed(test::DeviceInfo('0', model, 'B', "201007"));
        Payload name{Code(Reply::ChannelName), 0, 'D', 'o', 'o', 'r'};
        name.resize(22, 0);
        for (int k = count - 1; k >= 1; --k) {  // the last index first, output 1 lost so far
            name[1] = static_cast<uint8_t>(k);
            Feed(name);
        }
        // The last index is in, but with index 0 missing the names are not complete.
        EXPECT_EQ(state().completionBits & kNamesReceived, 0) << model;
        EXPECT_EQ(ChannelDisplayName(params(), count - 1), "Door");
        name[1] = 0;
        Feed(name);
        EXPECT_TRUE(state().completionBits & kNamesReceived) << model;
    }
    Payload outOfRange{Code(Reply::ChannelName), 16, 'X'};
    outOfRange.resize(22, 0);
    Feed(outOfRange);  // ignored, must not write past the table

    Payload preset{Code(Reply::PresetName), 6, 'C', 'l', 'u', 'b'};
    preset.resize(22, 0);
    Feed(preset);
    EXPECT_EQ(NameText(params().presetNames[6]), "Club");
    EXPECT_FALSE(state().presetNamesComplete) << "names 0..5 are still missing";
    // Preset names 0 to 6 together complete the set.
    for (uint8_t p = 0; p < 6; ++p) {
        preset[1] = p;
        Feed(preset);
    }
    EXPECT_TRUE(state().presetNamesComplete);
    preset[1] = 7;
    Feed(preset);  // ignored
}

TEST_F(ConsoleFixture, TheGroupBlockEndsTheReadAndGivesTheSubChannels) {
    Connect('0', 'G', 'B', "201007");
    // Byte 5 of the group block gives the sub-channel mask, and the block moves progress to 1000.
    Payload group{Code(Reply::GroupBlock), 0, 0, 0, 0, 0x0F};
    group.resize(38, 0);
    Feed(group);
    EXPECT_TRUE(params().images.groupBlockValid);
    EXPECT_EQ(params().subChannelMask, 0x0F);
    EXPECT_TRUE(state().completionBits & kGroupDecoded);
    EXPECT_EQ(state().progress, 1000);
}

TEST_F(ConsoleFixture, TheSaveAndDeleteConfirmationsAreNoted) {
    Connect('0', 'G', 'B', "201007");
    EXPECT_FALSE(state().saveDone);
    EXPECT_FALSE(state().deleteDone);
    Feed({Code(Reply::PresetStored)});
    EXPECT_TRUE(state().saveDone);
    EXPECT_FALSE(state().deleteDone);
    Feed({Code(Reply::PresetsDeleted)});
    EXPECT_TRUE(state().deleteDone);
}
