// The headless console against a simulated processor that loses, spoils and unplugs at random
// while edits keep coming. After every read the model must be the processor's, and every batch
// of edits that the console calls written must be in the processor. Runs for
// KORVEL_SOAK_SECONDS (default 20) with the seed KORVEL_SOAK_SEED (default 1).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/protocol/image_sync.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"

using namespace korvel;

namespace {

bool Pump(const std::function<bool()>& pred, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

struct Images {
    std::vector<uint8_t> channel, system;
    std::array<uint8_t, 36> group{};
    bool operator==(const Images&) const = default;
};

// The images the model encodes to (what the processor must hold once everything is written).
Images ModelImages(const DspParams& params) {
    auto p = std::make_unique<DspParams>(params);
    EncodeChannelImage(*p);
    EncodeSystemImage(*p);
    EncodeGroupBlock(*p);
    const auto& im = p->images;
    Images out;
    out.channel.assign(im.channel.work.begin(),
                       im.channel.work.begin() + ChannelImageSize(p->modelIndex, p->firmwareDate));
    out.system.assign(im.system.work.begin(),
                      im.system.work.begin() + SystemImageSize(p->modelIndex, p->firmwareDate));
    std::copy(im.group.work.begin(), im.group.work.end(), out.group.begin());
    return out;
}

Images ProcessorImages(sim::SimUsbDevice& device) {
    return device.WithProcessor([](sim::SimProcessor& p) {
        Images out{p.channelImage(), p.systemImage(), {}};
        out.group = p.groupBlock();
        return out;
    });
}

void RandomEdits(DspParams& p, std::mt19937& rng) {
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int outputs = OutputCount(p.modelIndex);
    for (int i = 0, n = 1 + pick(6); i < n; ++i) {
        OutputChannel& o = p.outputs[pick(outputs)];
        switch (pick(5)) {
            case 0:
                o.bands[pick(kBandCount)].gain = static_cast<uint16_t>(pick(kGainMax + 1));
                break;
            case 1:
                o.level = static_cast<uint16_t>(pick(kLevelOff + 1));
                break;
            case 2:
                o.delay = static_cast<uint16_t>(pick(p.maxDelay + 1));
                break;
            case 3:
                p.routing[pick(outputs)] ^= 1u << pick(6);
                break;
            default:
                p.masterVolume = static_cast<uint8_t>(pick(kMasterOff + 1));
                break;
        }
    }
}

}  // namespace

TEST(Soak, FaultyLinkNeverLeavesAWrongModelOrAnEditCalledWrittenThatIsMissing) {
    const int seconds = EnvInt("KORVEL_SOAK_SECONDS", 20);
    std::mt19937 rng(static_cast<unsigned>(EnvInt("KORVEL_SOAK_SEED", 1)));
    sim::SimBusOptions options;
    options.faults = *sim::ParseSimFaults("drop=0.01,corrupt=0.01,seed=" +
                                          std::to_string(EnvInt("KORVEL_SOAK_SEED", 1)));
    options.replugMs = 200;
    options.restartMs = 200;
    auto* backend = new sim::SimBackend(*sim::ParseSimSpec("R12"), options);
    ConsoleHost host{std::unique_ptr<link::HidBackend>(backend)};
    sim::SimUsbDevice& device = backend->device();
    int removals = 0;
    QObject::connect(&host, &ConsoleHost::deviceRemoved, [&removals] { ++removals; });
    host.Start();

    LinkState& st = host.state();
    auto readIn = [&] { return host.connected() && st.timer4Running && !st.timer5Running; };
    int reads = 0, failedReads = 0, wrongModels = 0, batches = 0, lostBatches = 0, missing = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        if (!Pump([&] { return readIn() || st.failureCountdown > 0; }, 15000)) {
            ADD_FAILURE() << "the read neither ended nor failed";
            break;
        }
        if (!readIn()) {
            // A read given up: plug the processor in again, as a user would.
            ++failedReads;
            st.failureCountdown = 0;  // the window's status line would count it down
            device.Unplug(100);
            Pump([&] { return !host.connected(); }, 2000);
            continue;
        }
        ++reads;
        if (!(ProcessorImages(device) == ModelImages(host.params())))
            ++wrongModels;

        // A few batches of edits on this connection, sometimes cut by an unplug.
        for (int batch = 0; batch < 5; ++batch) {
            const int removedBefore = removals;
            RandomEdits(host.params(), rng);
            ++batches;
            if (rng() % 8 == 0)
                device.Unplug(static_cast<int>(100 + rng() % 300));
            host.ResetQuietTicks();
            const bool quiet = Pump(
                [&] {
                    return removals != removedBefore ||
                           (host.quietSyncTicks() >= 1 && host.TransmitIdle());
                },
                10000);
            if (removals != removedBefore || !host.connected()) {
                ++lostBatches;
                break;  // the processor is read again; its values count from then on
            }
            ASSERT_TRUE(quiet) << "the edits were never written";
            if (!(ProcessorImages(device) == ModelImages(host.params())))
                ++missing;
        }
    }
    std::printf(
        "soak: %d reads (%d given up), %d wrong models; %d edit batches, %d cut by an "
        "unplug, %d called written but missing\n",
        reads, failedReads, wrongModels, batches, lostBatches, missing);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(wrongModels, 0);
    EXPECT_EQ(missing, 0);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
