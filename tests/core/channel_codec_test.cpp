/*
 * Tests the channel image codec on synced models. The tests check that encoding and then decoding
 * restores every compared output field, and where level, delay, phase and the high-pass fields
 * land in the image bytes. They also check how out-of-range stored values are corrected while the
 * shadow keeps the processor's bytes, and which model and firmware pairs force outputs 13 to 16.
 */
#include <gtest/gtest.h>

#include "core/image/channel_layout.h"
#include "core/image/codecs.h"
#include "core/model/dsp_params.h"
#include "test_support.h"

using namespace korvel;
namespace cl = korvel::channel_layout;

TEST(ChannelCodec, EveryFieldOfEveryOutputRoundTrips) {
    auto p = test::SyncedModel(10, 201007);
    for (int i = 0; i < kMaxOutputs; ++i) {
        OutputChannel& o = p->outputs[i];
        // Each output gets distinct values; the gains wrap at 301 so they stay in 0..300, and the
        // high-pass slopes stay in 0..8.
        o.level = static_cast<uint16_t>(37 * i + 1);
        o.delay = static_cast<uint16_t>(850 - 13 * i);
        o.phase = i % 2;
        o.hpf = {static_cast<uint8_t>(i % 3), static_cast<uint16_t>(100 + i),
                 static_cast<uint8_t>(i % 9)};
        o.lpf = {static_cast<uint8_t>((i + 1) % 3), static_cast<uint16_t>(19000 - i),
                 static_cast<uint8_t>((i + 4) % 9)};
        for (int b = 0; b < kBandCount; ++b) {
            o.bands[b].freq = static_cast<uint16_t>(20 + 600 * b + i);
            o.bands[b].gain = static_cast<uint16_t>((b * 7 + i) % 301);
            o.bands[b].q = (10 + b * 30 + i) / 100.0;
        }
    }
    p->outputs[3].level = 600;
    p->masterVolume = 42;
    const DspParams before = *p;
    EncodeChannelImage(*p);
    DspParams decoded = *p;
    // decoded starts from defaults with only its model, firmware and images restored, so every
    // field compared below can come only from decoding the image.
    ResetToDefaults(decoded);
    decoded.modelIndex = 10;
    decoded.firmwareDate = 201007;
    decoded.images = p->images;
    DecodeChannelImage(decoded);
    for (int i = 0; i < kMaxOutputs; ++i) {
        SCOPED_TRACE(i);
        const OutputChannel& a = before.outputs[i];
        const OutputChannel& b = decoded.outputs[i];
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.delay, b.delay);
        EXPECT_EQ(a.phase, b.phase);
        EXPECT_EQ(a.hpf.type, b.hpf.type);
        EXPECT_EQ(a.hpf.freq, b.hpf.freq);
        EXPECT_EQ(a.hpf.slope, b.hpf.slope);
        EXPECT_EQ(a.lpf.freq, b.lpf.freq);
        EXPECT_EQ(a.lpf.slope, b.lpf.slope);
        for (int k = 0; k < kBandCount; ++k) {
            EXPECT_EQ(a.bands[k].freq, b.bands[k].freq);
            EXPECT_EQ(a.bands[k].gain, b.bands[k].gain);
            EXPECT_DOUBLE_EQ(a.bands[k].q, b.bands[k].q);
        }
    }
    EXPECT_EQ(decoded.masterVolume, 42);
}

TEST(ChannelCodec, PacksLevelDelayPhaseAndPlacesSlopesByFormat) {
    auto p = test::SyncedModel(10, 201007);
    p->outputs[0].level = 600;
    p->outputs[0].delay = 0x3AB;
    p->outputs[0].phase = true;
    p->outputs[5].hpf = {2, 0x1234, 5};
    p->outputs[6].hpf = {1, 0x0456, 3};
    EncodeChannelImage(*p);
    const auto& img = p->images.channel.work;
    // Level 600 is 0x258, and (600 >> 3) & 0xF0 is 0x40; the delay's high part 0x3 fills the low
    // nibble, giving 0x43. Byte 1 is the delay's low byte, 0xAB.
    EXPECT_EQ(img[0], ((600 >> 3) & 0xF0) | 0x3);
    EXPECT_EQ(img[1], 0xAB);
    // Byte 12 holds the level's low seven bits, 0x58, with 0x80 for the phase, giving 0xD8.
    EXPECT_EQ(img[12], 0x80 | (600 & 0x7F));
    // Output 6 keeps its slope after the frequency, output 7 before it.
    const std::size_t r6 = cl::RecordStart(5), r7 = cl::RecordStart(6);
    // Records of 194 bytes follow the first 19 bytes up to output 6. Output 7's expected start of
    // 1187 is four bytes past 19 + 6 * 194 = 1183.
    EXPECT_EQ(r6, 19u + 5 * 194);
    EXPECT_EQ(r7, 1187u);
    EXPECT_EQ(img[r6 + 186], 2);
    // The frequency is big-endian in both layouts: 0x1234 is stored as 0x12, 0x34 and 0x0456 as
    // 0x04, 0x56.
    EXPECT_EQ(img[r6 + 187], 0x12);
    EXPECT_EQ(img[r6 + 188], 0x34);
    EXPECT_EQ(img[r6 + 189], 5);
    EXPECT_EQ(img[r7 + 186], 1);
    EXPECT_EQ(img[r7 + 187], 3);
    EXPECT_EQ(img[r7 + 188], 0x04);
    EXPECT_EQ(img[r7 + 189], 0x56);
}

