// Firmware updates and the factory reset of the headless console (link threads, timers, the
// update's watch) against the simulated processor: the image the processor ends up with is the
// file's data, and the processor is read again afterwards.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "core/preset/device_file.h"
#include "core/protocol/commands.h"
#include "core/setup/factory_reset.h"
#include "host/console_host.h"
#include "host/firmware_backup.h"
#include "host/firmware_session.h"
#include "sim/backend/sim_backend.h"

using namespace korvel;

namespace {

// Runs firmware updates, a factory reset and preset backups through ConsoleHost and
// FirmwareSession against a simulated processor. The Update fixture builds the simulated backend,
// hands it to the host, attaches the session, and records the session's signals in order through
// Told. It also counts boot loader prompts and lost changes. Start must come first, because every
// helper uses its objects. Image files are written as the data followed by an 8-bit sum. The
// update tests then compare the processor's installed firmware with that data and check that the
// whole device was read again.
constexpr int kUpdateLimitMs = 30000;

// Processes events in 5 ms slices until pred holds or the limit passes, then checks pred once
// more, so a condition met during the last slice still counts.
bool PumpUpdate(const std::function<bool()>& pred, int limitMs = kUpdateLimitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

// The fixed seed gives every run the same bytes.
std::vector<uint8_t> RandomData(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> data(n);
    for (auto& b : data)
        b = static_cast<uint8_t>(rng() % 255);  // 0xFF ends no image here
    return data;
}

// What the session said, in order.
struct Told {
    // Connected in the constructor, so the session must not emit anything before Told exists.
    explicit Told(FirmwareSession& s) {
        QObject::connect(&s, &FirmwareSession::inLoader, [this] { events << "inLoader"; });
        QObject::connect(&s, &FirmwareSession::installed, [this] { events << "installed"; });
        QObject::connect(&s, &FirmwareSession::backNormal, [this] { events << "backNormal"; });
        QObject::connect(&s, &FirmwareSession::abandoned, [this] { events << "abandoned"; });
        QObject::connect(&s, &FirmwareSession::notStarted, [this] { events << "notStarted"; });
    }
    bool Saw(const char* e) const { return events.contains(e); }
    QStringList events;
};

class Update : public ::testing::Test {
  protected:
    // Builds a fresh backend and host, so each test calls Start exactly once.
    void Start(const char* spec, bool inBootLoader = false) {
        backend_ = new sim::SimBackend(*sim::ParseSimSpec(spec));
        // Sending StartFirmwareUpdate to the simulated processor before the host exists means the
        // host first finds it in its loader.
        if (inBootLoader) {
            device().WithProcessor([](sim::SimProcessor& p) {
                return p.Respond(sim::MakeReport(cmd::StartFirmwareUpdate())).event;
            });
        }
        // The host takes ownership of the raw backend, so backend_ stays valid exactly as long as
        // host_ does.
        host_ = std::make_unique<ConsoleHost>(std::unique_ptr<link::HidBackend>(backend_));
        session_ = std::make_unique<FirmwareSession>(*host_);
        told_ = std::make_unique<Told>(*session_);
        // Connected before Start, so nothing the host emits once started is missed.
        QObject::connect(host_.get(), &ConsoleHost::bootLoaderFound, [this] { ++prompts_; });
        QObject::connect(host_.get(), &ConsoleHost::changesNotWritten,
                         [this](int n) { lostChanges_ += n; });
        host_->Start();
    }
    // An image file: the data, then their sum.
    QString ImageFile(const QString& name, const std::vector<uint8_t>& data) {
        // The trailing byte is the data's sum mod 256: bytes 200 and 100 give 44.
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        uint8_t sum = 0;
        for (uint8_t b : data)
            sum = static_cast<uint8_t>(sum + b);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
        f.write(reinterpret_cast<const char*>(&sum), 1);
        return f.fileName();
    }
    bool ReadWhole() { return WholeReadDone(host_->state()); }
    sim::SimUsbDevice& device() { return backend_->device(); }
    // Reads the firmware the simulated processor holds, which is empty until an update finishes.
    std::vector<uint8_t> Installed() {
        return device().WithProcessor([](sim::SimProcessor& p) { return p.installedFirmware(); });
    }

    QTemporaryDir dir_;
    sim::SimBackend* backend_ = nullptr;  // owned by the host
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<FirmwareSession> session_;
    std::unique_ptr<Told> told_;
    int prompts_ = 0;
    int lostChanges_ = 0;
};

}  // namespace

TEST_F(Update, ARunningProcessorTakesTheImageAndIsReadAgain) {
    Start("R12");
    ASSERT_TRUE(PumpUpdate([&] { return ReadWhole(); }));
    const auto data = RandomData(5000, 1);
    const QString file = ImageFile("system_RA7.img", data);
    // The same data under another file name is refused by name alone.
    EXPECT_EQ(session_->Offer(ImageFile("system_RA1.img", data), UpdateEntry::RunningProcessor),
              ImageVerdict::WrongName);
    ASSERT_EQ(session_->Offer(file, UpdateEntry::RunningProcessor), ImageVerdict::Accepted);
    ASSERT_TRUE(PumpUpdate([&] { return told_->Saw("backNormal"); }))
        << told_->events.join(' ').toStdString();
    // The order matters: the loader, then the install, then back to normal running.
    EXPECT_EQ(told_->events, (QStringList{"inLoader", "installed", "backNormal"}));
    EXPECT_EQ(Installed(), data);
    EXPECT_TRUE(ReadWhole());
    // The host leaves loader mode after the processor runs normally again.
    EXPECT_FALSE(host_->core().tx.bootLoader);
    EXPECT_EQ(prompts_, 0) << "the pending image answered the loader";
    EXPECT_EQ(lostChanges_, 0) << "a restart on purpose loses nothing";
}

TEST_F(Update, AProcessorFoundInItsLoaderTakesAnyModelsImage) {
    Start("R4", /*inBootLoader=*/true);
    // A processor found in its loader with no pending image brings up a prompt.
    ASSERT_TRUE(PumpUpdate([&] { return prompts_ == 1; }));
    EXPECT_TRUE(host_->core().tx.bootLoader);
    // No device information has come from a processor in its loader.
    EXPECT_FALSE(host_->state().infoReceived);
    const auto data = RandomData(3000, 2);
    auto bad = ImageFile("system_RA5_A.img", data);
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");  // the sum is no longer the last byte
    }
    // The check takes the last byte as the sum, and the appended "x" breaks it.
    EXPECT_EQ(session_->Offer(bad, UpdateEntry::BootLoaderPrompt), ImageVerdict::BadChecksum);
    EXPECT_EQ(session_->Offer(ImageFile("system_RA5_A.img", data), UpdateEntry::BootLoaderPrompt),
              ImageVerdict::Accepted);
    ASSERT_TRUE(PumpUpdate([&] { return told_->Saw("backNormal"); }))
        << told_->events.join(' ').toStdString();
    EXPECT_EQ(Installed(), data);
    EXPECT_EQ(host_->params().modelIndex, 0) << "the R4 read again";
}

