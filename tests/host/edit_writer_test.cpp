// Writing an edit through the link threads to the simulated processor, also when the processor
// goes away in the middle of the writes.

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/model/device_model.h"
#include "core/protocol/protocol_codes.h"
#include "host/edit_writer.h"
#include "sim_rig.h"

using namespace korvel;
using test::Rig;

namespace {

// Touches the first and the last chunk of the channel image, the system image, a name, a
// preset name, the source and the setup word.
constexpr const char* kEdit = R"({
    "masterVolume": 9, "source": 5, "setupWord": 15618,
    "presetNames": ["", "Club", "", "", "", "", ""],
    "outputs": {"2": {"name": "Door L", "routing": 3},
                "16": {"level": 77, "bands": {"31": {"gain": 3}}}}
})";

// Writes a JSON edit to the simulated processor with WriteEditToProcessor and checks the outcome
// in three situations: the processor stays connected, it is unplugged at its first image write and
// comes back, and it never comes back. A final test checks that an edit the model can't take is
// refused and nothing is sent. UnplugAtFirstWrite polls the reports the device received on a 1 ms
// timer and unplugs it once. ExpectProcessorHoldsTheEdit compares the processor's images byte for
// byte with the host's shadow images. Text reads a name field up to its first NUL, at most 20
// bytes.
std::string Text(const uint8_t* bytes) {
    return std::string(reinterpret_cast<const char*>(bytes),
                       strnlen(reinterpret_cast<const char*>(bytes), 20));
}

// The processor holds exactly what the console's model holds, and that is the edit.
void ExpectProcessorHoldsTheEdit(Rig& rig) {
    const DspParams& p = rig.host->params();
    EXPECT_EQ(p.masterVolume, 9);
    // The edit's keys count from 1, so output "16" band "31" is outputs[15].bands[30].
    EXPECT_EQ(p.outputs[15].bands[30].gain, 3);
    rig.device().WithProcessor([&](sim::SimProcessor& d) {
        // The shadows are the host's copy of what it wrote; std::equal runs over the device's
        // whole image, so the shadows must be at least as long.
        const auto& channel = p.images.channel.shadow;
        const auto& system = p.images.system.shadow;
        EXPECT_TRUE(std::equal(d.channelImage().begin(), d.channelImage().end(), channel.begin()));
        EXPECT_TRUE(std::equal(d.systemImage().begin(), d.systemImage().end(), system.begin()));
        EXPECT_EQ(d.channelImage()[18], 9);
        // Output "2" of the edit is index 1 here, and preset name 1 is the second entry of
        // presetNames.
        EXPECT_EQ(Text(d.channelNames()[1].data()), "Door L");
        EXPECT_EQ(Text(d.presetName(1).data()), "Club");
        EXPECT_EQ(d.source, 5);
        EXPECT_EQ(d.setupWord, 15618u);
    });
}

// Unplugs the processor once, right after it took the first image write, and plugs it in again
// after replugMs (never when negative).
struct UnplugAtFirstWrite {
    UnplugAtFirstWrite(Rig& rig, int replugMs) {
        QObject::connect(&timer, &QTimer::timeout, [&rig, replugMs, this] {
            // Once the unplug has happened, the timer keeps firing but does nothing.
            if (fired)
                return;
            // Until the first read completes, written reports are drained and ignored, so only
            // writes made after the read are looked at.
            if (!armed) {
                armed = rig.ReadComplete();
                rig.device().TakeWritten();
                return;
            }
            for (const HidReport& r : rig.device().TakeWritten()) {
                // Byte 2 of a report holds the command code, the same byte checked against
                // DeviceInfo below.
                if (r[2] == Code(Command::ChannelImageWrite) && !fired) {
                    fired = true;
                    // A negative replugMs leaves the device unplugged for good.
                    if (replugMs >= 0)
                        rig.device().Unplug(replugMs);
                    else
                        rig.device().Unplug();
                }
            }
        });
        // A 1 ms interval makes it likely the unplug lands right after the first image write,
        // before the writes finish.
        timer.start(1);
    }
    QTimer timer;
    // armed turns true once the first read is complete; fired turns true after the single unplug.
    bool armed = false;
    bool fired = false;
};

}  // namespace

TEST(EditWriter, TheProcessorHoldsEveryPartOfAWrittenEdit) {
    Rig rig("R12@211212");
    const EditWriteResult r = WriteEditToProcessor(*rig.host, kEdit, QDeadlineTimer(10000));
    ASSERT_EQ(r.status, EditWriteResult::Status::Written) << r.message.toStdString();
    // The first test expects exactly two merges; the unplug test expects at least three.
    EXPECT_EQ(r.merges, 2);
    ExpectProcessorHoldsTheEdit(rig);
}

TEST(EditWriter, AnUnplugDuringTheWritesWritesTheEditAgainAfterTheNextRead) {
    Rig rig("R12@211212");
    // The processor comes back 300 ms after the unplug, well within the 15 s deadline.
    UnplugAtFirstWrite unplug(rig, 300);
    QStringList notes;
    const EditWriteResult r = WriteEditToProcessor(*rig.host, kEdit, QDeadlineTimer(15000),
                                                   [&](const QString& n) { notes << n; });
    // Without this check, a run where the writes finished before the watcher armed would pass
    // without testing the unplug.
    ASSERT_TRUE(unplug.fired);
    ASSERT_EQ(r.status, EditWriteResult::Status::Written) << r.message.toStdString();
    EXPECT_GE(r.merges, 3);
    // A single note is expected, saying the processor went away during the writes.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains("went away during the writes"));
    ExpectProcessorHoldsTheEdit(rig);
}

TEST(EditWriter, AProcessorThatDoesNotComeBackEndsTheWriteWithAClearFailure) {
    Rig rig("R12@211212");
    UnplugAtFirstWrite unplug(rig, -1);
    // With no replug, the write must end at its 4 s deadline with the failure message, not with
    // Written.
    const EditWriteResult r = WriteEditToProcessor(*rig.host, kEdit, QDeadlineTimer(4000));
    ASSERT_TRUE(unplug.fired);
    EXPECT_EQ(r.status, EditWriteResult::Status::TimedOut);
    EXPECT_EQ(r.message, "the processor went away and did not come back");
}

TEST(EditWriter, AnEditTheModelCannotTakeIsRefusedAndNothingIsSent) {
    Rig rig("R5");
    // The read must finish first, and its traffic is drained, so that any later report would come
    // from the refused edit.
    ASSERT_TRUE(test::Pump([&] { return rig.ReadComplete(); }));
    rig.device().TakeWritten();
    const EditWriteResult r = WriteEditToProcessor(
        *rig.host, R"({"masterVolume": 3, "outputs": {"12": {"level": 5}}})", QDeadlineTimer(5000));
    EXPECT_EQ(r.status, EditWriteResult::Status::Refused);
    // The edit's key "12" names an output the R5 does not have.
    EXPECT_TRUE(r.message.contains("outputs.12 is not an output of the R5"))
        << r.message.toStdString();
    // Waits long enough for idle polling to run; anything other than DeviceInfo would mean part of
    // the edit was sent.
    test::PumpFor(300);
    for (const HidReport& sent : rig.device().TakeWritten())
        EXPECT_EQ(sent[2], Code(Command::DeviceInfo)) << "only device information requests";
}
