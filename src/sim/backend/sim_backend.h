#pragma once
// The simulated processor behind the console's HID backend interface: the console enumerates,
// opens, reads and writes it as it would a real processor.

#include <atomic>
#include <memory>
#include <set>
#include <string>

#include "link/hid_backend.h"
#include "sim/backend/sim_usb_device.h"
#include "sim/sim_spec.h"

namespace korvel::sim {

class SimBackend : public link::HidBackend {
  public:
    static constexpr const char* kPath = "sim:0";

    explicit SimBackend(const SimSpec& spec, const SimBusOptions& options = {});

    // Lists the processor while it is plugged in, as the normal or the boot-loader product,
    // after the other devices of the vendor the faults plug in beside it ("sim:foreign:1234").
    std::vector<link::HidDeviceInfo> Enumerate(uint16_t vendorId) override;
    // Opens kPath while the processor is plugged in, unless the no-access fault still refuses
    // it. The handle lives as long as this plug-in. The other devices never open.
    std::unique_ptr<link::HidDevice> Open(const std::string& path) override;
    link::OpenFailure WhyNotOpened(const std::string& path) override;

    // The device itself: plug state, the processor's memory under its lock, the console's
    // writes. It outlives the backend while a handle holds it.
    SimUsbDevice& device() { return *device_; }

    // The processor's memory from or into a folder (channel.bin, system.bin, group.bin, and
    // names.bin and state.bin: sim/sim_image_files.h). False with a message in error when a
    // file is missing, is no file of the right size, or cannot be written.
    bool LoadImages(const std::string& folder, std::string* error);
    bool SaveImages(const std::string& folder, std::string* error);

  private:
    std::shared_ptr<SimUsbDevice> device_;
    std::set<int> foreignProducts_;
    std::atomic<int> refusalsLeft_{0};
    std::atomic<bool> lastOpenRefused_{false};
};

}  // namespace korvel::sim
