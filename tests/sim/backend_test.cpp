// The simulated processor behind the console's HID backend interface: enumeration, handles
// that die with their plug-in, paced replies, faults, restarts, and calls from several threads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"
#include "core/sync/console_core.h"
#include "sim/backend/sim_backend.h"

using namespace korvel;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Value-initialises the report, so any byte that FrameReport does not write stays zero, and then
// frames the payload into it. Every request in these tests is built this way.
HidReport Framed(const Payload& p) {
    HidReport r{};
    FrameReport(r, p.data(), static_cast<int>(p.size()));
    return r;
}

// Reads until the device stays quiet for quietMs (or fails).
std::vector<HidReport> ReadAll(link::HidDevice& h, int quietMs = 150) {
    std::vector<HidReport> out;
    HidReport r;
    // The loop stops at the first Read that does not return a full report. That can be a quiet
    // timeout, which returns 0, or a dead handle, which returns -1, so a lost device also ends the
    // collection.
    while (h.Read(r, quietMs) == kReportSize)
        out.push_back(r);
    return out;
}

// Waits until the backend lists the processor again; its product ID, or 0 after 3 s.
uint16_t WaitForPlugIn(sim::SimBackend& backend) {
    // Polls every 5 ms, which catches the 30 ms restart and 60 ms replug delays of Quick soon
    // after they pass. Callers check the result against 0 to detect that the device never came
    // back.
    const auto end = Clock::now() + 3s;
    while (Clock::now() < end) {
        const auto found = backend.Enumerate(link::kVendorId);
        if (!found.empty())
            return found[0].productId;
        std::this_thread::sleep_for(5ms);
    }
    return 0;
}

// Shortens the restart and replug delays so that tests waiting for the processor to return finish
// quickly. It also carries any fault string the test parsed.
sim::SimBusOptions Quick(sim::SimFaults faults = {}) {
    sim::SimBusOptions o;
    o.faults = faults;
    o.restartMs = 30;
    o.replugMs = 60;
    return o;
}

// The R4 answers a read with 75 channel chunks and 7 system chunks.
constexpr int kR4ReadReports = 75 + 7;
// Asks for 75 channel chunks from the current settings, which gives the 75 + 7 replies counted
// above.
const HidReport kReadR4 = Framed(cmd::ReadRequest(75, cmd::kReadCurrent));

}  // namespace

TEST(SimBackend, ListsAndOpensOnlyTheProcessor) {
    sim::SimBackend backend(*sim::ParseSimSpec("R4"));
    const auto found = backend.Enumerate(link::kVendorId);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, sim::SimBackend::kPath);
    EXPECT_EQ(found[0].productId, link::kProductNormal);
    EXPECT_TRUE(backend.Enumerate(0x1234).empty());
    EXPECT_EQ(backend.Open("sim:1"), nullptr);
    auto h = backend.Open(found[0].path);
    ASSERT_NE(h, nullptr);
    HidReport r;
    // A zero timeout with nothing queued returns 0, not -1. Only a dead handle gives -1.
    EXPECT_EQ(h->Read(r, 0), 0) << "nothing asked, nothing to read";
    ASSERT_TRUE(h->Write(Framed(cmd::DeviceInfoRequest())));
    ASSERT_EQ(h->Read(r, 1000), kReportSize);
    EXPECT_TRUE(ReportChecksumOk(r));
    // Byte 2 of a reply holds its code, and the device info reply uses 0x01.
    EXPECT_EQ(r[2], 0x01);
}

TEST(SimBackend, BusFaultsListOtherDevicesFirstAndRefuseTheFirstOpens) {
    sim::SimBusOptions bus;
    // "foreign" adds a second device with product 0x1234 ahead of the processor, and "no-access=2"
    // refuses the first two opens of the processor.
    bus.faults = *sim::ParseSimFaults("foreign=1234,no-access=2");
    sim::SimBackend backend(*sim::ParseSimSpec("R4"), bus);
    const auto found = backend.Enumerate(link::kVendorId);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].productId, 0x1234);
    EXPECT_EQ(found[0].path, "sim:foreign:1234");
    EXPECT_EQ(found[1].path, sim::SimBackend::kPath);
    EXPECT_EQ(backend.Open(found[0].path), nullptr);
    // Opening the foreign device is refused with kind Other, which tells it apart from the
    // permission failures below.
    EXPECT_EQ(backend.WhyNotOpened(found[0].path).kind, link::OpenFailure::Kind::Other);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(backend.Open(found[1].path), nullptr) << i;
        EXPECT_EQ(backend.WhyNotOpened(found[1].path).kind, link::OpenFailure::Kind::NoPermission);
    }
    EXPECT_NE(backend.Open(found[1].path), nullptr);
}

