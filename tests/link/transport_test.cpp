// The link threads against a scripted device.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"
#include "core/protocol/transmitter.h"
#include "fake_backend.h"
#include "link/transport.h"

using namespace korvel;
using namespace std::chrono_literals;

namespace {

// Wraps a payload in a HID report the way the processor's replies arrive, for reply functions and
// injections.
HidReport Framed(const Payload& p) {
    HidReport r{};
    FrameReport(r, p.data(), static_cast<int>(p.size()));
    return r;
}

// The transport calls these from its own threads: the vectors are guarded by m and the accessors
// return copies, while the counters are atomics read without the lock.
class RecordingEvents : public link::LinkEvents {
  public:
    void OnConnected(bool bootLoader) override {
        std::lock_guard lock(m);
        connects.push_back(bootLoader);
    }
    void OnReport(const HidReport& r) override {
        std::lock_guard lock(m);
        reports.push_back(r);
    }
    void OnRemoved(int unsentReports) override {
        ++removals;
        lastUnsent = unsentReports;
    }
    void OnForeignDevice(const link::HidDeviceInfo& device) override {
        std::lock_guard lock(m);
        foreignSeen.push_back(device);
        ++foreign;
    }
    void OnDiagnosis(const link::LinkDiagnosis& d) override {
        std::lock_guard lock(m);
        diagnoses.push_back(d);
    }
    std::vector<link::LinkDiagnosis> Diagnoses() {
        std::lock_guard lock(m);
        return diagnoses;
    }
    std::vector<link::HidDeviceInfo> ForeignSeen() {
        std::lock_guard lock(m);
        return foreignSeen;
    }
    // False until the first diagnosis, so a wait for a kind cannot pass on an empty list.
    bool LastDiagnosisIs(link::LinkDiagnosis::Kind kind) {
        std::lock_guard lock(m);
        return !diagnoses.empty() && diagnoses.back().kind == kind;
    }

    std::size_t ReportCount() {
        std::lock_guard lock(m);
        return reports.size();
    }
    std::vector<HidReport> Reports() {
        std::lock_guard lock(m);
        return reports;
    }
    std::vector<bool> Connects() {
        std::lock_guard lock(m);
        return connects;
    }

    std::mutex m;
    std::vector<bool> connects;
    std::vector<HidReport> reports;
    std::atomic<int> removals{0};
    std::atomic<int> lastUnsent{-1};
    std::atomic<int> foreign{0};
    std::vector<link::HidDeviceInfo> foreignSeen;
    std::vector<link::LinkDiagnosis> diagnoses;
};

// Polls every 2 ms until the limit, then asks once more so a condition that turned true in the
// last sleep still counts.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return pred();
}

// transport is declared last, so it is built after, and destroyed before, the backend, transmitter
// and events it refers to.
class TransportTest : public ::testing::Test {
  protected:
    test::FakeBackend backend;
    Transmitter tx;
    RecordingEvents events;
    link::Transport transport{backend, tx, events};
};

}  // namespace

TEST_F(TransportTest, FindsTheProcessorWritesAndDispatchesInOrder) {
    // Each write gets three replies numbered 0, 1 and 2, so ten writes give 30 reports; in-order
    // dispatch makes report k carry k % 3.
    backend.SetReply([](const HidReport& in) {
        std::vector<HidReport> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(Framed({Code(Reply::PresetName), static_cast<uint8_t>(i), in[2]}));
        return out;
    });
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    ASSERT_TRUE(WaitFor([&] { return events.Connects().size() == 1; }));
    EXPECT_FALSE(events.Connects()[0]);
    // The fake counts successful opens, so two here means the transport opened the processor's
    // node twice.
    EXPECT_EQ(backend.opens(), 2) << "one handle for reading, one for writing";

    for (int i = 0; i < 10; ++i)
        tx.SendPacket({Code(Command::GroupBlockRequest), static_cast<uint8_t>(i)});
    ASSERT_TRUE(WaitFor([&] { return events.ReportCount() == 30; }));
    const auto written = backend.Written();
    ASSERT_EQ(written.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(written[i][3], i) << "written in queue order";
    const auto reports = events.Reports();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i][3], i % 3) << i;
    }
}

