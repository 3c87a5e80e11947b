/*
 * Converts the channel image's working copy to and from the model's per-output level, delay,
 * phase, equaliser bands and crossovers, and the master volume. It uses the byte positions of
 * channel_layout, with 16-bit values stored big-endian. DecodeChannelImage first forces the
 * missing outputs of old firmware into both copies, then reads work and replaces out-of-range
 * values by defaults; some of these corrections go into work only, so the shadow differs and a
 * later comparison sends them. EncodeChannelImage writes the model back at the same positions.
 */
#include <cstdint>

#include "core/image/channel_layout.h"
#include "core/image/codecs.h"
#include "core/model/band_defaults.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace korvel {

namespace cl = channel_layout;

namespace {

uint16_t Word(const uint8_t* img, std::size_t at) {
    return static_cast<uint16_t>(img[at] << 8 | img[at + 1]);
}

void PutWord(uint8_t* img, std::size_t at, uint16_t v) {
    img[at] = static_cast<uint8_t>(v >> 8);
    img[at + 1] = static_cast<uint8_t>(v & 0xFF);
}

// Offsets of a filter's slope and frequency (high byte) inside a record.
std::size_t SlopeAt(int out, std::size_t filterBase) {
    // Outputs 0..5 keep the frequency at base+1..2 and the slope at base+3; outputs 6..15 keep the
    // slope at base+1 and the frequency at base+2..3. The type is always at base.
    return filterBase + (cl::SlopeFirst(out) ? 1 : 3);
}
std::size_t FreqAt(int out, std::size_t filterBase) {
    return filterBase + (cl::SlopeFirst(out) ? 2 : 1);
}

bool OldFirmware(const DspParams& p) {
    return !HasFullOutputs(p.modelIndex, p.firmwareDate);
}

// Outputs 13..16 on old firmware: the processor keeps no settings for them; they are forced
// to defaults in both copies so that nothing is ever sent for them.
void ForceMissingOutputs(DspParams& p) {
    auto& img = p.images.channel;
    for (int i = 12; i < kMaxOutputs; ++i) {
        img.Force(cl::ByteA(i), 0);
        img.Force(cl::ByteB(i), 0);
        img.Force(cl::ByteC(i), 0);
        const std::size_t r = cl::RecordStart(i);
        for (int b = 0; b < kBandCount; ++b) {
            const uint16_t f = DefaultBandFrequency(b);
            // Force puts the same byte into work and shadow, so a sync finds no difference for
            // these outputs.
            img.Force(r + cl::kBandFreq + 2 * b, f >> 8);
            img.Force(r + cl::kBandFreq + 2 * b + 1, f & 0xFF);
            img.Force(r + cl::kBandGain + 2 * b, 0);
            img.Force(r + cl::kBandGain + 2 * b + 1, kGainFlat);
            // 0x01B0 is 432, which the decoder reads as Q 4.32, the same value it uses as its own
            // default.
            img.Force(r + cl::kBandQ + 2 * b, 0x01);
            img.Force(r + cl::kBandQ + 2 * b + 1, 0xB0);
        }
        for (std::size_t base : {cl::kHighPass, cl::kLowPass}) {
            const uint16_t f = base == cl::kHighPass ? 20 : 20000;
            img.Force(r + base, 0);
            img.Force(r + SlopeAt(i, base), 0);
            img.Force(r + FreqAt(i, base), f >> 8);
            img.Force(r + FreqAt(i, base) + 1, f & 0xFF);
        }
    }
}

void DecodeFilter(const uint8_t* img, std::size_t r, int out, std::size_t base,
                  uint16_t freqDefault, Filter& f) {
    f.type = img[r + base];
    // Type, frequency and slope are corrected in the model only; the image keeps the bytes it had.
    if (f.type >= 3)
        f.type = kButterworth;
    f.freq = Word(img, r + FreqAt(out, base));
    if (f.freq < 20 || f.freq > 20000)
        f.freq = freqDefault;
    f.slope = img[r + SlopeAt(out, base)];
    if (f.slope > kSlopeOff)
        f.slope = kSlopeOff;
}

void EncodeFilter(uint8_t* img, std::size_t r, int out, std::size_t base, const Filter& f) {
    img[r + base] = f.type;
    img[r + SlopeAt(out, base)] = f.slope;
    PutWord(img, r + FreqAt(out, base), f.freq);
}

}  // namespace