TEST(SimBackend, RepliesComeInOrderAboutOnePerMillisecond) {
    sim::SimBackend backend(*sim::ParseSimSpec("R4"));
    auto h = backend.Open(sim::SimBackend::kPath);
    const auto start = Clock::now();
    ASSERT_TRUE(h->Write(kReadR4));
    const auto replies = ReadAll(*h);
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(kR4ReadReports));
    for (int k = 0; k < kR4ReadReports; ++k) {
        // Channel chunks carry 0x04 and system chunks carry 0x0E. Byte 3 counts each kind from 0,
        // so k = 80 must be system chunk 5.
        EXPECT_EQ(replies[k][2], k < 75 ? 0x04 : 0x0E);
        EXPECT_EQ(replies[k][3], k < 75 ? k : k - 75);
    }
    // The last quiet wait is part of the time; the pacing alone takes at least 82 ms.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kR4ReadReports));
}

TEST(SimBackend, SlowAddsToEveryReply) {
    // "slow=5" adds 5 ms on top of the normal pacing of about 1 ms per reply.
    sim::SimBackend backend(*sim::ParseSimSpec("R4"), Quick(*sim::ParseSimFaults("slow=5")));
    auto h = backend.Open(sim::SimBackend::kPath);
    const auto start = Clock::now();
    // All ten requests are queued before any reply is read, so the replies still come out paced
    // one after another.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(h->Write(Framed(cmd::DeviceInfoRequest())));
    HidReport r;
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(h->Read(r, 1000), kReportSize);
    // Ten replies at 1 ms pacing plus 5 ms each give the 60 ms floor.
    EXPECT_GE(Clock::now() - start, 60ms);
}

TEST(SimBackend, UnpluggedHandlesFailForGood) {
    sim::SimBackend backend(*sim::ParseSimSpec("R6"));
    auto h = backend.Open(sim::SimBackend::kPath);
    // The read request leaves replies queued, which shows that Unplug discards them instead of
    // letting the handle drain them.
    ASSERT_TRUE(h->Write(kReadR4));
    backend.device().Unplug();
    HidReport r;
    EXPECT_EQ(h->Read(r, 100), -1) << "queued replies went with the device";
    EXPECT_FALSE(h->Write(Framed(cmd::DeviceInfoRequest())));
    EXPECT_TRUE(backend.Enumerate(link::kVendorId).empty());
    EXPECT_EQ(backend.Open(sim::SimBackend::kPath), nullptr);

    backend.device().Plug();
    EXPECT_EQ(backend.Enumerate(link::kVendorId).size(), 1u);
    // Plugging in again does not revive a handle from an earlier plug-in. Only a handle opened
    // after Plug works.
    EXPECT_EQ(h->Read(r, 0), -1) << "a handle of the earlier plug-in stays dead";
    EXPECT_FALSE(h->Write(Framed(cmd::DeviceInfoRequest())));
    auto fresh = backend.Open(sim::SimBackend::kPath);
    ASSERT_TRUE(fresh->Write(Framed(cmd::DeviceInfoRequest())));
    EXPECT_EQ(fresh->Read(r, 1000), kReportSize);
}

TEST(SimBackend, ReaderBlockedWithoutTimeOutWakesOnUnplug) {
    sim::SimBackend backend(*sim::ParseSimSpec("R6"));
    auto h = backend.Open(sim::SimBackend::kPath);
    // The result starts at 1, so a final -1 can only come from the Read returning because of the
    // unplug.
    std::atomic<int> result{1};
    std::thread reader([&] {
        HidReport r;
        // A timeout of -1 waits without limit, so only a report or the unplug can end this call.
        result = h->Read(r, -1);
    });
    // Gives the reader time to block before the device disappears. Without this, the test would
    // only check a handle that was already dead.
    std::this_thread::sleep_for(20ms);
    backend.device().Unplug();
    reader.join();
    EXPECT_EQ(result, -1);
}

