#pragma once
// The processor's memory as files in a folder: its three images channel.bin, system.bin and
// group.bin, each exactly as many bytes as the image of the simulated model; names.bin, the 16
// output names then the 7 preset names, 20 bytes each; state.bin, the source code, the current
// preset and the setup word (3 bytes, low byte first).

#include <string>

#include "sim/sim_processor.h"

namespace korvel::sim {

// Loads the files; names.bin and state.bin may be missing (the processor keeps its own). On
// any error (an image missing, anything that is not a file of the right size) nothing changes
// and error says which file and why.
bool LoadImageFolder(SimProcessor& processor, const std::string& folder, std::string* error);
// Writes all five files, creating the folder when needed. Each is written to a side file and
// renamed over the old one once all are complete, so a failed save leaves no partial image.
bool SaveImageFolder(SimProcessor& processor, const std::string& folder, std::string* error);

}  // namespace korvel::sim
