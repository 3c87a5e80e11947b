#include "app/ctl/live_options.h"
#include "link/hidapi_backend.h"
#include "sim/backend/sim_backend.h"
#include "sim/sim_faults.h"
#include "sim/sim_spec.h"

namespace korvel {

std::unique_ptr<link::HidBackend> MakeBackend(const LiveOptions& options, QString& error) {
    if (options.device == "auto") {
        if (!options.simImages.isEmpty() || !options.simSave.isEmpty() ||
            !options.simFaults.isEmpty()) {
            error = "--sim-images, --sim-save and --sim-faults need --device sim:SPEC";
            return nullptr;
        }
        return std::make_unique<link::HidapiBackend>();
    }
    if (!options.device.startsWith("sim:")) {
        error = "unknown device " + options.device + " (expected auto or sim:SPEC)";
        return nullptr;
    }
    std::string why;
    const auto spec = sim::ParseSimSpec(options.device.mid(4).toStdString(), &why);
    if (!spec) {
        error = "--device: " + QString::fromStdString(why);
        return nullptr;
    }
    sim::SimBusOptions bus;
    if (!options.simFaults.isEmpty()) {
        const auto faults = sim::ParseSimFaults(options.simFaults.toStdString(), &why);
        if (!faults) {
            error = "--sim-faults: " + QString::fromStdString(why);
            return nullptr;
        }
        bus.faults = *faults;
    }
    auto backend = std::make_unique<sim::SimBackend>(*spec, bus);
    if (!options.simImages.isEmpty() &&
        !backend->LoadImages(options.simImages.toStdString(), &why)) {
        error = "--sim-images: " + QString::fromStdString(why);
        return nullptr;
    }
    return backend;
}

bool SaveSimImages(link::HidBackend& backend, const LiveOptions& options, QString& error) {
    if (options.simSave.isEmpty())
        return true;
    auto* sim = dynamic_cast<sim::SimBackend*>(&backend);
    if (!sim)
        return true;
    std::string why;
    if (!sim->SaveImages(options.simSave.toStdString(), &why)) {
        error = "--sim-save: " + QString::fromStdString(why);
        return false;
    }
    return true;
}

}  // namespace korvel
