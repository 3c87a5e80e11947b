#pragma once
// The HID backend for real processors, on hidapi over hidraw.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "link/device_node_watch.h"
#include "link/hid_backend.h"

namespace korvel::link {

class HidapiBackend : public HidBackend {
  public:
    // devFolder holds the hidraw nodes; while they stay as they were, Enumerate gives the last
    // list again without asking the system.
    explicit HidapiBackend(std::string devFolder = "/dev");
    ~HidapiBackend() override;

    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId) override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;
    // A node this user may not read and write is NoPermission (hidraw nodes are opened
    // read-write); anything else is Other, with the system's reason.
    OpenFailure WhyNotOpened(const std::string& path) override;
    std::string StartError() const override;
    // The hidraw nodes in devFolder are watched for coming, going and new rights.
    bool CanWaitForDevices() const override;
    void WaitForDeviceChange(int timeoutMs) override;
    void WakeDeviceWait() override;

    // False when hidapi could not be initialised (enumeration then finds nothing).
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
    std::string devFolder_;
    std::mutex listMutex_;
    struct LastList {
        uint16_t vendorId = 0;
        std::string nodes;  // HidrawFingerprint when it was made
        std::vector<HidDeviceInfo> devices;
    };
    std::optional<LastList> last_;
    DeviceNodeWatch nodeWatch_;
};

}  // namespace korvel::link
