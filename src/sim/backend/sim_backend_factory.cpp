/*
 * Builds a SimBackend from the command-line options. It parses the faults first and then loads
 * images into the new backend. Either failure returns nullptr with the option named in error.
 * Saving acts only when the backend really is the simulated one.
 */
#include "sim/backend/sim_backend_factory.h"

#include "sim/sim_faults.h"

namespace korvel::sim {

std::unique_ptr<SimBackend> MakeSimBackend(const SimSpec& spec, const SimStartOptions& options,
                                           std::string* error) {
    std::string why;
    SimBusOptions bus;
    if (!options.faults.empty()) {
        const auto faults = ParseSimFaults(options.faults, error);  // names the option
        if (!faults)
            return nullptr;
        bus.faults = *faults;
    }
    auto backend = std::make_unique<SimBackend>(spec, bus);
    if (!options.images.empty() && !backend->LoadImages(options.images, &why)) {
        *error = "--sim-images: " + why;
        return nullptr;
    }
    return backend;
}

bool SaveSimImages(link::HidBackend& backend, const std::string& folder, std::string* error) {
    // A failed cast means some other backend, and that counts as success.
    auto* sim = dynamic_cast<SimBackend*>(&backend);
    if (!sim)
        return true;
    std::string why;
    if (!sim->SaveImages(folder, &why)) {
        *error = "--sim-save: " + why;
        return false;
    }
    return true;
}

}  // namespace korvel::sim
