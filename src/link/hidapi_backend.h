#pragma once
// The HID backend for real processors, on hidapi over hidraw.

#include "link/hid_backend.h"

namespace korvel::link {

class HidapiBackend : public HidBackend {
  public:
    HidapiBackend();
    ~HidapiBackend() override;

    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId) override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;
    // A node this user may not read and write is NoPermission (hidraw nodes are opened
    // read-write); anything else is Other, with the system's reason.
    OpenFailure WhyNotOpened(const std::string& path) override;
    std::string StartError() const override;

    // False when hidapi could not be initialised (enumeration then finds nothing).
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace korvel::link
