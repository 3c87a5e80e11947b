/*
 * Turns --device into a HID backend. "auto" gives the real hidapi backend and refuses the
 * simulator-only options. "sim:SPEC" parses the text after the four-character prefix and builds a
 * simulated backend with the fault and image files. Any other value is an error in error.
 * SaveSimImages writes the simulator's images only when --sim-save was given and otherwise
 * succeeds without doing anything.
 */
#include "app/ctl/live_options.h"
#include "link/hidapi_backend.h"
#include "sim/backend/sim_backend_factory.h"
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
    auto backend = sim::MakeSimBackend(
        *spec, {options.simFaults.toStdString(), options.simImages.toStdString()}, &why);
    // On failure the message goes into error and the null backend is returned as it is.
    if (!backend)
        error = QString::fromStdString(why);
    return backend;
}

bool SaveSimImages(link::HidBackend& backend, const LiveOptions& options, QString& error) {
    if (options.simSave.isEmpty())
        return true;
    std::string why;
    if (!sim::SaveSimImages(backend, options.simSave.toStdString(), &why)) {
        error = QString::fromStdString(why);
        return false;
    }
    return true;
}

}  // namespace korvel
