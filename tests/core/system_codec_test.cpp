/*
 * Checks the codecs between the model and the system and group images: encoding writes fields into
 * the working bytes, and decoding reads them back. The model index and firmware date decide which
 * fields an image carries. Fields that an older image lacks are cleared in the model and in both
 * byte copies. The group block is read and written only while it is marked valid.
 */
#include <gtest/gtest.h>

#include "core/image/codecs.h"
#include "core/model/dsp_params.h"
#include "test_support.h"

using namespace korvel;

TEST(SystemCodec, RoundTripsRoutingLevelsLinksAndBridges) {
    auto p = test::SyncedModel(10, 201007);
    for (int i = 0; i < kMaxOutputs; ++i) {
        // Each output gets a different routing word, and the link masks alternate between 0x8001
        // and 0x4000.
        p->routing[i] = 0xF0000u | static_cast<uint32_t>(i * 0x111);
        p->linkGroups[i] = static_cast<uint16_t>(0x8001 >> (i % 2));
        for (int s = 0; s < kInputSlots; ++s)
            p->inputLevels[i][s] = static_cast<uint8_t>((i + s) % 61);
    }
    p->curveMask = 0xBEEF;
    p->bridges = {true, false, true, false, false, false, false, true};
    p->highLevelMixEnabled = true;
    p->highLevelMixVolume = 33;
    const DspParams before = *p;
    EncodeSystemImage(*p);
    // The high bit of byte 48 is the mix switch and the low bits hold the volume.
    EXPECT_EQ(p->images.system.work[48], 0x80 | 33);
    // Bridges 1, 3 and 8 set bits 0, 2 and 7, giving 0x85.
    EXPECT_EQ(p->images.system.work[340], 0x85);
    // Slots 16..19 sit four per output from byte 341, so output index 2, slot 17 is at 341 + 8 +
    // 1.
    EXPECT_EQ(p->images.system.work[341 + 4 * 2 + 1], before.inputLevels[2][17]);
    DspParams d = *p;
    d.routing.fill(0);
    d.inputLevels = {};
    d.linkGroups.fill(0);
    DecodeSystemImage(d);
    EXPECT_EQ(d.routing, before.routing);
    EXPECT_EQ(d.inputLevels, before.inputLevels);
    EXPECT_EQ(d.linkGroups, before.linkGroups);
    EXPECT_EQ(d.curveMask, 0xBEEF);
    EXPECT_EQ(d.bridges, before.bridges);
    EXPECT_TRUE(d.highLevelMixEnabled);
    EXPECT_EQ(d.highLevelMixVolume, 33);
}

// Volume 61 is refused, so the old 12 stays, but the switch bit follows the cleared flag.
TEST(SystemCodec, MixVolumeOutOfRangeKeepsTheOldByteButFollowsTheSwitch) {
    auto p = test::SyncedModel(10, 201007);
    p->images.system.work[48] = 0x80 | 12;
    p->highLevelMixVolume = 61;
    p->highLevelMixEnabled = false;
    EncodeSystemImage(*p);
    EXPECT_EQ(p->images.system.work[48], 12);
}

TEST(SystemCodec, OldFirmwareClearsWhatTheImageDoesNotCarry) {
    // A 178-byte image: levels of outputs 1..8 only, no link masks, curve mask or bridges.
    auto p = test::SyncedModel(1, 190820);
    auto& sys = p->images.system;
    // Filling every byte from 300 with 0x5A makes any field read from there non-zero, so the zeros
    // below show that it was cleared.
    for (std::size_t i = 300; i < sys.capacity(); ++i)
        sys.Store(i, std::array<uint8_t, 1>{0x5A}.data(), 1);
    // Slots 0..15 sit sixteen per output from byte 50, so output index 7, slot 3 is at 50 + 112 +
    // 3.
    sys.Store(50 + 16 * 7 + 3, std::array<uint8_t, 1>{17}.data(), 1);
    DecodeSystemImage(*p);
    EXPECT_EQ(p->inputLevels[7][3], 17);
    EXPECT_EQ(p->linkGroups[0], 0);
    EXPECT_EQ(p->curveMask, 0);
    for (bool b : p->bridges)
        EXPECT_FALSE(b);
    for (int s = 16; s < 20; ++s)
        EXPECT_EQ(p->inputLevels[0][s], 0);
    EXPECT_EQ(sys.shadow[338], 0);  // cleared in both copies
    EXPECT_EQ(sys.shadow[345], 0);

    // New enough for links but not for inputs High 9..12.
    auto q = test::SyncedModel(2, 201006);
    q->images.system.Store(341, std::array<uint8_t, 1>{9}.data(), 1);
    // The link mask is read high byte first, so the bytes {0, 5} give 5.
    q->images.system.Store(306, std::array<uint8_t, 2>{0, 5}.data(), 2);
    DecodeSystemImage(*q);
    EXPECT_EQ(q->inputLevels[0][16], 0);
    EXPECT_EQ(q->linkGroups[0], 5);
}

TEST(GroupCodec, DecodesAndEncodesOnlyWhenValid) {
    DspParams p;
    ResetToDefaults(p);
    std::array<uint8_t, 36> g{};
    g[0] = 0x12;
    g[1] = 0x34;
    g[3] = 0x0F;
    // Delay groups take two bytes each from byte 4, high byte first: entry 3 has its high byte at
    // 10 and its low byte at 11.
    g[4 + 2 * 3 + 1] = 0x12;
    p.images.group.Store(0, g.data(), 36);
    DecodeGroupBlock(p);
    EXPECT_TRUE(p.images.groupBlockValid);
    EXPECT_EQ(p.groupReserved, 0x1234);
    EXPECT_EQ(p.subChannelMask, 0x0F);
    EXPECT_EQ(p.delayGroups[3], 0x12);
    p.delayGroups[3] = 0x0300;
    EncodeGroupBlock(p);
    EXPECT_EQ(p.images.group.work[10], 0x03);
    ResetGroupBlock(p);
    EXPECT_FALSE(p.images.groupBlockValid);
    EXPECT_EQ(p.delayGroups[3], 0);
    EncodeGroupBlock(p);
    // ResetGroupBlock cleared the valid flag, so byte 10 keeps the 0x03 from the earlier encode
    // even though the entry is now 0.
    EXPECT_EQ(p.images.group.work[10], 0x03);  // an invalid block is not encoded
}