TEST_F(TransportTest, RefusedWriteIsRetriedUntilAccepted) {
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    // Three refusals, then acceptance: Written holds only the accepted report, so size 1 means the
    // retries ended in a success.
    backend.RefuseWrites(3);
    tx.SendPacket({Code(Command::DeviceInfo), kDeviceInfoKind});
    ASSERT_TRUE(WaitFor([&] { return backend.Written().size() == 1; }));
    EXPECT_EQ(backend.refusedWrites(), 3);
    EXPECT_EQ(FramedBytes(backend.Written()[0]), (std::vector<uint8_t>{0, 2, 1, 2, 3}));
}

// The processor takes one report every 5 ms: reports queued together, and a refused one tried
// again, leave at least that far apart.
TEST_F(TransportTest, WritesKeepTheProcessorsPace) {
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    // Two refused tries plus eight accepted writes give ten stamps, and every gap between them,
    // retries included, must be at least 5 ms.
    backend.RefuseWrites(2);
    for (uint8_t i = 0; i < 8; ++i)
        tx.SendPacket({Code(Command::GroupBlockRequest), i});
    ASSERT_TRUE(WaitFor([&] { return backend.Written().size() == 8; }));
    const auto times = backend.WriteTimes();
    ASSERT_EQ(times.size(), 10u);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 5ms) << "write " << i;
}

TEST_F(TransportTest, DeviceThatTakesNoWriteCountsAsRemovedWithItsUnsentChanges) {
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    // Refusals that never end: the transport must give up after kWriteFailuresAsRemoval of them
    // and report a removal.
    backend.RefuseWrites(1000000);
    tx.SendPacket({Code(Command::DeviceInfo), kDeviceInfoKind});
    for (uint8_t i = 0; i < 3; ++i)
        tx.SendPacket({Code(Command::SystemImageWrite), 0, i, 0x55});  // system image writes
    tx.SendPacket({Code(Command::GroupBlockRequest)});
    ASSERT_TRUE(WaitFor([&] { return events.removals >= 1; }));
    // Of the five packets queued, only the three SystemImageWrite ones are counted as unsent
    // changes.
    EXPECT_EQ(events.lastUnsent, 3) << "the three writes never reached the processor";
    EXPECT_GE(backend.refusedWrites(), link::Transport::kWriteFailuresAsRemoval);
}

TEST_F(TransportTest, UnplugIsNoticedAndReplugReconnects) {
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    backend.Unplug();
    ASSERT_TRUE(WaitFor([&] { return events.removals == 1; }));
    EXPECT_FALSE(transport.connected());
    tx.SendPacket({Code(Command::DeviceInfo), kDeviceInfoKind});
    // While disconnected the packet never reaches the ring, so nothing is left to send after a
    // replug.
    EXPECT_TRUE(tx.ring().Empty()) << "sends are dropped while disconnected";
    // A new path shows the transport looks the device up again instead of reusing the old node.
    backend.Plug(link::kProductNormal, "fake:1");
    ASSERT_TRUE(WaitFor([&] { return events.Connects().size() == 2; }));
    EXPECT_EQ(transport.devicePath(), "fake:1");
    EXPECT_EQ(events.removals, 1);
}

TEST_F(TransportTest, BootLoaderDeviceKeepsTheRingAndIsReported) {
    transport.Start();
    backend.Plug(link::kProductBootLoader);
    ASSERT_TRUE(WaitFor([&] { return events.Connects().size() == 1; }));
    EXPECT_TRUE(events.Connects()[0]);
    EXPECT_TRUE(transport.bootLoaderDevice());
}

