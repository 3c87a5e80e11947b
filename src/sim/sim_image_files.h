#pragma once
// The processor's memory as files in a folder: its three images channel.bin, system.bin and
// group.bin, each exactly as many bytes as the image of the simulated model; names.bin, the 16
// output names then the 7 preset names, 20 bytes each; state.bin, the source code, the current
// preset and the setup word (3 bytes, low byte first); presets.bin, the whole preset memory
// (every slot's record: name, channel image, system image). A save writes them as one set with
// the manifest set.txt (sim/sim_image_set.h): a reader sees the old set or the new one whole.

#include <string>

#include "sim/sim_processor.h"

namespace korvel::sim {

// Loads the files. A folder with a manifest must hold its whole set; a folder without one
// (saved before the sets had a manifest, or put together by hand) needs the three images, and
// names.bin, state.bin and presets.bin may be missing (the processor keeps its own). On any
// error (an image missing, anything that is not a file of the right size, a set that does not
// match its manifest) nothing changes and error says which file and why.
bool LoadImageFolder(SimProcessor& processor, const std::string& folder, std::string* error);
// Writes all six files as one set, creating the folder when needed: a save that fails or is
// stopped leaves the old set for a reader, never a mix.
bool SaveImageFolder(SimProcessor& processor, const std::string& folder, std::string* error);

}  // namespace korvel::sim
