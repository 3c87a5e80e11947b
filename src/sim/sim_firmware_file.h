#pragma once
// The firmware the simulated processor's boot loader took, as a file beside its images, so that
// a test can compare it with the image file it sent.

#include <string>

#include "sim/sim_processor.h"

namespace korvel::sim {

inline constexpr const char* kFirmwareFileName = "firmware.bin";

// Writes firmware.bin into folder: the data of the image the loader last took (without the
// checksum byte). Without one, a firmware.bin left from another run is removed. The file is
// written beside and renamed over the old one. False with a message in error when that fails.
bool SaveFirmwareFile(const SimProcessor& processor, const std::string& folder, std::string* error);

}  // namespace korvel::sim