// The product id is not the processor's, so it is reported without being opened; the 300 ms sleep
// spans several discovery passes, and the count must stay at one.
TEST_F(TransportTest, ForeignProductIsReportedOnceAndNotOpened) {
    transport.Start();
    backend.Plug(0x1234);
    ASSERT_TRUE(WaitFor([&] { return events.foreign == 1; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(events.foreign, 1);
    EXPECT_FALSE(transport.connected());
    EXPECT_EQ(backend.opens(), 0);
}

TEST_F(TransportTest, ForeignDevicesAreReportedOncePerDeviceAndTheProcessorBesideThemOpens) {
    // Plugged before Start, so the first pass already sees both foreign devices beside an empty
    // processor slot.
    backend.PlugForeign(0x1234, "fake:kbd");
    backend.PlugForeign(0xABCD, "fake:dongle");
    transport.Start();
    ASSERT_TRUE(WaitFor([&] { return events.foreign == 2; }));
    std::this_thread::sleep_for(300ms);  // several passes: each device is still said once
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    EXPECT_EQ(transport.devicePath(), "fake:0");
    backend.Unplug();
    ASSERT_TRUE(WaitFor([&] { return events.removals == 1; }));
    // The same device plugged again at another node, and a new one, are said once more each.
    backend.UnplugForeign();
    backend.PlugForeign(0x1234, "fake:kbd2");
    backend.PlugForeign(0xABCD, "fake:dongle");
    ASSERT_TRUE(WaitFor([&] { return events.foreign == 3; }));
    std::this_thread::sleep_for(300ms);
    const auto seen = events.ForeignSeen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].path, "fake:kbd");
    EXPECT_EQ(seen[0].productId, 0x1234);
    EXPECT_EQ(seen[1].path, "fake:dongle");
    EXPECT_EQ(seen[1].productId, 0xABCD);
    EXPECT_EQ(seen[2].path, "fake:kbd2");
}

TEST_F(TransportTest, DiagnosisSaysWhyNoProcessorIsOpenAndFollowsEveryChange) {
    using Kind = link::LinkDiagnosis::Kind;
    transport.Start();
    ASSERT_TRUE(WaitFor([&] { return events.LastDiagnosisIs(Kind::NoProcessor); }));

    // Refusal is set before the plug, so the very first open attempt already fails with no
    // permission.
    backend.RefuseOpens({link::OpenFailure::Kind::NoPermission, "Permission denied"});
    backend.Plug(link::kProductBootLoader, "/dev/hidraw7");
    ASSERT_TRUE(WaitFor([&] { return events.LastDiagnosisIs(Kind::NoAccess); }));
    auto d = transport.diagnosis();
    EXPECT_EQ(d.path, "/dev/hidraw7");
    EXPECT_EQ(d.productId, link::kProductBootLoader);
    EXPECT_FALSE(transport.connected());

    // The reason changes while the device stays plugged; the diagnosis still follows, with the new
    // detail.
    backend.RefuseOpens({link::OpenFailure::Kind::Other, "Device or resource busy"});
    ASSERT_TRUE(WaitFor([&] { return events.LastDiagnosisIs(Kind::CannotOpen); }));
    EXPECT_EQ(transport.diagnosis().detail, "Device or resource busy");

    // Access granted (the rule installed): the processor opens and the problem is gone.
    backend.AllowOpens();
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    ASSERT_TRUE(WaitFor([&] { return events.LastDiagnosisIs(Kind::Connected); }));
    backend.Unplug();
    ASSERT_TRUE(WaitFor([&] { return events.LastDiagnosisIs(Kind::NoProcessor); }));

    // Each change is reported once, not on every pass.
    std::this_thread::sleep_for(300ms);
    std::vector<Kind> kinds;
    for (const auto& x : events.Diagnoses())
        kinds.push_back(x.kind);
    // Five entries for five changes: the sleep above spans several passes, yet no kind repeats.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::NoProcessor, Kind::NoAccess, Kind::CannotOpen,
                                        Kind::Connected, Kind::NoProcessor}));
}

