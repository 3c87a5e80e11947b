/*
 * Tests ImageSyncTick, which compares the model with the images last queued for the processor and
 * turns each difference into write payloads. A payload starts with a four-byte header: command
 * code, offset high byte, offset low byte, and length. The data bytes follow. Each tick sends at
 * most one chunk per image. A pending preset store waits until no writes are left. The
 * chunk-geometry helpers give the offsets and lengths that the writes use.
 */
#include <gtest/gtest.h>

#include "core/protocol/image_sync.h"
#include "core/protocol/protocol_codes.h"
#include "core/sync/link_state.h"
#include "test_support.h"

using namespace korvel;

// Channel chunk 0 is 55 bytes and every later chunk is 56 bytes, so chunk k starts at 55 +
// 56·(k−1). For 3163 bytes, chunk 56 starts at 55 + 56·55 = 3135 and keeps the last 28 bytes,
// making 57 chunks. System chunks are 56 bytes throughout: chunk 6 of 341 bytes starts at 336 and
// holds 5 bytes.
TEST(ImageSync, ChannelChunkBoundaries) {
    EXPECT_EQ(ChannelWriteChunkCount(3163), 57);
    EXPECT_EQ(ChannelWriteChunkCount(2371), 43);
    EXPECT_EQ(ChannelWriteChunkCount(1579), 29);
    auto same = [](ChunkRange a, ChunkRange b) {
        return a.offset == b.offset && a.length == b.length;
    };
    EXPECT_TRUE(same(ChannelWriteChunk(0, 3163), {0, 55}));
    EXPECT_TRUE(same(ChannelWriteChunk(1, 3163), {55, 56}));
    EXPECT_TRUE(same(ChannelWriteChunk(2, 3163), {111, 56}));
    EXPECT_TRUE(same(ChannelWriteChunk(56, 3163), {3135, 28}));
    EXPECT_TRUE(same(ChannelWriteChunk(42, 2371), {2351, 20}));
    EXPECT_TRUE(same(ChannelWriteChunk(28, 1579), {1567, 12}));
    EXPECT_EQ(SystemWriteChunkCount(341), 7);
    EXPECT_TRUE(same(SystemWriteChunk(6, 341), {336, 5}));
    EXPECT_TRUE(same(SystemWriteChunk(7, 405), {392, 13}));
}

TEST(ImageSync, NothingChangedSendsNothing) {
    auto p = test::SyncedModel(10, 201007);
    LinkState st;
    EXPECT_TRUE(ImageSyncTick(*p, st).empty());
}

TEST(ImageSync, MasterVolumeGoesOutInTheFirstShortChunk) {
    auto p = test::SyncedModel(10, 201007);
    LinkState st;
    p->masterVolume = 7;
    const auto sent = ImageSyncTick(*p, st);
    ASSERT_EQ(sent.size(), 1u);
    const Payload& w = sent[0];
    ASSERT_EQ(w.size(), 4u + 55);
    EXPECT_EQ(Payload(w.begin(), w.begin() + 4),
              (Payload{Code(Command::ChannelImageWrite), 0x00, 0x00, 55}));
    // Master volume is byte 18 of the channel image, so it sits 18 bytes past the header.
    EXPECT_EQ(w[4 + 18], 7);
    EXPECT_TRUE(ImageSyncTick(*p, st).empty()) << "the shadow was updated when queued";
}

TEST(ImageSync, Byte55StartsTheSecondChunk) {
    auto p = test::SyncedModel(10, 201007);
    LinkState st;
    // Byte 55 is band 18's frequency high byte of output 1 (record at 19, band word 18 at 55).
    p->outputs[0].bands[18].freq = 0x1234;
    const auto sent = ImageSyncTick(*p, st);
    ASSERT_EQ(sent.size(), 1u);
    // The header gives offset 0x0037 (55) and length 56, and the first data byte is the high byte
    // of 0x1234.
    EXPECT_EQ(Payload(sent[0].begin(), sent[0].begin() + 5),
              (Payload{Code(Command::ChannelImageWrite), 0x00, 0x37, 56, 0x12}));
}

TEST(ImageSync, OneChunkPerImagePerTickThenGroupAndThePresetStoreLast) {
    auto p = test::SyncedModel(0, 201007);  // 2371 / 341 bytes
    LinkState st;
    p->outputs[0].level = 10;     // channel chunk 0
    p->outputs[5].lpf.freq = 99;  // a later channel chunk
    p->bridges[0] = true;         // system byte 340
    p->delayGroups[1] = 0x0003;
    st.storePresetPending = true;
    st.storePresetSlot = 4;
    auto sent = ImageSyncTick(*p, st);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][0], 0x11);
    // The first payload is the write at offset 0, which carries output 1's level.
    EXPECT_EQ(sent[0][1] << 8 | sent[0][2], 0);
    EXPECT_EQ(Payload(sent[1].begin(), sent[1].begin() + 4),
              (Payload{Code(Command::SystemImageWrite), 0x01, 0x50, 5}));
    // Data byte 4 is image byte 336 + 4 = 340, the bridge flag.
    EXPECT_EQ(sent[1][4 + 4], 0x01);
    EXPECT_EQ(sent[2][0], 0x1E);
    sent = ImageSyncTick(*p, st);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x11);
    // The later channel chunk comes one tick later, because only one chunk per image goes out each
    // tick.
    EXPECT_GT(sent[0][1] << 8 | sent[0][2], 1000);
    // The store goes once nothing is left to write, so the processor stores the whole model.
    EXPECT_TRUE(st.storePresetPending);
    EXPECT_EQ(ImageSyncTick(*p, st),
              std::vector<Payload>{(Payload{Code(Command::StorePreset), 4})});
    // The store cleared its pending flag when it was queued, so nothing remains.
    EXPECT_TRUE(ImageSyncTick(*p, st).empty());
}

TEST(ImageSync, InvalidGroupBlockIsNotWritten) {
    auto p = test::SyncedModel(10, 201007);
    LinkState st;
    p->images.groupBlockValid = false;
    p->delayGroups[0] = 7;
    EXPECT_TRUE(ImageSyncTick(*p, st).empty());
}