TEST(ChannelCodec, OutOfRangeFieldsAreCorrected) {
    auto p = test::SyncedModel(10, 201007);
    auto& ch = p->images.channel;
    const std::size_t r = cl::RecordStart(1);
    auto putWord = [&](std::size_t at, uint16_t v) {
        ch.Store(
            at,
            std::array<uint8_t, 2>{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}.data(),
            2);
    };
    // Level 2047 on output 2 (A high nibble 0xF, C low bits 0x7F), phase set.
    ch.Store(cl::ByteA(1), std::array<uint8_t, 1>{0xF2}.data(), 1);
    ch.Store(cl::ByteC(1), std::array<uint8_t, 1>{0xFF}.data(), 1);
    ch.Store(cl::kMasterVolume, std::array<uint8_t, 1>{61}.data(), 1);
    putWord(r + 0, 19);          // band 1 frequency below 20
    putWord(r + 62 + 2, 301);    // band 2 gain above 300
    putWord(r + 124 + 4, 5);     // band 3 Q 0.05
    putWord(r + 124 + 6, 1000);  // band 4 Q 10.0
    ch.Store(r + 186, std::array<uint8_t, 4>{3, 0x4E, 0x21, 9}.data(),
             4);  // type 3, 20001 Hz, slope 9
    DecodeChannelImage(*p);
    const OutputChannel& o = p->outputs[1];
    // Level 2047 and master 61 are replaced by 0, while the phase and the delay's high part 2 from
    // byte A survive.
    EXPECT_EQ(o.level, 0);
    EXPECT_TRUE(o.phase);
    EXPECT_EQ(o.delay, 0x2 << 8);
    EXPECT_EQ(p->masterVolume, 0);
    EXPECT_EQ(o.bands[0].freq, 20);
    // Frequency 19 is raised to 20, but gain 301 becomes 150 and Q 0.05 becomes 4.32 with index
    // 87. Q 10.0 is kept, with index 111.
    EXPECT_EQ(o.bands[1].gain, 150);
    EXPECT_DOUBLE_EQ(o.bands[2].q, 4.32);
    EXPECT_EQ(o.bands[2].qIndex, 87);
    EXPECT_DOUBLE_EQ(o.bands[3].q, 10.0);
    EXPECT_EQ(o.bands[3].qIndex, 111);
    // Type 3, 20001 Hz and slope 9 come back as 0, 20 and 8.
    EXPECT_EQ(o.hpf.type, 0);
    EXPECT_EQ(o.hpf.freq, 20);
    EXPECT_EQ(o.hpf.slope, 8);
    // The level, master and gain corrections are in the working image, the shadow keeps the
    // processor's bytes, so the next comparison sends them.
    EXPECT_EQ(ch.work[cl::ByteA(1)], 0x02);
    EXPECT_EQ(ch.work[cl::ByteC(1)], 0x80);
    EXPECT_EQ(ch.shadow[cl::ByteA(1)], 0xF2);
    EXPECT_EQ(ch.work[cl::kMasterVolume], 0);
    EXPECT_EQ(ch.shadow[cl::kMasterVolume], 61);
    // The working word's low byte holds the corrected gain 150, while the shadow keeps 301's low
    // byte, 0x2D.
    EXPECT_EQ(ch.work[r + 62 + 3], 150);
    EXPECT_EQ(ch.shadow[r + 62 + 3], 301 & 0xFF);
}

TEST(ChannelCodec, OldFirmwareForcesOutputs13To16OnlyWhereTheModelLacksThem) {
    // Outputs 13 to 16 are forced for model 2 before firmware 201007 and for model 13 at 200101.
    // They are not forced for model 2 at 201007 or for model 10 at 190910.
    for (auto [model, date, forced] : {std::tuple{2, 201006, true},
                                       {2, 201007, false},
                                       {10, 190910, false},
                                       {13, 200101, true}}) {
        SCOPED_TRACE(std::to_string(model) + "@" + std::to_string(date));
        auto p = test::SyncedModel(model, date);
        auto& ch = p->images.channel;
        const std::size_t r = cl::RecordStart(13);
        // Byte C 0x85 stores level 5 with phase set, and the word at record offset 62 stores a
        // band 1 gain of 10; an unforced decode keeps both.
        ch.Store(cl::ByteC(13), std::array<uint8_t, 1>{0x85}.data(), 1);
        ch.Store(r + 62, std::array<uint8_t, 2>{0, 10}.data(), 2);
        DecodeChannelImage(*p);
        if (forced) {
            EXPECT_EQ(p->outputs[13].level, 0);
            EXPECT_FALSE(p->outputs[13].phase);
            EXPECT_EQ(p->outputs[13].bands[0].gain, 150);
            EXPECT_EQ(p->outputs[13].hpf.slope, 0);
            // Forced into both copies, so never sent.
            EXPECT_EQ(ch.work[r + 63], ch.shadow[r + 63]);
            EXPECT_EQ(ch.shadow[r + 124], 0x01);
            EXPECT_EQ(ch.shadow[r + 125], 0xB0);
        } else {
            EXPECT_EQ(p->outputs[13].level, 5);
            EXPECT_TRUE(p->outputs[13].phase);
            EXPECT_EQ(p->outputs[13].bands[0].gain, 10);
        }
    }
}