TEST_F(TransportTest, BackendThatCannotStartIsDiagnosed) {
    // With a start error the fake's Enumerate returns nothing, so only StartError tells this case
    // from an empty machine.
    backend.FailStart("hidapi could not be initialised");
    transport.Start();
    ASSERT_TRUE(
        WaitFor([&] { return events.LastDiagnosisIs(link::LinkDiagnosis::Kind::BackendFailed); }));
    EXPECT_EQ(transport.diagnosis().detail, "hidapi could not be initialised");
    // A failed backend counts as blocking, unlike a diagnosis that may clear by itself.
    EXPECT_TRUE(transport.diagnosis().blocking());
}

TEST_F(TransportTest, ManyRepliesAtOnceAreAllDispatchedWithoutLoss) {
    // More replies than the receive ring holds: the reader waits instead of overwriting.
    backend.SetReply([](const HidReport&) {
        std::vector<HidReport> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(Framed({Code(Reply::ChannelChunk), static_cast<uint8_t>(i)}));
        }
        return out;
    });
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    tx.SendPacket({Code(Command::Read), 99, kReadCurrent});
    // A longer limit, since the reader may have to wait for the dispatcher to drain the ring many
    // times.
    ASSERT_TRUE(WaitFor([&] { return events.ReportCount() == 200; }, 10s));
    const auto reports = events.Reports();
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(reports[i][3], i);
}

// A backend that can tell when devices come lets the discovery sleep while no processor is
// plugged in: only a plug or an unplug (or the stop) makes it look again.
TEST_F(TransportTest, DiscoverySleepsUntilDevicesChangeWhenTheBackendCanTell) {
    // Turned on before Start, so the discovery can sleep from the first pass; one enumeration
    // before the wait shows it did not poll.
    backend.WatchDevices();
    transport.Start();
    ASSERT_TRUE(WaitFor([&] { return backend.waitingForDevices(); }));
    EXPECT_EQ(backend.enumerations(), 1);

    // Another product of the vendor: looked at once, then the discovery sleeps again.
    backend.PlugForeign(0x1234, "fake:kbd");
    // The foreign plug counts as a change: the discovery wakes, enumerates once more, reports the
    // device and sleeps again.
    ASSERT_TRUE(WaitFor([&] { return events.foreign.load() == 1 && backend.waitingForDevices(); }));
    EXPECT_EQ(backend.enumerations(), 2);

    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    backend.Unplug();
    ASSERT_TRUE(WaitFor([&] { return events.removals.load() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return backend.waitingForDevices(); }));

    // The stop ends the wait: the fake's wait has no time-out of its own.
    transport.Stop();
    EXPECT_FALSE(backend.waitingForDevices());
    // At least three waits: after the first pass, after the foreign plug and after the unplug.
    EXPECT_GE(backend.deviceWaits(), 3);
}

// A processor that cannot be opened yet is looked at again without waiting for a change.
TEST_F(TransportTest, ProcessorThatCannotBeOpenedIsTriedAgainWithoutADeviceChange) {
    // A plugged processor whose opens are refused: enumerations keep rising while deviceWaits
    // stays 0, so the discovery retries on its own instead of sleeping until a device change.
    backend.WatchDevices();
    backend.RefuseOpens({link::OpenFailure::Kind::Other, "busy"});
    backend.Plug(link::kProductNormal);
    transport.Start();
    ASSERT_TRUE(WaitFor([&] { return backend.enumerations() >= 3; }));
    EXPECT_EQ(backend.deviceWaits(), 0);
    backend.AllowOpens();
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
}

TEST_F(TransportTest, StopEndsEveryThreadWhileConnected) {
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    // Twenty packets are left queued, so Stop ends the threads while the writer still has work.
    for (int i = 0; i < 20; ++i)
        tx.SendPacket({Code(Command::GroupBlockRequest)});
    transport.Stop();
    EXPECT_FALSE(transport.connected());
}
