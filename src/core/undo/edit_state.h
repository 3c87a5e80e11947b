#pragma once
// The settings a user edits in the console, apart from the rest of the model: what an undo step
// holds. Everything here reaches the processor through the image writes. Left out: the input
// source and the output names (each sent as a command of its own), the setup word, the
// processor's identity, its preset and names, the shown output and the images themselves.

#include <array>
#include <cstdint>
#include <string>

#include "core/model/dsp_params.h"

namespace korvel {

struct EditState {
    std::array<OutputChannel, kMaxOutputs> outputs{};  // names cleared
    uint8_t masterVolume = 0;
    bool masterMute = false;
    uint8_t savedVolume = 0;
    uint8_t highLevelMixVolume = 0;
    bool highLevelMixEnabled = false;
    std::array<uint32_t, kMaxOutputs> routing{};
    std::array<std::array<uint8_t, kInputSlots>, kMaxOutputs> inputLevels{};
    std::array<uint16_t, kMaxOutputs> linkGroups{};
    std::array<bool, kBridgePairs> bridges{};
    uint16_t curveMask = 0;
    uint16_t subChannelMask = 0;
    std::array<uint16_t, kMaxOutputs> delayGroups{};

    bool operator==(const EditState&) const;
};

// The processor the settings belong to: a step never crosses to another model or firmware.
struct ModelIdentity {
    int modelIndex = 0;
    bool plus = false;
    bool variantB = false;
    int firmwareDate = 0;
    bool operator==(const ModelIdentity&) const = default;
};

EditState CaptureEdits(const DspParams& p);
// Puts the settings back into the model; the output names and everything else stay.
void ApplyEdits(const EditState& s, DspParams& p);
ModelIdentity IdentityOf(const DspParams& p);

// Names what changed from before to after for a tooltip, e.g. "band 5 gain, CH3", "link, CH1,
// CH2", "master volume"; channel names are the shown names of p.
std::string DescribeEdit(const EditState& before, const EditState& after, const DspParams& p);

}  // namespace korvel
