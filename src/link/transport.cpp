#include "link/transport.h"

#include <chrono>

#include <pthread.h>

#include "core/protocol/commands.h"
#include "core/protocol/transmitter.h"

namespace korvel::link {

namespace {
using Clock = std::chrono::steady_clock;

constexpr auto kPumpSpacing = std::chrono::milliseconds(5);
constexpr int kEnumeratePauseMs = 10;
constexpr int kNothingPluggedPauseMs = 100;
// While no processor is plugged in and the backend can tell when devices come, the discovery
// sleeps until they do, and looks anyway this often.
constexpr int kDeviceWaitMs = 1000;
constexpr int kReadTimeoutMs = 50;

// Names the calling thread (seen in debuggers and in /proc/<pid>/task/*/comm).
void NameThread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}
}  // namespace

Transport::Transport(HidBackend& backend, Transmitter& tx, LinkEvents& events)
    : backend_(backend), tx_(tx), events_(events) {}

Transport::~Transport() {
    Stop();
}

void Transport::Start() {
    if (pump_.joinable())
        return;
    stop_ = false;
    pump_ = std::thread(&Transport::PumpThread, this);
    reader_ = std::thread(&Transport::ReaderThread, this);
    dispatcher_ = std::thread(&Transport::DispatcherThread, this);
    discovery_ = std::thread(&Transport::DiscoveryThread, this);
}

void Transport::Stop() {
    {
        std::lock_guard lock(wakeMutex_);
        stop_ = true;
    }
    // Every thread wakes at once: those waiting for the link's own events, the pump and the
    // dispatcher waiting on their rings, and the reader waiting inside a read.
    wake_.notify_all();
    backend_.WakeDeviceWait();
    tx_.ring().WakeWaiters();
    receive_.WakeWaiters();
    {
        std::lock_guard lock(deviceMutex_);
        if (readHandle_)
            readHandle_->CancelRead();
    }
    for (std::thread* t : {&pump_, &reader_, &dispatcher_, &discovery_}) {
        if (t->joinable())
            t->join();
    }
    CloseDevice();
}

bool Transport::connected() const {
    return tx_.connected.load();
}

std::string Transport::devicePath() const {
    std::lock_guard lock(deviceMutex_);
    return path_;
}

