#include "core/model/dsp_params.h"

#include <algorithm>
#include <cstring>

#include "core/model/band_defaults.h"
#include "core/model/device_model.h"

namespace korvel {

void ResetToDefaults(DspParams& p) {
    const DeviceImages images = p.images;
    p = DspParams{};
    p.images = images;
    for (auto& out : p.outputs) {
        for (int b = 0; b < kBandCount; ++b)
            out.bands[b].freq = DefaultBandFrequency(b);
    }
    p.maxDelay = MaxDelay(p.modelIndex, p.firmwareDate);
}

void ResetGroupBlock(DspParams& p) {
    p.images.groupBlockValid = false;
    p.groupReserved = 0;
    p.subChannelMask = 0;
    p.delayGroups.fill(0);
}

void DefaultRouting(DspParams& p, int modelIndex) {
    // Masks for outputs 1..16; outputs not listed are 0.
    static const std::array<uint32_t, 4> kFront = {0x541, 0xA82, 0x544, 0xA88};
    std::array<uint32_t, kMaxOutputs> r{};
    auto put = [&](int first, std::initializer_list<uint32_t> masks) {
        int i = first;
        for (uint32_t m : masks)
            r[i++] = m;
    };
    put(0, {kFront[0], kFront[1], kFront[2], kFront[3]});
    switch (modelIndex) {
        case 0:
            put(4, {0x541, 0xA82});
            break;
        case 1:
            put(4, {0x550, 0xAA0, 0x541, 0xA82});
            break;
        case 3:
            put(4, {0x550, 0xAA0, 0x1540, 0x2A80, 0x541, 0xA82});
            break;
        case 4:
            put(4, {0x550, 0xAA0, 0x541, 0xA82, 0x544, 0xA88});
            break;
        case 10:
            put(4, {0x550, 0xAA0, 0x1540, 0x2A80, 0x10540, 0x20A80, 0x40540, 0x80A80, 0x541, 0xA82,
                    0x544, 0xA88});
            break;
        case 12:
            put(4, {0x541, 0xA82, 0x544, 0xA88, 0x541});
            break;
        case 13:
            put(4, {0x550, 0xAA0, 0x1540, 0x2A80, 0x10540, 0x20A80, 0x541, 0xA82, 0x544, 0xA88});
            break;
        default:  // 2
            put(4, {0x550, 0xAA0, 0x1540, 0x2A80, 0x541, 0xA82, 0x544, 0xA88});
            break;
    }
    p.routing = r;
}

std::string NameText(const NameRecord& rec) {
    const auto end = std::find(rec.begin(), rec.end() - 1, '\0');
    return std::string(rec.begin(), end);
}

void SetNameFromWire(NameRecord& rec, const uint8_t* bytes20) {
    for (int i = 0; i < kNameBytes; ++i)
        rec[i] = static_cast<char>(bytes20[i]);
    rec[kNameBytes] = '\0';
}

void SetNameText(NameRecord& rec, const std::string& text) {
    rec.fill('\0');
    std::memcpy(rec.data(), text.data(), std::min<std::size_t>(text.size(), kNameBytes));
}

std::string DefaultChannelName(int output) {
    return "CH" + std::to_string(output + 1);
}

std::string ChannelDisplayName(const DspParams& p, int output) {
    std::string text = NameText(p.outputs[output].name);
    return text.empty() ? DefaultChannelName(output) : text;
}

}  // namespace korvel
