// Every reply of a whole read lost, then spoiled, one at a time: the console ends with exactly
// the processor's settings or with a clear failure, and never writes to the processor.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/protocol/image_sync.h"
#include "sim/sim_spec.h"
#include "virtual_link.h"

using namespace korvel;
using korvel::test::VirtualLink;

namespace {

// The simulated-time limit for one read; a read that neither ends nor fails within it fails the
// test.
constexpr int64_t kReadLimitMs = 30000;

// What a console holds of the processor, in the processor's own byte forms.
struct Held {
    std::vector<uint8_t> channel, system, group;
    std::vector<std::string> outputNames, presetNames;
    bool operator==(const Held&) const = default;
};

Held HeldBy(const ConsoleCore& c) {
    // The console's parameters are copied so that encoding does not touch the console itself. Only
    // the prefix of each work buffer that the model and firmware date size is taken, because the
    // buffers are larger than the smaller models' images.
    auto p = std::make_unique<DspParams>(c.params);
    EncodeChannelImage(*p);
    EncodeSystemImage(*p);
    EncodeGroupBlock(*p);
    Held h;
    const auto& im = p->images;
    h.channel.assign(im.channel.work.begin(),
                     im.channel.work.begin() + ChannelImageSize(p->modelIndex, p->firmwareDate));
    h.system.assign(im.system.work.begin(),
                    im.system.work.begin() + SystemImageSize(p->modelIndex, p->firmwareDate));
    h.group.assign(im.group.work.begin(), im.group.work.end());
    for (int k = 0; k < OutputCount(p->modelIndex); ++k)
        h.outputNames.push_back(NameText(p->outputs[k].name));
    for (const auto& n : p->presetNames)
        h.presetNames.push_back(NameText(n));
    return h;
}

struct DeviceMemory {
    std::vector<uint8_t> channel, system;
    std::array<uint8_t, 36> group;
    bool operator==(const DeviceMemory&) const = default;
};

DeviceMemory MemoryOf(sim::SimProcessor& d) {
    return {d.channelImage(), d.systemImage(), d.groupBlock()};
}

// A read counts as done only when the whole-read bits are set and timer 5 has stopped.
bool ReadDone(ConsoleCore& c) {
    return WholeReadDone(c.state) && !c.state.timer5Running;
}

// A processor whose settings and names all differ from the console's defaults, so that a model
// that was not read shows.
std::unique_ptr<sim::SimProcessor> TunedProcessor(const char* spec) {
    // The console reads the processor, then changes every output so no value equals a console
    // default. The 6000 ms advance lets the image writes reach the device, and the names are set
    // on the device directly.
    auto device = std::make_unique<sim::SimProcessor>(*sim::ParseSimSpec(spec));
    VirtualLink link(*device, {});
    EXPECT_TRUE(link.RunUntil([&] { return ReadDone(link.console()); }, kReadLimitMs));
    DspParams& p = link.console().params;
    for (int out = 0; out < OutputCount(p.modelIndex); ++out) {
        OutputChannel& o = p.outputs[out];
        o.level = static_cast<uint16_t>(10 * out + 5);
        o.delay = static_cast<uint16_t>(7 * out + 1);
        o.phase = out % 2 == 1;
        for (int b = 0; b < kBandCount; ++b)
            o.bands[b].gain = static_cast<uint16_t>(60 + (b * 7 + out * 3) % 180);
        o.hpf.slope = static_cast<uint8_t>(out % 8);
        // Each output routes to one of six bits in turn: output 7 gets 1 << 1.
        p.routing[out] = 1u << (out % 6);
        for (int i = 0; i < kInputSlots; ++i)
            p.inputLevels[out][i] = static_cast<uint8_t>((out + i) % 60);
    }
    p.masterVolume = 12;
    link.Advance(6000);
    EXPECT_EQ(PendingImageWrites(p), 0);
    for (int k = 0; k < 16; ++k) {
        const std::string name = "Out " + std::to_string(k + 1);
        std::copy(name.begin(), name.end(), device->channelNames()[k].begin());
    }
    const std::string preset = "Tune 3";
    std::copy(preset.begin(), preset.end(), device->presetName(3).begin());
    return device;
}

struct SweepCase {
    const char* spec;
};

class ReadFaultSweep : public ::testing::TestWithParam<SweepCase> {};

}  // namespace

TEST_P(ReadFaultSweep, EveryLostOrSpoiledReplyEndsRightOrFailsWithoutWriting) {
    const auto tuned = TunedProcessor(GetParam().spec);
    const DeviceMemory before = MemoryOf(*tuned);

    // The reference read runs on a copy, so the tuned processor stays untouched for every sweep
    // case.
    sim::SimProcessor clean = *tuned;
    VirtualLink reference(clean, {});
    ASSERT_TRUE(reference.RunUntil([&] { return ReadDone(reference.console()); }, kReadLimitMs));
    const Held expected = HeldBy(reference.console());
    ASSERT_EQ(expected.channel, before.channel) << "the fault-free read holds the processor";
    // The fault-free read's reply count bounds the sweep. Each of its replies is lost once and
    // spoiled once, so 2 × replies runs.
    const int replies = reference.repliesSent();

    int succeeded = 0, failed = 0;
    for (int k = 1; k <= replies; ++k) {
        for (const bool spoil : {false, true}) {
            sim::SimFaults faults;
            (spoil ? faults.corruptAt : faults.dropAt).insert(k);
            sim::SimProcessor device = *tuned;
            VirtualLink link(device, faults);
            ConsoleCore& c = link.console();
            const bool done = link.RunUntil(
                [&] { return ReadDone(c) || c.state.failureCountdown > 0; }, kReadLimitMs);
            const std::string at = (spoil ? "spoiled reply " : "lost reply ") + std::to_string(k);
            ASSERT_TRUE(done) << at << ": the read neither ended nor failed";
            // A read that wrongly ended with pending writes would send them within this second, so
            // the memory check after it catches them.
            link.Advance(1000);  // image writes would go out now
            EXPECT_TRUE(MemoryOf(device) == before) << at << ": the processor was written";
            // A failure is allowed by the loop but counted, and the read must not be marked whole.
            // A success must hold exactly the reference's model.
            if (c.state.failureCountdown > 0) {
                ++failed;
                EXPECT_FALSE(WholeReadDone(c.state)) << at;
            } else {
                ++succeeded;
                EXPECT_TRUE(HeldBy(c) == expected) << at << ": the model is not the processor's";
            }
        }
    }
    // Every single fault is mended by asking again: none needs to fail the read.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(succeeded, 2 * replies);
}

INSTANTIATE_TEST_SUITE_P(SixteenAndSixOutputs, ReadFaultSweep,
                         ::testing::Values(SweepCase{"R12"}, SweepCase{"R4"}),
                         [](const auto& info) { return std::string(info.param.spec); });
