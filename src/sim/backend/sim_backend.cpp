/*
 * Puts the shared SimUsbDevice behind the HID backend interface. Enumerate lists the fault's
 * foreign products and then, if it is plugged in, the processor. Open counts the no-access fault
 * down and otherwise returns a SimHandle bound to the current plug number, so handles from an
 * earlier plug-in fail after a replug. WhyNotOpened reports on the last Open. Loading and saving
 * images run on the processor under the device's lock.
 */
#include "sim/backend/sim_backend.h"

#include <cstdio>

#include "sim/sim_firmware_file.h"
#include "sim/sim_image_files.h"

namespace korvel::sim {

namespace {

// Every read and write passes plug_, so the device refuses this handle once its plug-in is over.
// The shared pointer keeps the device alive as long as the handle exists.
class SimHandle : public link::HidDevice {
  public:
    SimHandle(std::shared_ptr<SimUsbDevice> device, uint64_t plug)
        : device_(std::move(device)), plug_(plug) {}

    int Read(HidReport& report, int timeoutMs) override {
        return device_->Read(plug_, report, timeoutMs, &cancelled_);
    }
    bool Write(const HidReport& report) override { return device_->Write(plug_, report); }
    bool CanCancelRead() const override { return true; }
    // The flag is set before the wake-up, so the woken reader sees it and returns 0.
    void CancelRead() override {
        cancelled_ = true;
        device_->WakeReaders();
    }

  private:
    std::shared_ptr<SimUsbDevice> device_;
    uint64_t plug_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace

SimBackend::SimBackend(const SimSpec& spec, const SimBusOptions& options)
    : device_(std::make_shared<SimUsbDevice>(spec, options)),
      foreignProducts_(options.faults.foreignProducts),
      refusalsLeft_(options.faults.noAccessOpens) {}

std::vector<link::HidDeviceInfo> SimBackend::Enumerate(uint16_t vendorId) {
    if (vendorId != link::kVendorId)
        return {};
    std::vector<link::HidDeviceInfo> out;
    for (int product : foreignProducts_) {
        char path[32];
        // Product 0x12AB gives the path sim:foreign:12AB, in upper-case hex padded to four digits.
        std::snprintf(path, sizeof path, "sim:foreign:%04X", product);
        out.push_back({path, link::kVendorId, static_cast<uint16_t>(product)});
    }
    if (device_->plugged())
        out.push_back({kPath, link::kVendorId, device_->productId()});
    return out;
}

std::unique_ptr<link::HidDevice> SimBackend::Open(const std::string& path) {
    lastOpenRefused_ = false;
    if (path != kPath || !device_->plugged())
        return nullptr;
    if (refusalsLeft_.load() > 0) {
        --refusalsLeft_;
        lastOpenRefused_ = true;
        return nullptr;
    }
    return std::make_unique<SimHandle>(device_, device_->plugNumber());
}

// Looks only at the outcome of the last Open, whatever path is passed in. If the fault refused
// that open the answer is NoPermission; otherwise the device is taken to be unplugged.
link::OpenFailure SimBackend::WhyNotOpened(const std::string&) {
    if (lastOpenRefused_.load())
        return {link::OpenFailure::Kind::NoPermission, "Permission denied"};
    return {link::OpenFailure::Kind::Other, "the simulated processor is not plugged in"};
}

bool SimBackend::LoadImages(const std::string& folder, std::string* error) {
    return device_->WithProcessor(
        [&](SimProcessor& p) { return LoadImageFolder(p, folder, error); });
}

bool SimBackend::SaveImages(const std::string& folder, std::string* error) {
    return device_->WithProcessor([&](SimProcessor& p) {
        return SaveImageFolder(p, folder, error) && SaveFirmwareFile(p, folder, error);
    });
}

}  // namespace korvel::sim
