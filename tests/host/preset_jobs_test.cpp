// The preset manager's jobs end to end: the console host with its link threads and timers
// against the simulated processor, real files in a temporary folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "core/model/dsp_params.h"
#include "core/preset/single_preset_file.h"
#include "core/protocol/protocol_codes.h"
#include "host/console_host.h"
#include "host/presets/preset_jobs.h"
#include "sim/backend/sim_backend.h"

using namespace korvel;

namespace {

// Each job gets 20 s. Deadline builds a fresh timer per call, so every job's limit counts from the
// moment it starts.
constexpr int kJobMs = 20000;

QDeadlineTimer Deadline() {
    return QDeadlineTimer(kJobMs);
}

// The host takes ownership of the backend through the unique_ptr, so the raw pointer stays usable
// only while the host lives. Start runs in the constructor, so the link threads and timers are
// live before any test step.
struct JobsRig {
    explicit JobsRig(const char* spec, sim::SimBusOptions options = {}) {
        backend = new sim::SimBackend(*sim::ParseSimSpec(spec), options);
        host = std::make_unique<ConsoleHost>(std::unique_ptr<link::HidBackend>(backend));
        host->Start();
    }
    // Runs f on the simulated processor and returns its result. The tests' lambdas return 0 when
    // they only act, because a value is always returned.
    template <typename F>
    decltype(auto) Processor(F&& f) {
        return backend->device().WithProcessor(std::forward<F>(f));
    }
    // The preset memory of the processor, block by block.
    std::vector<uint8_t> Memory() {
        // Blocks are joined in order 0 to blockCount-1. The tests read byte i of block k at
        // k*32+i.
        return Processor([](sim::SimProcessor& p) {
            std::vector<uint8_t> bytes;
            for (int k = 0; k < p.presets().blockCount(); ++k) {
                const auto block = p.presets().Block(k);
                bytes.insert(bytes.end(), block.begin(), block.end());
            }
            return bytes;
        });
    }
    // The payloads the console wrote since the last call.
    std::vector<Payload> Written() {
        std::vector<Payload> out;
        for (const HidReport& r : backend->device().TakeWritten())
            out.push_back(ReportPayload(r));
        return out;
    }

    sim::SimBackend* backend;  // owned by the host
    std::unique_ptr<ConsoleHost> host;
};

// Only the first byte, the command code, is compared, so every payload must hold at least one
// byte.
int Count(const std::vector<Payload>& sent, uint8_t command) {
    return static_cast<int>(
        std::count_if(sent.begin(), sent.end(), [&](const Payload& p) { return p[0] == command; }));
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of a preset file holding text.
QByteArray Utf16File(const std::string& text) {
    QByteArray bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes + QByteArray(2, '\0');
}

// A failed ASSERT here returns from this helper only, not from the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Each test gets its own temporary folder, which is removed when the test ends.
class PresetJobs : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

// Slots 1 to 6 are filled with i*13+slot, wrapping in uint8_t, while slot 0 keeps its bytes. The
// restore must then reproduce the whole memory.
TEST_F(PresetJobs, BackupThenRestoreGivesBackTheSamePresetMemory) {
    JobsRig rig("R12");
    rig.Processor([](sim::SimProcessor& p) {
        for (int slot = 1; slot < 7; ++slot) {
            auto ch = p.presets().Channel(slot);
            for (std::size_t i = 0; i < ch.size(); ++i)
                ch[i] = static_cast<uint8_t>(i * 13 + slot);
        }
        return 0;
    });
    const auto before = rig.Memory();
    std::vector<std::pair<int, int>> steps;
    const PresetJobResult saved =
        BackupToFile(*rig.host, Path("All Sound.ini"), Deadline(),
                     [&](int blocks, int total) { steps.emplace_back(blocks, total); });
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    ASSERT_FALSE(steps.empty());
    // The last progress call reports all 706 blocks. The file has 706*32 = 22592 data lines plus 2
    // header lines, which makes 22594.
    EXPECT_EQ(steps.back(), std::make_pair(706, 706));
    const QByteArray file = FileBytes(Path("All Sound.ini"));
    EXPECT_EQ(file.count('\n'), 22594);
    // The two closing zero bytes are chopped off, so the header text can be a prefix of the file.
    EXPECT_TRUE(file.startsWith(Utf16File("2\r\n22594\r\n").chopped(2)));
    EXPECT_TRUE(file.endsWith(QByteArray("\r\0\n\0\0\0", 6)));

    rig.Processor([](sim::SimProcessor& p) {
        p.FactoryReset();
        return 0;
    });
    ASSERT_NE(rig.Memory(), before);
    // Earlier writes are discarded, so the chunk count covers the restore only.
    rig.Written();
    const PresetJobResult loaded = RestoreFromFile(*rig.host, Path("All Sound.ini"), Deadline());
    ASSERT_TRUE(loaded.ok()) << loaded.message.toStdString();
    EXPECT_EQ(rig.Memory(), before);
    EXPECT_EQ(Count(rig.Written(), Code(Command::FileChunk)), 706);
}

TEST_F(PresetJobs, ASmallerFileOnFirmware191014EndsAtItsLastBlock) {
    JobsRig rig("R6@191014");  // a memory of 678 blocks
    // The header claims 522*32 + 2 = 16706 lines. Each i % 199 fits in one byte.
    std::string text = "2\r\n16706\r\n";
    for (int i = 0; i < 522 * 32; ++i)
        text += std::to_string(i % 199) + "\r\n";
    WriteFile(Path("small.ini"), Utf16File(text));
    const auto lastBlock = rig.Memory();
    std::pair<int, int> last;
    const PresetJobResult r =
        RestoreFromFile(*rig.host, Path("small.ini"), Deadline(), [&](int blocks, int total) {
            last = {blocks, total};
        });
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(last, std::make_pair(522, 522)) << "the end is the file's 522 blocks, not 678";
    EXPECT_EQ(Count(rig.Written(), Code(Command::FileChunk)), 522);
    const auto after = rig.Memory();
    // The file's last byte is block 521, byte 31, and holds 16703 % 199.
    EXPECT_EQ(after[521 * 32 + 31], (521 * 32 + 31) % 199);
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 522 * 32, after.end()),
              std::vector<uint8_t>(lastBlock.begin() + 522 * 32, lastBlock.end()))
        << "the processor's blocks past the file keep their bytes";
}

