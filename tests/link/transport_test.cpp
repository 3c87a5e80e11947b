// The link threads against a scripted device.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/protocol/commands.h"
#include "core/protocol/transmitter.h"
#include "fake_backend.h"
#include "link/transport.h"

using namespace korvel;
using namespace std::chrono_literals;

namespace {

HidReport Framed(const Payload& p) {
    HidReport r{};
    FrameReport(r, p.data(), static_cast<int>(p.size()));
    return r;
}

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
    void OnForeignDevice() override { ++foreign; }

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
};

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

class TransportTest : public ::testing::Test {
  protected:
    test::FakeBackend backend;
    Transmitter tx;
    RecordingEvents events;
    link::Transport transport{backend, tx, events};
};

}  // namespace

TEST_F(TransportTest, FindsTheProcessorWritesAndDispatchesInOrder) {
    backend.SetReply([](const HidReport& in) {
        std::vector<HidReport> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(Framed({0x0D, static_cast<uint8_t>(i), in[2]}));
        return out;
    });
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    ASSERT_TRUE(WaitFor([&] { return events.Connects().size() == 1; }));
    EXPECT_FALSE(events.Connects()[0]);
    EXPECT_EQ(backend.opens(), 2) << "one handle for reading, one for writing";

    for (int i = 0; i < 10; ++i)
        tx.SendPacket({0x13, static_cast<uint8_t>(i)});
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
    backend.RefuseWrites(3);
    tx.SendPacket({0x01, 0x02});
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
    backend.RefuseWrites(2);
    for (uint8_t i = 0; i < 8; ++i)
        tx.SendPacket({0x13, i});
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
    backend.RefuseWrites(1000000);
    tx.SendPacket({0x01, 0x02});
    for (uint8_t i = 0; i < 3; ++i)
        tx.SendPacket({0x16, 0, i, 0x55});  // system image writes
    tx.SendPacket({0x13});
    ASSERT_TRUE(WaitFor([&] { return events.removals >= 1; }));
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
    tx.SendPacket({0x01, 0x02});
    EXPECT_TRUE(tx.ring().Empty()) << "sends are dropped while disconnected";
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

TEST_F(TransportTest, ForeignProductIsReportedOnceAndNotOpened) {
    transport.Start();
    backend.Plug(0x1234);
    ASSERT_TRUE(WaitFor([&] { return events.foreign == 1; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(events.foreign, 1);
    EXPECT_FALSE(transport.connected());
    EXPECT_EQ(backend.opens(), 0);
}

TEST_F(TransportTest, ManyRepliesAtOnceAreAllDispatchedWithoutLoss) {
    // More replies than the receive ring holds: the reader waits instead of overwriting.
    backend.SetReply([](const HidReport&) {
        std::vector<HidReport> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(Framed({0x04, static_cast<uint8_t>(i)}));
        }
        return out;
    });
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    tx.SendPacket({0x0F, 99, 0xFF});
    ASSERT_TRUE(WaitFor([&] { return events.ReportCount() == 200; }, 10s));
    const auto reports = events.Reports();
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(reports[i][3], i);
}

TEST_F(TransportTest, StopEndsEveryThreadWhileConnected) {
    transport.Start();
    backend.Plug(link::kProductNormal);
    ASSERT_TRUE(WaitFor([&] { return transport.connected(); }));
    for (int i = 0; i < 20; ++i)
        tx.SendPacket({0x13});
    transport.Stop();
    EXPECT_FALSE(transport.connected());
}