TEST_F(Update, AnUnplugMidTransferBringsThePromptBackAndASecondTransferCompletes) {
    Start("QT12");
    ASSERT_TRUE(PumpUpdate([&] { return ReadWhole(); }));
    // 11200 bytes, long enough to unplug in the middle of the transfer.
    const auto data = RandomData(56 * 200, 3);
    const QString file = ImageFile("system_RA5.img", data);
    ASSERT_EQ(session_->Offer(file, UpdateEntry::RunningProcessor), ImageVerdict::Accepted);
    const LinkState& st = host_->state();
    // Waits until at least 100 chunks have been sent before pulling the device.
    ASSERT_TRUE(PumpUpdate([&] { return st.firmwareNextChunk >= 100; }));
    // Without a delay, the device stays unplugged until Plug below.
    device().Unplug();
    ASSERT_TRUE(PumpUpdate([&] { return told_->Saw("abandoned"); }));
    EXPECT_TRUE(st.firmwareAbandoned);
    // An abandoned update drops its image, and nothing reached the processor.
    EXPECT_TRUE(st.firmwareImage.empty());
    EXPECT_TRUE(Installed().empty());

    device().Plug();
    ASSERT_TRUE(PumpUpdate([&] { return prompts_ == 1; }))
        << "found again without an image: the prompt";
    // The same file is accepted again through the prompt, and accepting it clears the abandoned
    // flag.
    ASSERT_EQ(session_->Offer(file, UpdateEntry::BootLoaderPrompt), ImageVerdict::Accepted);
    EXPECT_FALSE(st.firmwareAbandoned);
    ASSERT_TRUE(PumpUpdate([&] { return told_->Saw("backNormal"); }))
        << told_->events.join(' ').toStdString();
    EXPECT_EQ(Installed(), data);
    // The processor found no bad firmware checks across both transfers.
    EXPECT_EQ(device().WithProcessor([](sim::SimProcessor& p) { return p.failedFirmwareChecks(); }),
              0);
}