TEST_F(PresetJobs, AFileThisFirmwareDoesNotTakeIsRefusedAndNothingIsSent) {
    JobsRig rig("R12");
    QFile f(Path("old.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QByteArray("2\0\r\0\n\0"
                   "1\0"
                   "6\0"
                   "7\0"
                   "0\0"
                   "6\0\r\0\n\0\0\0",
                   22));
    f.close();
    const PresetJobResult r = RestoreFromFile(*rig.host, Path("old.ini"), Deadline());
    EXPECT_EQ(r.status, PresetJobResult::Status::Refused);
    EXPECT_TRUE(r.message.contains("line 1")) << r.message.toStdString();
    EXPECT_EQ(Count(rig.Written(), Code(Command::FileChunk)), 0);
    // ALL.INI was never written in the folder, and it is refused too.
    EXPECT_EQ(RestoreFromFile(*rig.host, Path("ALL.INI"), Deadline()).status,
              PresetJobResult::Status::Refused);
}

TEST_F(PresetJobs, AStallDuringBackupWritesNoFileAndTheOldFileSurvives) {
    sim::SimBusOptions options;
    // The unplug falls after the whole read but before all 706 dump blocks.
    options.faults.unplugAfter = 400;  // past the read, within the 706 blocks of the dump
    JobsRig rig("R12", options);
    WriteFile(Path("All Sound.ini"), "the user's old file");
    const PresetJobResult r = BackupToFile(*rig.host, Path("All Sound.ini"), Deadline());
    EXPECT_EQ(r.status, PresetJobResult::Status::NoAnswer);
    EXPECT_EQ(r.message.toStdString(),
              "the processor stopped sending its presets; no file was written");
    EXPECT_EQ(FileBytes(Path("All Sound.ini")), QByteArray("the user's old file"));
    // The folder holds only the user's file, so the partial backup left nothing on disk.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"All Sound.ini"})
        << "no temporary file is left behind";
}

TEST_F(PresetJobs, StoringIntoSlot0AsASendsTheNameThenTheStoreAfterTheWrites) {
    JobsRig rig("R12");
    // The first store also brings in the whole read, after which the earlier writes are discarded.
    ASSERT_TRUE(StorePresetSlot(*rig.host, 6, "First", Deadline()).ok());  // a whole read
    rig.Written();
    rig.host->params().masterVolume = 12;  // a change the processor has not yet
    const PresetJobResult r = StorePresetSlot(*rig.host, 0, "A", Deadline());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const auto sent = rig.Written();
    Payload name{Code(Command::PresetName), 0, 'A'};
    // The name command is code, slot and 'A', zero-padded to 22 bytes.
    name.resize(22, 0);
    // at returns sent.size() when the payload is absent, so the two ASSERT_LT lines check that
    // both commands were sent.
    const auto at = [&](const Payload& p) {
        return std::find(sent.begin(), sent.end(), p) - sent.begin();
    };
    const auto nameAt = at(name);
    const auto storeAt = at(Payload{Code(Command::StorePreset), 0});
    ASSERT_LT(nameAt, static_cast<long>(sent.size())) << "the name command, byte for byte";
    ASSERT_LT(storeAt, static_cast<long>(sent.size()));
    EXPECT_LT(nameAt, storeAt);
    // The model change must reach the processor before the store, or the slot would keep the old
    // settings. Byte 18 of slot 0 is compared with the live system image for that reason.
    for (long i = storeAt + 1; i < static_cast<long>(sent.size()); ++i)
        EXPECT_NE(sent[i][0], Code(Command::SystemImageWrite))
            << "no system image write after the store";
    rig.Processor([](sim::SimProcessor& p) {
        EXPECT_EQ(p.presetName(0)[0], 'A');
        EXPECT_EQ(p.presetName(0)[1], 0);
        EXPECT_EQ(p.presetIndex, 0);
        EXPECT_EQ(p.presets().System(0)[18], p.systemImage()[18]) << "the slot holds the change";
        return 0;
    });
    // The euro sign is not single-byte text, so this store is refused.
    EXPECT_EQ(StorePresetSlot(*rig.host, 1, QString::fromUtf8("Bass \u20AC"), Deadline()).status,
              PresetJobResult::Status::Refused);
}

