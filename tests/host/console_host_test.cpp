// The headless console (link threads, sync controller timers) against the simulated processor.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/protocol/hid_report.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "sim_rig.h"

using namespace korvel;

using test::Pump;
using test::PumpFor;
using test::Rig;

// Runs a ConsoleHost, with its link threads and sync timers, against a simulated processor through
// the test Rig, and pumps the event loop until a condition holds. The parameterised test reads
// each listed model, edits the host's model, and decodes the simulated processor's images afresh
// to check that the edits arrived. The other tests cover idle polling, an unplug in the middle of
// the first read, and a bus that drops and corrupts replies.
class HostConnection : public ::testing::TestWithParam<const char*> {};

TEST_P(HostConnection, ReadsTheProcessorAndWritesEveryEdit) {
    Rig rig(GetParam());
    // The simulated processor is changed before the host reads it, so these values must come back
    // through the read.
    rig.device().WithProcessor([](sim::SimProcessor& p) {
        p.channelImage()[18] = 17;          // master volume
        p.systemImage()[3 * 2 + 2] = 0x3F;  // routing of output 3
    });
    // On a timeout the message shows how far the read got.
    ASSERT_TRUE(Pump([&] { return rig.ReadComplete(); }))
        << "progress " << rig.host->state().progress;
    DspParams& p = rig.host->params();
    EXPECT_EQ(p.masterVolume, 17);
    EXPECT_EQ(p.routing[2] & 0xFF, 0x3Fu);

    // The last output index depends on the model and firmware: OutputCount is capped at 16 or at
    // 12. For a model with 12 outputs, last is 11.
    const int last = std::min(OutputCount(p.modelIndex),
                              HasFullOutputs(p.modelIndex, p.firmwareDate) ? 16 : 12) -
                     1;
    p.outputs[last].bands[30].gain = 3;
    p.outputs[0].delay = 480;
    p.inputLevels[1][4] = 22;
    // Waits until nothing is left to send and more than one quiet sync tick has passed. The delay
    // of 480 must also have reached the device's channel image: its byte 1 is 480 & 0xFF = 224.
    ASSERT_TRUE(Pump([&] {
        const auto img = rig.DeviceChannelImage();
        return rig.host->TransmitIdle() && rig.host->quietSyncTicks() > 1 && img[1] == (480 & 0xFF);
    }));
    // A separate ConsoleCore decodes the processor's own images, so the check does not read the
    // host's model back.
    ConsoleCore fresh;
    // Model and firmware date are copied so the images are decoded as the same model as on the
    // host.
    fresh.params.modelIndex = p.modelIndex;
    fresh.params.firmwareDate = p.firmwareDate;
    rig.device().WithProcessor([&](sim::SimProcessor& d) {
        fresh.params.images.channel.Store(0, d.channelImage().data(), d.channelImage().size());
        fresh.params.images.system.Store(0, d.systemImage().data(), d.systemImage().size());
    });
    DecodeChannelImage(fresh.params);
    DecodeSystemImage(fresh.params);
    EXPECT_EQ(fresh.params.outputs[last].bands[30].gain, 3);
    EXPECT_EQ(fresh.params.outputs[0].delay, 480);
    EXPECT_EQ(fresh.params.inputLevels[1][4], 22);
}

INSTANTIATE_TEST_SUITE_P(Models, HostConnection,
                         ::testing::Values("R12", "R5@190910", "QS46", "R6@190820", "QT12@201006"));

TEST(HostLink, IdleTrafficIsTheDeviceInformationRequestEvery300ms) {
    Rig rig("R10");
    ASSERT_TRUE(Pump([&] { return rig.ReadComplete(); }));
    // Reports from the first 300 ms after the read are drained, so only steady idle traffic is
    // counted.
    PumpFor(300);
    rig.device().TakeWritten();
    PumpFor(1500);
    const auto written = rig.device().TakeWritten();
    // Five polls in 1.5 s; a loaded machine delays the 10 ms timer, so fewer may come, never
    // more than one per 300 ms.
    ASSERT_GE(written.size(), 1u);
    // 1500 ms at one poll per 300 ms gives five, and one more is allowed for timing at the edges
    // of the window.
    ASSERT_LE(written.size(), 6u);
    for (const auto& r : written) {
        EXPECT_EQ(FramedBytes(r), (std::vector<uint8_t>{0, 2, 1, 2, 3}));
    }
}

TEST(HostLink, UnplugDuringTheReadAndReplugReadsTheWholeDeviceAgain) {
    Rig rig("R12");
    ASSERT_TRUE(Pump([&] { return rig.host->state().progress > 200; }));
    int removals = 0;
    QObject::connect(rig.host.get(), &ConsoleHost::deviceRemoved, [&] { ++removals; });
    // The device is plugged in again 300 ms later, while the read had passed a progress of 200.
    rig.device().Unplug(300);
    ASSERT_TRUE(Pump([&] { return removals == 1; }));
    EXPECT_FALSE(rig.host->connected());
    // Clearing the completion bits makes ReadComplete wait for a fresh read, not the bits left
    // over from before.
    rig.host->state().completionBits = 0;
    ASSERT_TRUE(Pump([&] { return rig.ReadComplete(); }));
    // The read after the replug identifies the model, so the whole device was read again.
    EXPECT_EQ(rig.host->params().modelIndex, 10);
}

TEST(HostLink, LostAndCorruptedRepliesStillGiveTheRightModel) {
    sim::SimBusOptions options;
    options.faults.drop = 0.004;
    options.faults.corrupt = 0.004;
    // A fixed seed makes every run drop and corrupt the same replies.
    options.faults.seed = 11;
    Rig rig("QT12", options);
    rig.device().WithProcessor([](sim::SimProcessor& p) {
        for (int b = 0; b < 31; ++b)
            p.channelImage()[19 + 194 * 2 + 62 + 2 * b + 1] = 100;  // output 3: +5 dB
    });
    // Lost image chunks are asked again; the names and the group block are not, so only the two
    // images are waited for.
    const LinkState& st = rig.host->state();
    // Mask 3 covers the two image bits. The limit is raised to 20 s because lost chunks are asked
    // for again.
    ASSERT_TRUE(Pump([&] { return (st.completionBits & 3) == 3; }, 20000))
        << "bits " << st.completionBits << " failure " << st.failureCountdown << " mends "
        << st.mendResends;
    EXPECT_GT(rig.host->reportsWritten(), 0);
    const DspParams& p = rig.host->params();
    for (int b = 0; b < 31; ++b)
        EXPECT_EQ(p.outputs[2].bands[b].gain, 100) << b;
    // Every one of the 12 outputs kept band 0's frequency, which a corrupted reply accepted as
    // data would have changed.
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(p.outputs[o].bands[0].freq, 20) << o;
}