TEST(SimBackend, UnplugFaultComesOnceAndTheDeviceReturns) {
    // "unplug=5" removes the device after five replies. The second full read below shows that the
    // fault does not fire again after replug.
    sim::SimBackend backend(*sim::ParseSimSpec("R4"), Quick(*sim::ParseSimFaults("unplug=5")));
    auto h = backend.Open(sim::SimBackend::kPath);
    ASSERT_TRUE(h->Write(kReadR4));
    HidReport r;
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(h->Read(r, 1000), kReportSize) << i;
    // The sixth reply never arrives, and the handle fails instead of timing out.
    EXPECT_EQ(h->Read(r, 1000), -1);
    EXPECT_TRUE(backend.Enumerate(link::kVendorId).empty());
    EXPECT_EQ(WaitForPlugIn(backend), link::kProductNormal);
    auto again = backend.Open(sim::SimBackend::kPath);
    ASSERT_TRUE(again->Write(kReadR4));
    EXPECT_EQ(ReadAll(*again).size(), static_cast<std::size_t>(kR4ReadReports));
}

TEST(SimBackend, LostAndCorruptedRepliesFollowTheSeed) {
    // Each call builds a new backend, so the drop and corrupt choices start again from the given
    // seed.
    auto conversation = [](uint64_t seed) {
        sim::SimBackend backend(
            *sim::ParseSimSpec("R4"),
            Quick(*sim::ParseSimFaults("drop=0.1,corrupt=0.1,seed=" + std::to_string(seed))));
        auto h = backend.Open(sim::SimBackend::kPath);
        EXPECT_TRUE(h->Write(kReadR4));
        return ReadAll(*h);
    };
    const auto first = conversation(11);
    EXPECT_EQ(conversation(11), first);
    // A different seed must change which replies are lost or damaged.
    EXPECT_NE(conversation(12), first);
    EXPECT_LT(first.size(), static_cast<std::size_t>(kR4ReadReports)) << "some were lost";
    int bad = 0;
    for (const auto& r : first)
        bad += !ReportChecksumOk(r);
    // Corrupted replies still arrive, so a failed ReportChecksumOk is the only way to tell them
    // apart.
    EXPECT_GT(bad, 0) << "some arrived with a wrong sum";
}

TEST(SimBackend, ConcurrentReaderWriterAndDiscovery) {
    sim::SimBackend backend(*sim::ParseSimSpec("R10"));
    // Replies to requests written on one handle are read on a second handle of the same plug-in.
    auto reading = backend.Open(sim::SimBackend::kPath);
    auto writing = backend.Open(sim::SimBackend::kPath);
    constexpr int kRequests = 200;
    std::atomic<bool> done{false};
    // Enumerates without pause while the other threads write and read, and the count must stay 1
    // throughout.
    std::thread discovery([&] {
        while (!done) {
            EXPECT_EQ(backend.Enumerate(link::kVendorId).size(), 1u);
        }
    });
    std::thread writer([&] {
        for (int i = 0; i < kRequests; ++i) {
            EXPECT_TRUE(writing->Write(Framed(cmd::DeviceInfoRequest())));
        }
    });
    int infos = 0;
    HidReport r;
    // Counts only DeviceInfo replies. The loop stops after 200 of them, or if 2 s pass with no
    // report.
    while (infos < kRequests && reading->Read(r, 2000) == kReportSize)
        infos += r[2] == Code(Reply::DeviceInfo);
    // Stopped only after reading ends, so discovery overlaps the whole exchange.
    done = true;
    writer.join();
    discovery.join();
    EXPECT_EQ(infos, kRequests);
    // The processor records exactly 200 requests, so none were lost or duplicated by the
    // concurrent writes.
    EXPECT_EQ(backend.device().TakeWritten().size(), static_cast<std::size_t>(kRequests));
}