TEST_F(PresetJobs, DeletingSlots1And6SendsMask0x21) {
    JobsRig rig("QT12");
    // Slots 1, 3 and 6 get names starting 'Z', so the test can see which ones the delete reset.
    rig.Processor([](sim::SimProcessor& p) {
        for (int slot : {1, 3, 6})
            p.presetName(slot)[0] = 'Z';
        return 0;
    });
    const PresetJobResult r = DeletePresetSlots(*rig.host, {1, 6}, Deadline());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(Count(rig.Written(), Code(Command::DeletePresets)), 1);
    rig.Processor([](sim::SimProcessor& p) {
        EXPECT_EQ(p.presetName(1)[0], 'P') << "back to the factory name";
        EXPECT_EQ(p.presetName(3)[0], 'Z');
        EXPECT_EQ(p.presetName(6)[0], 'P');
        return 0;
    });
    // Slot 0 cannot be deleted, and the request is refused.
    EXPECT_EQ(DeletePresetSlots(*rig.host, {0}, Deadline()).status,
              PresetJobResult::Status::Refused);
}

TEST_F(PresetJobs, ASinglePresetFileReachesTheProcessorAndComesBack) {
    JobsRig rig("R10");
    ASSERT_TRUE(SavePresetFile(*rig.host, Path("CarModel_Data.txt"), Deadline()).ok());
    // The edited copy starts from the host's model as saved, so only the four changed fields
    // differ.
    auto edited = std::make_unique<DspParams>(rig.host->params());
    edited->outputs[2].bands[7].gain = 120;
    edited->outputs[13].lpf.freq = 8000;
    edited->masterVolume = 21;
    edited->delayGroups[0] = 0x0005;
    std::string text = SinglePresetText(*edited);
    const QByteArray bytes = Utf16File(text);
    WriteFile(Path("edited.txt"), bytes);
    const PresetJobResult r = LoadPresetFile(*rig.host, Path("edited.txt"), Deadline());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rig.host->params().outputs[13].lpf.freq, 8000);

    // Saved from the processor again, the file is the edited one.
    ASSERT_TRUE(SavePresetFile(*rig.host, Path("again.txt"), Deadline()).ok());
    // Saving again matches the loaded file byte for byte, so every edit reached the processor and
    // came back.
    EXPECT_EQ(FileBytes(Path("again.txt")), bytes);

    // A file that fails (line 0 is not 2) changes nothing on the processor.
    rig.host->params().masterVolume = 40;
    text[0] = '3';
    WriteFile(Path("bad.txt"), Utf16File(text));
    const auto channel = rig.Processor([](sim::SimProcessor& p) { return p.channelImage(); });
    EXPECT_EQ(LoadPresetFile(*rig.host, Path("bad.txt"), Deadline()).status,
              PresetJobResult::Status::Refused);
    EXPECT_EQ(LoadPresetFile(*rig.host, Path("edited.TXT"), Deadline()).status,
              PresetJobResult::Status::Refused);
    EXPECT_EQ(rig.Processor([](sim::SimProcessor& p) { return p.channelImage(); }), channel);
}

TEST_F(PresetJobs, LoadingASlotBringsItsSettingsIntoTheModel) {
    JobsRig rig("R4");
    // Slot 2 is stored with the model as read, whose master volume and output 2 level are 0. Slot
    // 4 is then stored with 33 and 250.
    ASSERT_TRUE(StorePresetSlot(*rig.host, 2, "Two", Deadline()).ok());
    rig.host->params().masterVolume = 33;
    rig.host->params().outputs[1].level = 250;
    const PresetJobResult four = StorePresetSlot(*rig.host, 4, "Four", Deadline());
    ASSERT_TRUE(four.ok()) << four.message.toStdString();
    // Loading a slot replaces those fields in the host model and sets presetIndex to the slot.
    ASSERT_TRUE(LoadPresetSlot(*rig.host, 2, Deadline()).ok());
    EXPECT_EQ(rig.host->params().masterVolume, 0);
    EXPECT_EQ(rig.host->params().outputs[1].level, 0);
    EXPECT_EQ(rig.host->params().presetIndex, 2);
    ASSERT_TRUE(LoadPresetSlot(*rig.host, 4, Deadline()).ok());
    EXPECT_EQ(rig.host->params().masterVolume, 33);
    EXPECT_EQ(rig.host->params().outputs[1].level, 250);
}