TEST_F(Update, AFactoryResetRestartsTheProcessorAndReadsItAgain) {
    Start("R10");
    device().WithProcessor([](sim::SimProcessor& p) {
        p.setupWord = 0x3D02;
        p.channelImage()[18] = 33;  // master volume
        // The returned value is unused; the lambda only changes the processor.
        return 0;
    });
    ASSERT_TRUE(PumpUpdate([&] { return ReadWhole(); }));
    ASSERT_EQ(host_->params().masterVolume, 33);
    // Changed on the host only; after the reset it reads as 0 from the processor.
    host_->params().linkGroups[0] = 0x03;
    int removals = 0;
    QObject::connect(host_.get(), &ConsoleHost::deviceRemoved, [&] { ++removals; });
    // FactoryReset builds the command from the current model and link state; the test only goes on
    // if it gave one.
    const auto command = FactoryReset(host_->params(), host_->state());
    ASSERT_TRUE(command);
    host_->SendPacket(*command);
    // The reset first shows up as a removal of the device, then a whole read follows.
    ASSERT_TRUE(PumpUpdate([&] { return removals == 1; }));
    ASSERT_TRUE(PumpUpdate([&] { return ReadWhole(); }));
    EXPECT_EQ(host_->params().masterVolume, 0);
    EXPECT_EQ(host_->params().setupWord, sim::kFactorySetupWord);
    EXPECT_EQ(host_->params().linkGroups[0], 0);
    // A restart on purpose counts no changes as lost.
    EXPECT_EQ(lostChanges_, 0);
}

TEST_F(Update, TheBackupBeforeAnUpdateIsAWholeDeviceFileOfTheProcessor) {
    Start("R12");
    ASSERT_TRUE(PumpUpdate([&] { return ReadWhole(); }));
    int lastBlocks = 0;
    const FirmwareBackup backup =
        BackUpPresets(*host_, [&](int blocks, int) { lastBlocks = blocks; });
    ASSERT_TRUE(backup.ok) << backup.error.toStdString();
    EXPECT_TRUE(backup.path.startsWith(FirmwareBackupFolder() + "/R12_"))
        << backup.path.toStdString();
    EXPECT_TRUE(backup.path.endsWith(".ini"));
    QFile f(backup.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    const DeviceFileCheck check =
        CheckDeviceFileToLoad(backup.path.toStdString(), data, host_->params().firmwareDate);
    EXPECT_TRUE(check.ok()) << check.Message();
    EXPECT_EQ(check.blocks, lastBlocks) << "every block the processor sent is in the file";
    // Removed so later tests that compare the backup folder see no leftover file.
    f.remove();
}

TEST_F(Update, ABackupTheProcessorBreaksOffWritesNoFile) {
    Start("R12");
    ASSERT_TRUE(PumpUpdate([&] { return ReadWhole(); }));
    // The folder listing before the backup, to show that no file is added.
    const QStringList before = QDir(FirmwareBackupFolder()).entryList(QDir::Files);
    const FirmwareBackup backup = BackUpPresets(*host_, [&](int blocks, int) {
        // plugged() keeps the unplug to one call, though the callback runs for every later block.
        if (blocks > 100 && device().plugged())
            device().Unplug();
    });
    EXPECT_FALSE(backup.ok);
    EXPECT_FALSE(backup.error.isEmpty());
    EXPECT_EQ(QDir(FirmwareBackupFolder()).entryList(QDir::Files), before);
}
