#include "link/transport.h"

#include <chrono>

#include "core/protocol/commands.h"
#include "core/protocol/transmitter.h"

namespace korvel::link {

namespace {
constexpr int kPumpPeriodMs = 5;
constexpr int kDispatchPauseMs = 2;
constexpr int kDispatchIdleMs = 5;
constexpr int kConnectedPollMs = 100;
constexpr int kEnumeratePauseMs = 10;
constexpr int kReadTimeoutMs = 50;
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
    wake_.notify_all();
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

void Transport::CloseDevice() {
    // Connected goes false first, so that the pump and the reader stop using the handles.
    tx_.connected = false;
    std::lock_guard lock(deviceMutex_);
    readHandle_.reset();
    writeHandle_.reset();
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
    int failures = 0;
    while (SleepFor(kPumpPeriodMs)) {
        std::shared_ptr<HidDevice> failed;
        {
            std::lock_guard step(pumpMutex_);
            auto& ring = tx_.ring();
            if (!tx_.connected.load() || ring.Empty()) {
                failures = 0;
                continue;
            }
            std::shared_ptr<HidDevice> dev;
            {
                std::lock_guard lock(deviceMutex_);
                dev = writeHandle_;
            }
            if (!dev)
                continue;
            // One write in flight: the write returns when the report was accepted. A refused
            // report stays at the head of the ring and is tried again on the next tick.
            if (dev->Write(ring.Front())) {
                ring.Pop();
                ++reportsWritten_;
                failures = 0;
            } else if (++failures >= kWriteFailuresAsRemoval) {
                failures = 0;
                failed = dev;
            }
        }
        if (failed)
            HandleFailure(failed);
    }
}

void Transport::ReaderThread() {
    HidReport report{};
    while (!stop_.load()) {
        std::shared_ptr<HidDevice> dev;
        {
            std::lock_guard lock(deviceMutex_);
            dev = tx_.connected.load() ? readHandle_ : nullptr;
        }
        if (!dev) {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(kReadTimeoutMs),
                           [this] { return stop_.load(); });
            continue;
        }
        const int n = dev->Read(report, kReadTimeoutMs);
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
    while (!stop_.load()) {
        if (receive_.Empty()) {
            SleepFor(kDispatchIdleMs);
            continue;
        }
        const HidReport report = receive_.Front();
        events_.OnReport(report);
        receive_.Pop();
        SleepFor(kDispatchPauseMs);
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
    wake_.notify_all();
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
    while (!stop_.load()) {
        if (tx_.connected.load()) {
            SleepFor(kConnectedPollMs);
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
            SleepFor(kConnectedPollMs);
        } else {
            // Nothing plugged, or only devices that cannot be opened or are not processors (a
            // keyboard of the vendor stays plugged in): pause a little between passes.
            SleepFor(kConnectedPollMs);
        }
    }
}

}  // namespace korvel::link
