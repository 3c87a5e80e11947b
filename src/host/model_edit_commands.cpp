// The commands that carry the parts of an edit that are not in the device images.

#include "core/model/dsp_params.h"
#include "core/protocol/commands.h"
#include "host/model_edit_checks.h"

namespace korvel {

namespace {

// The 20 name bytes as they travel: the text, then zeros.
const uint8_t* WireName(const NameRecord& rec) {
    return reinterpret_cast<const uint8_t*>(rec.data());
}

}  // namespace

std::vector<Payload> EditCommands(const DspParams& before, const DspParams& after) {
    std::vector<Payload> out;
    if (after.source != before.source)
        out.push_back(cmd::SelectSource(after.source));
    if (after.setupWord != before.setupWord)
        out.push_back(cmd::SetupWordWrite(after.setupWord));
    for (int p = 0; p < kPresetCount; ++p) {
        if (NameText(after.presetNames[p]) != NameText(before.presetNames[p])) {
            out.push_back(cmd::PresetName(static_cast<uint8_t>(p), WireName(after.presetNames[p])));
        }
    }
    for (int k = 0; k < kMaxOutputs; ++k) {
        if (NameText(after.outputs[k].name) != NameText(before.outputs[k].name)) {
            out.push_back(
                cmd::ChannelName(static_cast<uint8_t>(k), WireName(after.outputs[k].name)));
        }
    }
    return out;
}

}  // namespace korvel
