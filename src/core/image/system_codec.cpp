/*
 * Converts the system image's working copy to and from routing, per-slot input levels, link
 * groups, the high-level mix, the curve mask and the bridge bits. Decoding first forces to zero,
 * in both copies, the fields that the firmware keeps no data for, so they are never sent, and then
 * reads. Encoding writes the model back at the same offsets.
 */
#include <cstdint>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"

namespace korvel {

namespace {

constexpr std::size_t kHighLevelMix = 48;
constexpr std::size_t kLevels = 50;       // + 16 * output + slot, slots 0..15
constexpr std::size_t kLinkGroups = 306;  // + 2 * group
constexpr std::size_t kCurveMask = 338;
constexpr std::size_t kBridges = 340;
constexpr std::size_t kHighLevels = 341;  // + 4 * output + (slot - 16), slots 16..19

std::size_t LevelAt(int out, int slot) {
    // Slots 0..15 use one table from byte 50, which ends at 305 just before kLinkGroups; slots
    // 16..19 use a later table of four per output. Output 2 slot 5 is 50+32+5 = 87, and slot 17 is
    // 341+8+1 = 350.
    return slot < 16 ? kLevels + 16 * out + slot : kHighLevels + 4 * out + (slot - 16);
}

}  // namespace

void DecodeSystemImage(DspParams& p) {
    auto& image = p.images.system;
    if (!HasFullOutputs(p.modelIndex, p.firmwareDate)) {
        for (int i = 0; i < kMaxOutputs; ++i) {
            for (int s = 16; s < kInputSlots; ++s)
                image.Force(LevelAt(i, s), 0);
        }
    }
    if (!HasLinkData(p.firmwareDate)) {
        // Zeroes bytes 306..340: the link groups, the curve mask and the bridge byte.
        for (std::size_t at = kLinkGroups; at <= kBridges; ++at)
            image.Force(at, 0);
    }
    const uint8_t* img = image.work.data();
    for (int i = 0; i < kMaxOutputs; ++i) {
        // Routing takes 24 bits per output, big-endian, in bytes 0..47.
        p.routing[i] =
            static_cast<uint32_t>(img[3 * i] << 16 | img[3 * i + 1] << 8 | img[3 * i + 2]);
        for (int s = 0; s < kInputSlots; ++s)
            p.inputLevels[i][s] = img[LevelAt(i, s)];
        p.linkGroups[i] =
            static_cast<uint16_t>(img[kLinkGroups + 2 * i] << 8 | img[kLinkGroups + 2 * i + 1]);
    }
    // Bit 7 is the switch and the low seven bits are the volume.
    p.highLevelMixEnabled = (img[kHighLevelMix] & 0x80) != 0;
    p.highLevelMixVolume = img[kHighLevelMix] & 0x7F;
    p.curveMask = static_cast<uint16_t>(img[kCurveMask] << 8 | img[kCurveMask + 1]);
    for (int b = 0; b < kBridgePairs; ++b)
        p.bridges[b] = (img[kBridges] >> b) & 1;
}

void EncodeSystemImage(DspParams& p) {
    uint8_t* img = p.images.system.work.data();
    for (int i = 0; i < kMaxOutputs; ++i) {
        img[3 * i] = static_cast<uint8_t>(p.routing[i] >> 16);
        img[3 * i + 1] = static_cast<uint8_t>(p.routing[i] >> 8);
        img[3 * i + 2] = static_cast<uint8_t>(p.routing[i]);
        for (int s = 0; s < kInputSlots; ++s)
            img[LevelAt(i, s)] = p.inputLevels[i][s];
        img[kLinkGroups + 2 * i] = static_cast<uint8_t>(p.linkGroups[i] >> 8);
        img[kLinkGroups + 2 * i + 1] = static_cast<uint8_t>(p.linkGroups[i]);
    }
    // An out-of-range mix volume keeps the byte's old volume; the switch is bit 7 either way.
    const uint8_t volume =
        p.highLevelMixVolume <= kMasterOff ? p.highLevelMixVolume : (img[kHighLevelMix] & 0x7F);
    img[kHighLevelMix] = static_cast<uint8_t>(volume | (p.highLevelMixEnabled ? 0x80 : 0));
    img[kCurveMask] = static_cast<uint8_t>(p.curveMask >> 8);
    img[kCurveMask + 1] = static_cast<uint8_t>(p.curveMask);
    uint8_t bridges = 0;
    for (int b = 0; b < kBridgePairs; ++b)
        bridges |= static_cast<uint8_t>(p.bridges[b] << b);
    img[kBridges] = bridges;
}

}  // namespace korvel
