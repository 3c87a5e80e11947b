#include "sim/backend/sim_backend.h"

#include "sim/sim_firmware_file.h"
#include "sim/sim_image_files.h"

namespace korvel::sim {

namespace {

class SimHandle : public link::HidDevice {
  public:
    SimHandle(std::shared_ptr<SimUsbDevice> device, uint64_t plug)
        : device_(std::move(device)), plug_(plug) {}

    int Read(HidReport& report, int timeoutMs) override {
        return device_->Read(plug_, report, timeoutMs, &cancelled_);
    }
    bool Write(const HidReport& report) override { return device_->Write(plug_, report); }
    bool CanCancelRead() const override { return true; }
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
    : device_(std::make_shared<SimUsbDevice>(spec, options)) {}

std::vector<link::HidDeviceInfo> SimBackend::Enumerate(uint16_t vendorId) {
    if (vendorId != link::kVendorId || !device_->plugged())
        return {};
    return {{kPath, link::kVendorId, device_->productId()}};
}

std::unique_ptr<link::HidDevice> SimBackend::Open(const std::string& path) {
    if (path != kPath || !device_->plugged())
        return nullptr;
    return std::make_unique<SimHandle>(device_, device_->plugNumber());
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
