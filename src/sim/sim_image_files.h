#pragma once
// The processor's three images as files in a folder: channel.bin, system.bin, group.bin, each
// exactly as many bytes as the image of the simulated model.

#include <string>

#include "sim/sim_processor.h"

namespace korvel::sim {

// Loads all three files; on any error (a file missing or of the wrong size) nothing changes
// and error says which file and why.
bool LoadImageFolder(SimProcessor& processor, const std::string& folder, std::string* error);
// Writes all three files, creating the folder when needed. Each is written to a side file and
// renamed over the old one once all three are complete, so a failed save leaves no partial image.
bool SaveImageFolder(SimProcessor& processor, const std::string& folder, std::string* error);

}  // namespace korvel::sim
