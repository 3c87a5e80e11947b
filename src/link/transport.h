#pragma once
// The device link: finds the processor, opens it, keeps a read pending into the receive ring,
// writes the transmit ring one report every 5 ms, and hands every received report on in order.
// Its threads sleep while there is nothing to do: each waits for the event that gives it work
// (a report queued, a report received, a connect or a removal) and the stop wakes them all.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "core/protocol/packet_ring.h"
#include "link/hid_backend.h"
#include "link/link_diagnosis.h"

namespace korvel {
class Transmitter;
}

namespace korvel::link {

// What the link tells the console. Called on the link's own threads.
class LinkEvents {
  public:
    virtual ~LinkEvents() = default;
    // A processor was opened (in its boot loader when bootLoader is true).
    virtual void OnConnected(bool bootLoader) = 0;
    // One received report, in arrival order (dispatcher thread). The next report is taken only
    // after this returns.
    virtual void OnReport(const HidReport& report) = 0;
    // The open processor went away (a read failed, or its writes kept failing).
    // unsentReports: the commands that change the processor still waiting in the transmit ring
    // then; they never reach it.
    virtual void OnRemoved(int unsentReports) = 0;
    // A device of the vendor with an unknown product ID was found: reported once per device
    // (path and product ID) for the life of the transport; the device is never opened.
    virtual void OnForeignDevice(const HidDeviceInfo& device) = 0;
    // What the discovery sees changed (no processor, one it cannot open, HID access that
    // could not start, one open). Reported once at the first pass, then on every change.
    virtual void OnDiagnosis(const LinkDiagnosis& diagnosis) = 0;
};

// Threads: Start/Stop: the owner's thread only. connected(), devicePath(), diagnosis(),
// reportsWritten(), changesWaiting(): any thread. LinkEvents are called on the link threads.
class Transport {
  public:
    // Consecutive refused writes after which the processor counts as gone (half a second of
    // pump ticks): a device that takes nothing would otherwise leave the console waiting on a
    // full transmit ring.
    static constexpr int kWriteFailuresAsRemoval = 100;

    Transport(HidBackend& backend, Transmitter& tx, LinkEvents& events);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Starts the pump, reader, dispatcher and discovery threads.
    void Start();
    // Ends the threads and closes the device.
    void Stop();

    bool connected() const;
    bool bootLoaderDevice() const { return bootLoaderDevice_.load(); }
    std::string devicePath() const;
    LinkDiagnosis diagnosis() const;
    // Number of reports the pump has written (for tests and benchmarks).
    long reportsWritten() const { return reportsWritten_.load(); }
    // Reports that change the processor's settings and wait in the transmit ring; a report the
    // pump is writing counts until the processor took it.
    int changesWaiting();

  private:
    void PumpThread();
    void ReaderThread();
    void DispatcherThread();
    void DiscoveryThread();
    bool TryOpen(const HidDeviceInfo& info);
    // One enumeration pass: opens the first processor it can; what it saw goes to diagnosis.
    bool DiscoveryPass(const std::vector<HidDeviceInfo>& devices, LinkDiagnosis& diagnosis);
    void PublishDiagnosis(const LinkDiagnosis& diagnosis);
    void CloseDevice();
    void HandleFailure(const std::shared_ptr<HidDevice>& failed);
    bool SleepFor(int ms);  // false when stopping
    // Waits until connected() is no longer connectedNow, or the link stops.
    void WaitForLinkChange(bool connectedNow);
    void NotifyLinkChange();

    HidBackend& backend_;
    Transmitter& tx_;
    LinkEvents& events_;
    PacketRing receive_;

    mutable std::mutex deviceMutex_;  // guards the handles and the path
    std::shared_ptr<HidDevice> readHandle_;
    std::shared_ptr<HidDevice> writeHandle_;
    std::string path_;
    std::atomic<bool> bootLoaderDevice_{false};
    std::mutex pumpMutex_;  // one pump step at a time against a ring reset

    std::atomic<bool> stop_{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<long> reportsWritten_{0};
    std::set<std::pair<std::string, uint16_t>> foreignReported_;  // discovery thread only
    LinkDiagnosis diagnosis_;                                     // under deviceMutex_
    bool diagnosisPublished_ = false;                             // discovery thread only

    std::thread pump_, reader_, dispatcher_, discovery_;
};

}  // namespace korvel::link
