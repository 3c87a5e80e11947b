#pragma once
// Renaming an output: the name is kept in the model and given to the processor with the
// channel name command (the one edit that is not written through the device images).

#include <string_view>

#include "core/model/dsp_params.h"
#include "core/protocol/hid_report.h"

namespace korvel {

// Stores text (single-byte characters, cut to the 20 bytes a name record holds) as the name of
// output (0..15); an empty text stores the output's default name ("CH3"). Returns the channel
// name command carrying the stored 20 bytes; an empty payload (nothing stored) for an output
// outside 0..15.
Payload RenameOutput(DspParams& p, int output, std::string_view text);

}  // namespace korvel
