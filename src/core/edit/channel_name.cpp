/*
 * Renames an output in the model and builds the channel name command from the stored record, so
 * the processor receives exactly the bytes kept.
 */
#include "core/edit/channel_name.h"

#include <string>

#include "core/protocol/commands.h"

namespace korvel {

Payload RenameOutput(DspParams& p, int output, std::string_view text) {
    if (output < 0 || output >= kMaxOutputs)
        return {};
    NameRecord& rec = p.outputs[output].name;
    SetNameText(rec, text.empty() ? DefaultChannelName(output) : std::string(text));
    return cmd::ChannelName(static_cast<uint8_t>(output),
                            reinterpret_cast<const uint8_t*>(rec.data()));
}

}  // namespace korvel
