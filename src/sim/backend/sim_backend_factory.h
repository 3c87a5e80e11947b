#pragma once
// The simulated processor as the console programs start it from their command line: a spec,
// optional faults on the bus and optional starting images; and its images saved at the end.

#include <memory>
#include <string>

#include "sim/backend/sim_backend.h"

namespace korvel::sim {

struct SimStartOptions {
    std::string faults;  // drop=P,corrupt=P,unplug=N,seed=S,slow=MS; empty: a clean bus
    std::string images;  // folder with channel.bin, system.bin, group.bin; empty: the defaults
};

// The simulated processor of spec with the options applied. Nothing when an option is wrong;
// error then names it ("--sim-faults: ...", "--sim-images: ...").
std::unique_ptr<SimBackend> MakeSimBackend(const SimSpec& spec, const SimStartOptions& options,
                                           std::string* error);

// Writes the images of the simulated processor behind backend into folder; nothing to do for
// any other backend. False with "--sim-save: ..." in error when that fails.
bool SaveSimImages(link::HidBackend& backend, const std::string& folder, std::string* error);

}  // namespace korvel::sim
