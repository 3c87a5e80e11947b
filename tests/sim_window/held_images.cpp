/*
 * Snapshots the three images the simulated processor holds, lists the bytes where two snapshots
 * differ, and counts the console's image writes until none arrive for a while. The count keeps Qt
 * events flowing through qWait while taking the reports the device received, so the console goes
 * on running while the test waits.
 */
#include "held_images.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

#include "core/protocol/protocol_codes.h"
#include "sim/backend/sim_backend.h"

namespace korvel::test {

namespace {

// Only the common length is compared, so extra bytes in a longer vector go unreported; a = {1, 2}
// and b = {1, 5, 9} give "1:2>5 ".
std::string Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::string out;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            out +=
                std::to_string(i) + ":" + std::to_string(a[i]) + ">" + std::to_string(b[i]) + " ";
    }
    return out;
}

}  // namespace

HeldImages HeldBy(sim::SimBackend& sim) {
    // The group block is copied from its begin/end range into a vector so that all three images
    // compare as vectors.
    return sim.device().WithProcessor([](sim::SimProcessor& p) {
        return HeldImages{
            p.channelImage(), p.systemImage(), {p.groupBlock().begin(), p.groupBlock().end()}};
    });
}

std::string DescribeDifference(const HeldImages& expected, const HeldImages& held) {
    return "channel " + Diff(expected.channel, held.channel) + "\nsystem " +
           Diff(expected.system, held.system) + "\ngroup " + Diff(expected.group, held.group);
}

bool IsImageWrite(const HidReport& report) {
    const uint8_t command = report[2];  // after the report ID and the length
    return command == Code(Command::ChannelImageWrite) ||
           command == Code(Command::SystemImageWrite) || command == Code(Command::GroupBlockWrite);
}

int ImageWritesUntilQuiet(sim::SimBackend& sim) {
    int writes = 0;
    QElapsedTimer quiet;
    quiet.start();
    // Each image write restarts the timer, so the loop ends only after kImageWritesQuietMs with
    // none; writes at 50 and 200 ms return 2 after about 500 ms.
    while (quiet.elapsed() < kImageWritesQuietMs) {
        QTest::qWait(10);
        // Reports that are not image writes are taken but neither counted nor allowed to restart
        // the quiet timer.
        for (const HidReport& r : sim.device().TakeWritten()) {
            if (IsImageWrite(r)) {
                ++writes;
                quiet.restart();
            }
        }
    }
    return writes;
}

}  // namespace korvel::test
