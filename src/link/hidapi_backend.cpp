/*
 * Implements the HID backend on hidapi, and every call first checks that hid_init worked.
 * Enumerate keeps the last list together with the hidraw fingerprint it was made under. While the
 * vendor and the fingerprint stay the same, it returns that list without calling hid_enumerate.
 * Open wraps each hidapi handle in a device that puts report ID 0 in front of what it reads.
 * Device waits go straight to the node watch on the same folder.
 */
#include "link/hidapi_backend.h"

#include <hidapi.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "link/hidraw_nodes.h"

namespace korvel::link {

namespace {

// hidraw hands out the 64 data bytes without the report ID; the rest of the console always
// sees 65-byte reports with ID 0 in front.
class HidapiDevice : public HidDevice {
  public:
    explicit HidapiDevice(hid_device* dev) : dev_(dev) {}
    ~HidapiDevice() override { hid_close(dev_); }

    int Read(HidReport& report, int timeoutMs) override {
        unsigned char buf[kReportSize] = {};
        const int n = hid_read_timeout(dev_, buf, kReportSize - 1, timeoutMs);
        if (n < 0)
            return -1;
        if (n == 0)
            return 0;
        // Clearing first matters for short reads: with n = 10, bytes 11 to 64 are zero and not
        // left over from the previous report.
        report.fill(0);
        report[0] = 0;
        for (int i = 0; i < n && i < kReportSize - 1; ++i)
            report[1 + i] = buf[i];
        return kReportSize;
    }

    bool Write(const HidReport& report) override {
        return hid_write(dev_, report.data(), report.size()) >= 0;
    }

  private:
    hid_device* dev_;
};

}  // namespace

// nodeWatch_ is declared after devFolder_, so it is built from the moved-in folder and not from
// the emptied argument.
HidapiBackend::HidapiBackend(std::string devFolder)
    : devFolder_(std::move(devFolder)), nodeWatch_(devFolder_) {
    ok_ = hid_init() == 0;
}

bool HidapiBackend::CanWaitForDevices() const {
    return ok_ && nodeWatch_.ok();
}

void HidapiBackend::WaitForDeviceChange(int timeoutMs) {
    nodeWatch_.Wait(timeoutMs);
}

void HidapiBackend::WakeDeviceWait() {
    nodeWatch_.Wake();
}

HidapiBackend::~HidapiBackend() {
    if (ok_)
        hid_exit();
}

std::vector<HidDeviceInfo> HidapiBackend::Enumerate(uint16_t vendorId) {
    std::vector<HidDeviceInfo> out;
    if (!ok_)
        return out;
    std::lock_guard lock(listMutex_);
    const std::optional<std::string> nodes = HidrawFingerprint(devFolder_);
    // When the folder cannot be listed, nodes is empty. The cache is then never used, and it is
    // cleared after the fresh enumeration.
    if (nodes && last_ && last_->vendorId == vendorId && last_->nodes == *nodes)
        return last_->devices;
    hid_device_info* list = hid_enumerate(vendorId, 0);
    for (hid_device_info* d = list; d; d = d->next) {
        out.push_back({d->path ? d->path : "", d->vendor_id, d->product_id});
    }
    hid_free_enumeration(list);
    if (nodes)
        last_ = LastList{vendorId, *nodes, out};
    else
        last_.reset();
    return out;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path) {
    if (!ok_)
        return nullptr;
    hid_device* dev = hid_open_path(path.c_str());
    if (!dev)
        return nullptr;
    return std::make_unique<HidapiDevice>(dev);
}

}  // namespace korvel::link

namespace korvel::link {

OpenFailure HidapiBackend::WhyNotOpened(const std::string& path) {
    // If read-write access would be granted, the rights are not the cause, so the failure is Other
    // with a fixed reason.
    if (::access(path.c_str(), R_OK | W_OK) == 0)
        return {OpenFailure::Kind::Other, "the device refused to open"};
    const int error = errno;
    const OpenFailure::Kind kind = error == EACCES || error == EPERM
                                       ? OpenFailure::Kind::NoPermission
                                       : OpenFailure::Kind::Other;
    return {kind, std::strerror(error)};
}

std::string HidapiBackend::StartError() const {
    return ok_ ? std::string() : std::string("hidapi could not be initialised");
}

}  // namespace korvel::link