bool Transport::SleepFor(int ms) {
    std::unique_lock lock(wakeMutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
    return !stop_.load();
}

void Transport::WaitForLinkChange(bool connectedNow) {
    std::unique_lock lock(wakeMutex_);
    wake_.wait(lock, [&] { return stop_.load() || tx_.connected.load() != connectedNow; });
}

void Transport::NotifyLinkChange() {
    // Taking the lock orders the change before the waiters' next look at it.
    { std::lock_guard lock(wakeMutex_); }
    wake_.notify_all();
}

void Transport::CloseDevice() {
    // Connected goes false first, so that the pump and the reader stop using the handles.
    tx_.connected = false;
    {
        std::lock_guard lock(deviceMutex_);
        if (readHandle_)
            readHandle_->CancelRead();
        readHandle_.reset();
        writeHandle_.reset();
    }
    NotifyLinkChange();
}

int Transport::changesWaiting() {
    std::lock_guard step(pumpMutex_);
    return tx_.ring().CountWaiting(cmd::ChangesProcessor);
}

void Transport::HandleFailure(const std::shared_ptr<HidDevice>& failed) {
    {
        std::lock_guard lock(deviceMutex_);
        // Only the handles of the open device count; a late failure of an old one is ignored.
        if (failed != readHandle_ && failed != writeHandle_)
            return;
    }
    if (!tx_.connected.load())
        return;
    CloseDevice();
    int unsent = 0;
    {
        // The pump has stopped using the ring once it sees the device closed.
        std::lock_guard step(pumpMutex_);
        unsent = tx_.ring().CountWaiting(cmd::ChangesProcessor);
    }
    events_.OnRemoved(unsent);
}

void Transport::PumpThread() {
    NameThread("link-pump");
    auto& ring = tx_.ring();
    int failures = 0;
    // The processor takes one report every 5 ms: no write starts before this moment.
    Clock::time_point nextWrite = Clock::now();
    for (;;) {
        // Nothing to write: sleep until a report is queued to an open processor.
        ring.WaitUntil([&] { return stop_.load() || (tx_.connected.load() && !ring.Empty()); });
        if (stop_.load())
            return;
        {
            std::unique_lock lock(wakeMutex_);
            if (wake_.wait_until(lock, nextWrite, [this] { return stop_.load(); }))
                return;
        }
        std::shared_ptr<HidDevice> failed;
        {
            std::lock_guard step(pumpMutex_);
            if (!tx_.connected.load() || ring.Empty()) {
                failures = 0;
                continue;
            }
            std::shared_ptr<HidDevice> dev;
            {
                std::lock_guard lock(deviceMutex_);
                dev = writeHandle_;
            }
            // One write in flight: the write returns when the report was accepted. A refused
            // report stays at the head of the ring and is tried again one spacing later.
            if (dev && dev->Write(ring.Front())) {
                ring.Pop();
                ++reportsWritten_;
                failures = 0;
            } else if (dev && ++failures >= kWriteFailuresAsRemoval) {
                failures = 0;
                failed = dev;
            }
            nextWrite = Clock::now() + kPumpSpacing;
        }
        if (failed)
            HandleFailure(failed);
    }
}

void Transport::ReaderThread() {
    NameThread("link-reader");
    HidReport report{};
    while (!stop_.load()) {
        std::shared_ptr<HidDevice> dev;
        {
            std::lock_guard lock(deviceMutex_);
            dev = tx_.connected.load() ? readHandle_ : nullptr;
        }
        if (!dev) {
            // Woken by the connect (or the stop).
            WaitForLinkChange(false);
            continue;
        }
        // A handle whose read can be ended from outside waits for as long as it takes; any
        // other is read in slices, so that the stop is seen within one slice.
        const int n = dev->Read(report, dev->CanCancelRead() ? -1 : kReadTimeoutMs);
        if (n < 0) {
            HandleFailure(dev);
            continue;
        }
        if (n == 0)
            continue;
        // A full receive ring makes the reader wait: no undispatched report is overwritten.
        while (!receive_.TryPushRaw(report)) {
            if (!SleepFor(1))
                return;
        }
    }
}

void Transport::DispatcherThread() {
    NameThread("link-dispatch");
    for (;;) {
        receive_.WaitUntil([this] { return stop_.load() || !receive_.Empty(); });
        // Every report that is waiting goes on, in arrival order, before the next wait.
        while (!stop_.load() && !receive_.Empty()) {
            const HidReport report = receive_.Front();
            events_.OnReport(report);
            receive_.Pop();
        }
        if (stop_.load())
            return;
    }
}

bool Transport::TryOpen(const HidDeviceInfo& info) {
    std::shared_ptr<HidDevice> reader = backend_.Open(info.path);
    std::shared_ptr<HidDevice> writer = backend_.Open(info.path);
    if (!reader || !writer)
        return false;
    const bool loader = info.productId == kProductBootLoader;
    {
        std::lock_guard step(pumpMutex_);
        // A new normal connection starts with an empty transmit ring; the boot loader keeps it.
        if (!loader)
            tx_.ring().Reset();
        std::lock_guard lock(deviceMutex_);
        readHandle_ = std::move(reader);
        writeHandle_ = std::move(writer);
        path_ = info.path;
        bootLoaderDevice_ = loader;
        tx_.connected = true;
    }
    // The reader starts reading and the pump writes what the boot loader kept.
    NotifyLinkChange();
    tx_.ring().WakeWaiters();
    return true;
}

LinkDiagnosis Transport::diagnosis() const {
    std::lock_guard lock(deviceMutex_);
    return diagnosis_;
}

void Transport::PublishDiagnosis(const LinkDiagnosis& diagnosis) {
    {
        std::lock_guard lock(deviceMutex_);
        if (diagnosisPublished_ && diagnosis == diagnosis_)
            return;
        diagnosis_ = diagnosis;
        diagnosisPublished_ = true;
    }
    events_.OnDiagnosis(diagnosis);
}

bool Transport::DiscoveryPass(const std::vector<HidDeviceInfo>& devices, LinkDiagnosis& diagnosis) {
    for (const auto& info : devices) {
        if (info.vendorId != kVendorId)
            continue;
        if (info.productId == kProductNormal || info.productId == kProductBootLoader) {
            // A device that cannot be opened is tried again on the next pass.
            if (TryOpen(info)) {
                diagnosis = {LinkDiagnosis::Kind::Connected, info.path, info.productId, {}};
                return true;
            }
            if (!diagnosis.blocking()) {
                const OpenFailure why = backend_.WhyNotOpened(info.path);
                diagnosis = {why.kind == OpenFailure::Kind::NoPermission
                                 ? LinkDiagnosis::Kind::NoAccess
                                 : LinkDiagnosis::Kind::CannotOpen,
                             info.path, info.productId, why.detail};
            }
        } else if (foreignReported_.insert({info.path, info.productId}).second) {
            // Another product of the vendor (a keyboard, a dongle) is said once and left alone.
            events_.OnForeignDevice(info);
        }
        if (!SleepFor(kEnumeratePauseMs))
            return false;
    }
    return false;
}

void Transport::DiscoveryThread() {
    NameThread("link-discovery");
    while (!stop_.load()) {
        if (tx_.connected.load()) {
            // While connected there is nothing to look for: wait for the removal.
            WaitForLinkChange(true);
            continue;
        }
        const auto devices = backend_.Enumerate(kVendorId);
        if (!SleepFor(kEnumeratePauseMs))
            return;
        LinkDiagnosis diagnosis;
        if (const std::string error = backend_.StartError(); !error.empty())
            diagnosis = {LinkDiagnosis::Kind::BackendFailed, {}, 0, error};
        const bool opened = DiscoveryPass(devices, diagnosis);
        if (stop_.load())
            return;
        PublishDiagnosis(diagnosis);
        if (opened) {
            events_.OnConnected(bootLoaderDevice_.load());
        } else if (diagnosis.kind == LinkDiagnosis::Kind::NoProcessor &&
                   backend_.CanWaitForDevices()) {
            // No processor among the devices (a keyboard of the vendor may stay plugged in):
            // nothing to look at until a device comes, goes or gets other rights.
            backend_.WaitForDeviceChange(kDeviceWaitMs);
        } else {
            // A processor that cannot be opened yet, or a backend that cannot say when
            // devices come: pause a little between passes.
            SleepFor(kNothingPluggedPauseMs);
        }
    }
}

}  // namespace korvel::link