TEST(SimBackend, RestartsComeBackUnderTheProductOfTheNewMode) {
    sim::SimBackend backend(*sim::ParseSimSpec("R12"), Quick());
    auto h = backend.Open(sim::SimBackend::kPath);
    // FactoryReset restarts the processor, and the open handle dies at once.
    ASSERT_TRUE(h->Write(Framed(cmd::FactoryReset())));
    HidReport r;
    // With a zero timeout, Read returns -1 immediately, which shows the handle is already dead
    // before the restart delay ends.
    EXPECT_EQ(h->Read(r, 0), -1);
    EXPECT_EQ(WaitForPlugIn(backend), link::kProductNormal);

    h = backend.Open(sim::SimBackend::kPath);
    ASSERT_TRUE(h->Write(Framed(cmd::StartFirmwareUpdate())));
    // After StartFirmwareUpdate, the device returns under the boot loader product instead of the
    // normal product.
    EXPECT_EQ(WaitForPlugIn(backend), link::kProductBootLoader);
    h = backend.Open(sim::SimBackend::kPath);
    ASSERT_EQ(h->Read(r, 1000), kReportSize);
    EXPECT_EQ(ReportPayload(r), Payload{Code(Reply::LoaderReady)}) << "the loader announces itself";
}

TEST(SimBackend, FirmwareUpdateWithTheConsoleDispatcherAcrossReplugs) {
    sim::SimBackend backend(*sim::ParseSimSpec("R12"), Quick());
    ConsoleCore console;
    std::vector<uint8_t> file(1000);
    // Bytes 0..998 hold i*13 modulo 256; for example, byte 20 is 4. The last byte collects the sum
    // of all the others modulo 256.
    for (std::size_t i = 0; i + 1 < file.size(); ++i) {
        file[i] = static_cast<uint8_t>(i * 13);
        file.back() = static_cast<uint8_t>(file.back() + file[i]);
    }
    console.state.firmwareImage = file;
    console.tx.connected = true;
    console.tx.SendPacket(cmd::StartFirmwareUpdate());

    // One thread plays discovery, reader, dispatcher and pump in turn.
    std::unique_ptr<link::HidDevice> h = backend.Open(sim::SimBackend::kPath);
    std::vector<uint16_t> products = {link::kProductNormal};
    const auto end = Clock::now() + 10s;
    // Stops after 10 s or once three products have been seen: the normal product, then the boot
    // loader, then the normal product again.
    while (Clock::now() < end && products.size() < 3) {
        auto& ring = console.tx.ring();
        // Sends queued reports in order. A failed write leaves the report in the ring and falls
        // through to the read.
        while (h && !ring.Empty()) {
            if (!h->Write(ring.Front()))
                break;
            ring.Pop();
        }
        HidReport r;
        // A missing handle counts as -1, so it goes down the same rediscovery path as a device
        // that vanished.
        const int got = h ? h->Read(r, 20) : -1;
        if (got == kReportSize)
            console.dispatcher.Dispatch(r);
        // Quiet timeouts and dispatched reports keep looping. Only a negative result means the
        // device is gone.
        if (got >= 0)
            continue;
        // Removed: find it again.
        h.reset();
        const uint16_t product = WaitForPlugIn(backend);
        ASSERT_NE(product, 0);
        products.push_back(product);
        h = backend.Open(sim::SimBackend::kPath);
        // Reports queued for the old plug-in are dropped, not sent to the device that came back.
        while (!ring.Empty())
            ring.Pop();
        if (product == link::kProductBootLoader) {
            // The console's sync logic must accept the loader when it appears. The loader's
            // reports then reach the console through the same Read and Dispatch path.
            ASSERT_TRUE(console.sync.OnBootLoaderFound());
        }
    }
    EXPECT_EQ(products, (std::vector<uint16_t>{link::kProductNormal, link::kProductBootLoader,
                                               link::kProductNormal}));
    // The processor must hold the file without its last byte, and progress must reach 1000, the
    // file's full size.
    const std::vector<uint8_t> data(file.begin(), file.end() - 1);
    EXPECT_EQ(
        backend.device().WithProcessor([](sim::SimProcessor& p) { return p.installedFirmware(); }),
        data);
    EXPECT_EQ(console.state.progress, 1000);
}
