// Whole conversations between the console's protocol logic and the simulated processor.

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "core/model/device_model.h"
#include "core/protocol/commands.h"
#include "core/protocol/report_stream.h"
#include "core/sync/replayer.h"
#include "sim/sim_processor.h"

using namespace korvel;

namespace {

// Passes reports both ways until both sides are quiet; records the text stream.
void Converse(sim::SimProcessor& device, Replayer& console, std::deque<HidReport> toDevice,
              std::string& stream) {
    // Works breadth-first: each console report goes to the device, each reply is fed to the
    // console, and the console's answers join the back of the queue. The loop ends once the
    // console answers nothing new. '>' marks console-to-device lines and '<' marks replies, in the
    // order they happen.
    while (!toDevice.empty()) {
        const HidReport r = toDevice.front();
        toDevice.pop_front();
        stream += FormatStreamLine('>', r) + "\n";
        for (const auto& reply : device.Handle(r)) {
            stream += FormatStreamLine('<', reply) + "\n";
            for (const auto& sent : console.Feed(reply))
                toDevice.push_back(sent);
        }
    }
}

std::unique_ptr<Replayer> Connect(sim::SimProcessor& device, std::string& stream) {
    auto console = std::make_unique<Replayer>();
    // Only the first DeviceInfoRequest is supplied. Every later request comes from the console's
    // own reactions, so the returned console has finished its whole initial read.
    Converse(device, *console, {sim::MakeReport(cmd::DeviceInfoRequest())}, stream);
    return console;
}

// Pairs a simulator spec with the model index the console is expected to decode from it.
struct ModelCase {
    const char* spec;
    int modelIndex;
};

class WholeConnection : public ::testing::TestWithParam<ModelCase> {};

}  // namespace

TEST_P(WholeConnection, ReadEditWriteAndReadBack) {
    std::string error;
    const auto spec = sim::ParseSimSpec(GetParam().spec, &error);
    ASSERT_TRUE(spec) << error;
    sim::SimProcessor device(*spec);
    // These are set before connecting, so the initial read must carry them to the console.
    device.channelNames()[0] = {'D', 'o', 'o', 'r', ' ', 'L'};
    device.systemImage()[2] = 0x7F;  // routing of output 1

    std::string stream;
    auto console = Connect(device, stream);
    const ConsoleCore& core = console->core();
    const DspParams& p = core.params;
    EXPECT_EQ(p.modelIndex, GetParam().modelIndex);
    EXPECT_EQ(p.firmwareDate, spec->firmwareDate);
    EXPECT_EQ(core.state.completionBits,
              kChannelDecoded | kSystemDecoded | kGroupDecoded | kNamesReceived);
    EXPECT_TRUE(core.state.presetNamesComplete);
    EXPECT_TRUE(core.state.timer4Running);
    EXPECT_EQ(ChannelDisplayName(p, 0), "Door L");
    // The value 0x7F written to system image byte 2 appears in the low byte of the first output's
    // routing.
    EXPECT_EQ(p.routing[0] & 0xFF, 0x7Fu);
    EXPECT_EQ(NameText(p.presetNames[1]), "Preset 1");

    // Nothing changed: nothing to write.
    EXPECT_TRUE(console->SyncUntilQuiet().empty());

    // An edit across all three images.
    // Old firmware keeps no settings for outputs 13..16 (the console forces their defaults).
    int last = OutputCount(p.modelIndex) - 1;
    // Caps the edited output at index 11. For example, a model with 16 outputs moves from index 15
    // to index 11.
    if (!HasFullOutputs(p.modelIndex, p.firmwareDate))
        last = std::min(last, 11);
    DspParams& edit = console->core().params;
    edit.outputs[0].bands[4].gain = 185;
    edit.outputs[last].level = 123;
    edit.outputs[last].lpf = {2, 3000, 3};
    edit.masterVolume = 9;
    edit.routing[last] = 0x3;
    edit.bridges[0] = true;
    edit.delayGroups[2] = 0x0005;
    // SyncUntilQuiet only collects the writes and does not send them. Each write must use one of
    // the three write codes, and byte 1 must stay at or below 60.
    const auto writes = console->SyncUntilQuiet();
    ASSERT_FALSE(writes.empty());
    for (const auto& w : writes) {
        const uint8_t code = w[2];
        EXPECT_TRUE(code == 0x11 || code == 0x16 || code == 0x1E) << int(code);
        EXPECT_LE(w[1], 60);
    }
    std::deque<HidReport> queue(writes.begin(), writes.end());
    // Sending the writes through Converse lets the device's replies reach the console and appends
    // everything to the recorded stream.
    Converse(device, *console, queue, stream);

    // A second console reads the processor and finds the edit.
    std::string second;
    // A new console with its own stream reads the processor, which proves the edit was stored on
    // the device and not only in the first console.
    auto reader = Connect(device, second);
    const DspParams& q = reader->core().params;
    EXPECT_EQ(q.outputs[0].bands[4].gain, 185);
    EXPECT_EQ(q.outputs[last].level, 123);
    EXPECT_EQ(q.outputs[last].lpf.freq, 3000);
    EXPECT_EQ(q.outputs[last].lpf.slope, 3);
    EXPECT_EQ(q.outputs[last].lpf.type, 2);
    EXPECT_EQ(q.masterVolume, 9);
    EXPECT_EQ(q.routing[last], 0x3u);
    EXPECT_EQ(q.delayGroups[2], 0x0005);
    // Bridge flags survive only on firmware that carries link data.
    if (HasLinkData(spec->firmwareDate)) {
        EXPECT_TRUE(q.bridges[0]);
    } else {
        EXPECT_FALSE(q.bridges[0]) << "old firmware carries no bridge flags";
    }

    // The recorded stream replays to the same console reactions.
    std::vector<StreamLine> lines;
    ASSERT_TRUE(ParseReportStream(stream, lines, error)) << error;
    auto replay = std::make_unique<Replayer>();
    std::vector<std::string> reacted, recorded;
    // Skips the first line, the initial DeviceInfoRequest. A replayer fed only replies never sends
    // that request, so it would not appear among the reactions.
    bool afterFirst = false;
    for (const auto& line : lines) {
        if (line.direction == '<') {
            for (const auto& r : replay->Feed(line.report))
                reacted.push_back(FormatStreamLine('>', r));
        } else if (afterFirst) {
            recorded.push_back(FormatStreamLine('>', line.report));
        }
        afterFirst = true;
    }
    // The recorded console side holds the reactions, then the edit's writes.
    ASSERT_GE(recorded.size(), reacted.size());
    // Cuts the recorded side to the length of the reactions, so the edit's writes are not part of
    // the comparison.
    recorded.resize(reacted.size());
    EXPECT_EQ(reacted, recorded);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, WholeConnection,
                         ::testing::Values(ModelCase{"R4", 0}, ModelCase{"QS46@190910", 0},
                                           ModelCase{"R6", 1}, ModelCase{"R6@190820", 1},
                                           ModelCase{"R4+", 1}, ModelCase{"QT12", 2},
                                           ModelCase{"QT12@201006", 2}, ModelCase{"Q8", 3},
                                           ModelCase{"R6+", 4}, ModelCase{"R12", 10},
                                           ModelCase{"QS12@190910", 10}, ModelCase{"R5", 12},
                                           ModelCase{"R10", 13}, ModelCase{"R10@200101", 13}),
                         [](const auto& info) {
                             // Test names may contain only letters, digits and underscores, so
                             // "QS46@190910" becomes "QS46_190910" and "R4+" becomes "R4_".
                             std::string name = info.param.spec;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });
