/*
 * Resets parts of DspParams to defaults and converts output names between 20 wire bytes, 21-byte
 * NUL-terminated records and display text.
 */
#include "core/model/dsp_params.h"

#include <algorithm>
#include <cstring>

#include "core/model/band_defaults.h"
#include "core/model/device_model.h"

namespace korvel {

void ResetToDefaults(DspParams& p) {
    // The device images survive the reset: they are saved, the defaults are assigned, and then
    // they are restored.
    const DeviceImages images = p.images;
    p = DspParams{};
    p.images = images;
    for (auto& out : p.outputs) {
        // Each band gets its table frequency, so band 0 is 20 Hz and band 30 is 20000 Hz.
        for (int b = 0; b < kBandCount; ++b)
            out.bands[b].freq = DefaultBandFrequency(b);
    }
    // Recomputed from the default model index and start firmware date.
    p.maxDelay = MaxDelay(p.modelIndex, p.firmwareDate);
}

void ResetGroupBlock(DspParams& p) {
    p.images.groupBlockValid = false;
    p.groupReserved = 0;
    p.subChannelMask = 0;
    p.delayGroups.fill(0);
}

void DefaultRouting(DspParams& p, int modelIndex) {
    p.routing = ModelTraitsOf(modelIndex).defaultRouting;
}

std::string NameText(const NameRecord& rec) {
    // The search stops before the last byte. A record with no NUL among its first 20 bytes yields
    // all 20 characters.
    const auto end = std::find(rec.begin(), rec.end() - 1, '\0');
    return std::string(rec.begin(), end);
}

void SetNameFromWire(NameRecord& rec, const uint8_t* bytes20) {
    for (int i = 0; i < kNameBytes; ++i)
        rec[i] = static_cast<char>(bytes20[i]);
    // The terminator is written whatever the wire bytes hold.
    rec[kNameBytes] = '\0';
}

void SetNameText(NameRecord& rec, const std::string& text) {
    rec.fill('\0');
    // Text longer than 20 bytes is cut off. The earlier fill leaves the final byte NUL in every
    // case.
    std::memcpy(rec.data(), text.data(), std::min<std::size_t>(text.size(), kNameBytes));
}

std::string DefaultChannelName(int output) {
    return "CH" + std::to_string(output + 1);
}

std::string ChannelDisplayName(const DspParams& p, int output) {
    std::string text = NameText(p.outputs[output].name);
    // An empty record shows the default name, e.g. output 0 becomes "CH1".
    return text.empty() ? DefaultChannelName(output) : text;
}

}  // namespace korvel