void DecodeChannelImage(DspParams& p) {
    if (OldFirmware(p))
        ForceMissingOutputs(p);
    uint8_t* img = p.images.channel.work.data();

    for (int i = 0; i < kMaxOutputs; ++i) {
        OutputChannel& out = p.outputs[i];
        uint8_t& a = img[cl::ByteA(i)];
        uint8_t& c = img[cl::ByteC(i)];
        // The level has eleven bits: bits 7..10 sit in A's high nibble and bits 0..6 in C's low
        // seven. With A 0x35 and C 0x8A the level is 3*128 + 10 = 394, phase is on, and the
        // delay's high nibble is 5.
        uint16_t level = static_cast<uint16_t>((a >> 4) << 7 | (c & 0x7F));
        // Only the level bits are cleared in work, through the references a and c; the delay
        // nibble and the phase bit stay.
        if (level > kLevelOff) {
            level = 0;
            a &= 0x0F;
            c &= 0x80;
        }
        out.level = level;
        out.phase = (c & 0x80) != 0;
        out.delay = static_cast<uint16_t>((a & 0x0F) << 8 | img[cl::ByteB(i)]);
    }

    uint8_t& master = img[cl::kMasterVolume];
    // The corrected master byte is written into work, and kMasterOff itself reads as mute.
    if (master > kMasterOff)
        master = 0;
    p.masterVolume = master;
    p.masterMute = master == kMasterOff;

    for (int i = 0; i < kMaxOutputs; ++i) {
        OutputChannel& out = p.outputs[i];
        const std::size_t r = cl::RecordStart(i);
        for (int b = 0; b < kBandCount; ++b) {
            EqBand& band = out.bands[b];
            band.freq = Word(img, r + cl::kBandFreq + 2 * b);
            if (band.freq < 20 || band.freq > 20000)
                band.freq = DefaultBandFrequency(b);
            band.gain = Word(img, r + cl::kBandGain + 2 * b);
            // Gain is corrected in work as well; an out-of-range frequency or Q is corrected only
            // in the model.
            if (band.gain > kGainMax) {
                band.gain = kGainFlat;
                PutWord(img, r + cl::kBandGain + 2 * b, kGainFlat);
            }
            // Q is stored in hundredths: 432 reads as 4.32, and any value outside 0.1..10 becomes
            // 4.32.
            band.q = Word(img, r + cl::kBandQ + 2 * b) / 100.0;
            if (band.q < 0.1 || band.q > 10.0)
                band.q = 4.32;
            band.qIndex = QIndexFor(band.q);
        }
        DecodeFilter(img, r, i, cl::kHighPass, 20, out.hpf);
        DecodeFilter(img, r, i, cl::kLowPass, 20000, out.lpf);
    }
}

void EncodeChannelImage(DspParams& p) {
    uint8_t* img = p.images.channel.work.data();
    for (int i = 0; i < kMaxOutputs; ++i) {
        const OutputChannel& out = p.outputs[i];
        // Mirrors the decode: level 394 >> 3 is 49 (0x31), which the mask turns into 0x30, so with
        // a delay of 0x5xx, A is 0x35.
        img[cl::ByteA(i)] =
            static_cast<uint8_t>(((out.level >> 3) & 0xF0) | ((out.delay >> 8) & 0x0F));
        img[cl::ByteB(i)] = static_cast<uint8_t>(out.delay & 0xFF);
        img[cl::ByteC(i)] = static_cast<uint8_t>((out.level & 0x7F) | (out.phase ? 0x80 : 0));
        const std::size_t r = cl::RecordStart(i);
        for (int b = 0; b < kBandCount; ++b) {
            const EqBand& band = out.bands[b];
            PutWord(img, r + cl::kBandFreq + 2 * b, band.freq);
            PutWord(img, r + cl::kBandGain + 2 * b, band.gain);
            PutWord(img, r + cl::kBandQ + 2 * b, QCode(band.q));
        }
        EncodeFilter(img, r, i, cl::kHighPass, out.hpf);
        EncodeFilter(img, r, i, cl::kLowPass, out.lpf);
    }
    img[cl::kMasterVolume] = p.masterVolume;
}

}  // namespace korvel
