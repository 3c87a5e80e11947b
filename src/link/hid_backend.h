#pragma once
// The console's view of USB HID: enumerate devices of a vendor, open a device path, read and
// write 65-byte reports (byte 0 is the report ID, always 0). Removal shows up as a read or write
// error on an open device.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel::link {

inline constexpr uint16_t kVendorId = 0x048E;
inline constexpr uint16_t kProductNormal = 0x5752;
inline constexpr uint16_t kProductBootLoader = 0x584F;

// Why Open refused a path.
struct OpenFailure {
    enum class Kind { NoPermission, Other };
    Kind kind = Kind::Other;
    std::string detail;  // the system's reason, as it says it ("Permission denied")
};

struct HidDeviceInfo {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// One open handle. A handle is used by one thread at a time (CancelRead excepted); the transport
// opens one handle for reading and another for writing.
class HidDevice {
  public:
    virtual ~HidDevice() = default;
    // Waits up to timeoutMs for one input report. Returns 65 when a report was read, 0 on
    // time-out, -1 when the device is gone or failed.
    // A negative time-out waits until a report comes or the device goes away; only handles that
    // can cancel a read are read that way.
    virtual int Read(HidReport& report, int timeoutMs) = 0;
    // Whether CancelRead can end a read waiting on another thread.
    virtual bool CanCancelRead() const { return false; }
    // Ends the read waiting on another thread, and every later one, with 0 (time-out): the
    // handle is about to be closed. Safe to call from any thread.
    virtual void CancelRead() {}
    // Writes one output report. Returns false when the write was not accepted.
    virtual bool Write(const HidReport& report) = 0;
};

class HidBackend {
  public:
    virtual ~HidBackend() = default;
    // Present HID interfaces with the given vendor ID, in enumeration order.
    virtual std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId) = 0;
    // Opens a path; nothing when it cannot be opened.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
    // Why Open(path) gave nothing, asked right after it did.
    virtual OpenFailure WhyNotOpened(const std::string& /*path*/) { return {}; }
    // Empty while the backend works; otherwise why it could not start (it then finds nothing).
    virtual std::string StartError() const { return {}; }
    // Whether WaitForDeviceChange can tell when devices may have come or gone. Without it the
    // discovery looks again every 100 ms.
    virtual bool CanWaitForDevices() const { return false; }
    // Waits until devices may have come, gone or changed their rights, WakeDeviceWait is
    // called, or timeoutMs passes. One thread waits at a time.
    virtual void WaitForDeviceChange(int /*timeoutMs*/) {}
    // Ends the current WaitForDeviceChange, or the next one. Any thread.
    virtual void WakeDeviceWait() {}
};

}  // namespace korvel::link
