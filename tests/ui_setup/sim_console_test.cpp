// The console's windows against the simulated processor: the firmware update started from the
// setup window and followed on the loading page, the prompt for a processor found in its boot
// loader with its refusals, an update the loader abandons, and the setup window's setup word
// and factory reset.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <random>

#include "core/firmware/firmware_watch.h"
#include "core/preset/device_file.h"
#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"
#include "core/setup/setup_values.h"
#include "host/console_host.h"
#include "host/firmware_backup.h"
#include "script_play.h"
#include "sim/backend/sim_backend.h"
#include "ui/setup/firmware_flow.h"
#include "ui/setup/setup_opener.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

// The upper bound for waits that span a full read of the processor or a whole firmware transfer.
constexpr int kLongMs = 30000;
constexpr int kAfterAnswersMs = 200;

// The title and text of every message window shown, in order.
class MessageLog : public QObject {
  public:
    // The filter sits on the application, so it sees events for every object, including message
    // windows created later. It is removed again when the log is destroyed.
    MessageLog() { qApp->installEventFilter(this); }
    ~MessageLog() override { qApp->removeEventFilter(this); }
    QStringList shown;

  protected:
    // It records a message window when it is shown, as "title: text". It returns false, so the
    // window still receives the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "MsgWnd") {
            auto* w = static_cast<QWidget*>(watched);
            shown << w->findChild<QLabel*>("labTitle")->text() + ": " +
                         w->findChild<QLabel*>("labText")->text();
        }
        return false;
    }
};

class SimConsoleTest : public ::testing::Test {
  protected:
    // sim_ is taken before the backend is moved into the host, which then owns it. To start in the
    // boot loader, the processor is sent a StartFirmwareUpdate report before any host exists. The
    // host, link, window and firmware flow are then built in that order, each one using the one
    // before it.
    void Start(const char* spec, bool inBootLoader) {
        auto backend = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec(spec));
        sim_ = backend.get();
        if (inBootLoader) {
            sim_->device().WithProcessor([](sim::SimProcessor& p) {
                return p.Respond(sim::MakeReport(cmd::StartFirmwareUpdate())).event;
            });
        }
        host_ = std::make_unique<ConsoleHost>(std::move(backend));
        link_ = std::make_unique<ui::ConsoleHostLink>(*host_);
        window_ = std::make_unique<ui::HostWindow>(host_->params(), host_->state(), *link_);
        flow_ = std::make_unique<ui::FirmwareFlow>(*host_, window_.get());
        ui::ConnectSetupWindow(*window_->frame(), host_->params(), host_->state(), *link_,
                               flow_.get());
        window_->show();
    }
    // An image file in the test's folder: data, then their sum (or a wrong one).
    QString Image(const QString& name, const std::vector<uint8_t>& data, bool goodSum = true) {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        uint8_t sum = goodSum ? 0 : 1;
        for (uint8_t b : data)
            sum = static_cast<uint8_t>(sum + b);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
        f.write(reinterpret_cast<const char*>(&sum), 1);
        return f.fileName();
    }
    // A file of the right name holding a single byte: no data at all.
    QString ShortImage() {
        // The subfolder lets this file share its name with a full image made in the same test.
        EXPECT_TRUE(QDir(dir_.path()).mkpath("short"));
        return Image("short/system_RA7.img", {});
    }
    // The generator is seeded with n, so the same size always gives the same bytes. Each byte lies
    // in 0 to 254.
    std::vector<uint8_t> Data(std::size_t n) {
        std::mt19937 rng(static_cast<unsigned>(n));
        std::vector<uint8_t> d(n);
        for (auto& b : d)
            b = static_cast<uint8_t>(rng() % 255);
        return d;
    }
    // Controls are looked up by object name under the frame, and the result is null when the name
    // is absent.
    template <typename T>
    T* W(const char* name) {
        return window_->frame()->findChild<T*>(name);
    }
    // tabRoot page 1 is the main page; page 0 with tabStartup on page 1 is the loading page.
    bool MainPage() { return W<QStackedWidget>("tabRoot")->currentIndex() == 1; }
    bool LoadingPage() {
        return W<QStackedWidget>("tabRoot")->currentIndex() == 0 &&
               W<QStackedWidget>("tabStartup")->currentIndex() == 1;
    }
    QString LoadState() { return W<QLabel>("labLoadState")->text(); }
    std::vector<uint8_t> Installed() {
        return sim_->device().WithProcessor(
            [](sim::SimProcessor& p) { return p.installedFirmware(); });
    }
    bool InBootLoader() {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) { return p.inBootLoader(); });
    }
    // This looks through the reports written to the simulated device for one whose payload is only
    // the loader-acknowledge code.
    bool SentLoaderAnswer() {
        for (const auto& r : sim_->device().TakeWritten()) {
            if (ReportPayload(r) == Payload{Code(Command::LoaderAcknowledge)})
                return true;
        }
        return false;
    }
    // The answers of a script are queued as its first lines run: the console starts after them.
    void StartSoon() {
        QTimer::singleShot(kAfterAnswersMs, [this] { host_->Start(); });
    }
    // Unlike the one-argument PlayScript, this passes the host's parameters and the host itself to
    // the script target.
    Played Play(
        const QString& script, const std::function<void()>& before = [] {}) {
        return PlayScript(window_.get(), script, {window_->frame(), &host_->params(), host_.get()},
                          before);
    }

    QTemporaryDir dir_;
    MessageLog messages_;
    sim::SimBackend* sim_ = nullptr;  // owned by the host
    // Declared before link_, window_ and flow_, which all refer to it; members are destroyed in
    // reverse order, so those three go first.
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<ui::ConsoleHostLink> link_;
    std::unique_ptr<ui::HostWindow> window_;
    std::unique_ptr<ui::FirmwareFlow> flow_;
};

// The answers are, in order: the image path for the file dialog, yes to backing up the presets,
// and yes to the message naming the backup file. Clicking btnUpdata then starts the flow, and the
// script ends while the transfer is still running.
TEST_F(SimConsoleTest, TheSetupWindowBacksUpUpdatesAndTheProcessorIsReadAgain) {
    Start("R12", false);
    host_->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    const auto data = Data(6000);
    const Played run = Play(QString("click btnSetup\n"
                                    "answer text %1\n"
                                    "answer yes\n"  // back up the presets first
                                    "answer yes\n"  // where the file is
                                    "click btnUpdata\n")
                                .arg(Image("system_RA7.img", data)));
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    // The loading page follows the transfer, then the main page comes back.
    int shownProgress = 0;
    bool sawUpdateText = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (LoadingPage() && LoadState() == ui::Tr("idsUpdata")) {
                sawUpdateText = true;
                shownProgress = std::max(shownProgress, W<QProgressBar>("proPro")->value());
            }
            return sawUpdateText && MainPage();
        },
        kLongMs));
    EXPECT_GT(shownProgress, 500);
    EXPECT_EQ(Installed(), data);
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "R12");

    ASSERT_EQ(messages_.shown.size(), 2);
    EXPECT_EQ(messages_.shown[0], "Prompt: " + ui::Tr("idsBackupAsk"));
    // The text after " saved to " in the second message is the backup's path. The file is checked
    // as loadable for the firmware date, then deleted, because it lies outside the temporary
    // folder.
    const QString saved = messages_.shown[1].section(" saved to ", 1);
    EXPECT_TRUE(saved.startsWith(FirmwareBackupFolder() + "/R12_"))
        << messages_.shown[1].toStdString();
    QFile backup(saved);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QByteArray bytes = backup.readAll();
    EXPECT_TRUE(CheckDeviceFileToLoad(saved.toStdString(),
                                      std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                      host_->params().firmwareDate)
                    .ok());
    backup.remove();
}

TEST_F(SimConsoleTest, AnUpdateNeverStartsWhileItsBackupIsIncomplete) {
    Start("R12", false);
    host_->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    // The processor goes away in the middle of the backup.
    QObject::connect(flow_.get(), &ui::FirmwareFlow::backupProgress, [this](int blocks, int) {
        if (blocks > 100 && sim_->device().plugged())
            sim_->device().Unplug(1000);
    });
    const Played run = Play(QString("click btnSetup\n"
                                    "answer text %1\n"
                                    "answer yes\n"
                                    "answer yes\n"
                                    "click btnUpdata\n")
                                .arg(Image("system_RA7.img", Data(3000))));
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(messages_.shown, (QStringList{"Prompt: " + ui::Tr("idsBackupAsk"),
                                            "Prompt: " + ui::Tr("idsBackupFailed")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs)) << "read again";
    EXPECT_FALSE(InBootLoader());
    // No transfer ever began: nothing is installed and the host holds no image.
    EXPECT_TRUE(Installed().empty());
    EXPECT_TRUE(host_->state().firmwareImage.empty());
}

// Three refused images: a name for another model, a wrong sum, and a file with no data. Each needs
// only one yes, for its error message, since no backup is offered. tabSetup stays on page 0 each
// time.
TEST_F(SimConsoleTest, AWrongImageIsRefusedAndNothingStarts) {
    Start("R12", false);
    host_->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    const auto data = Data(300);
    const Played run = Play(QString("click btnSetup\n"
                                    "answer text %1\n"
                                    "answer yes\n"
                                    "click btnUpdata\n"
                                    "expect-text tabSetup 0\n"
                                    "answer text %2\n"
                                    "answer yes\n"
                                    "click btnUpdata\n"
                                    "expect-text tabSetup 0\n"
                                    "answer text %3\n"
                                    "answer yes\n"
                                    "click btnUpdata\n"
                                    "expect-text tabSetup 0\n"
                                    "click closebtn\n")
                                .arg(Image("system_RA1.img", data),
                                     Image("system_RA7.img", data, false), ShortImage()));
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(messages_.shown, (QStringList{"Prompt: Error file, upgrade failed!",
                                            "Prompt: Error checksum, upgrade failed!",
                                            "Prompt: Error checksum, upgrade failed!"}));
    EXPECT_FALSE(InBootLoader());
    EXPECT_TRUE(host_->state().timer4Running) << "parameter writes go on";
}

// The processor is already in its loader, so the host, started only after the answers are queued,
// first shows the prompt. Yes and a file then answer it, and an image named for another model is
// accepted.
TEST_F(SimConsoleTest, ThePromptTakesAnyModelsImageFromALoaderFoundAtStart) {
    Start("R4", true);
    const auto data = Data(2000);
    const Played run = Play(QString("answer yes\n"
                                    "answer text %1\n"
                                    "wait 800\n")
                                .arg(Image("system_RA5_A.img", data)),
                            [&] { StartSoon(); });
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(messages_.shown, QStringList{"KORVEL: Please import the upgrade file."});
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    EXPECT_EQ(Installed(), data);
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "R4");
    EXPECT_TRUE(window_->isVisible());
}

// After the checksum error is acknowledged, the final no cancels the next choice. The console
// window then closes, leaving the processor in its loader.
TEST_F(SimConsoleTest, ABadSumUnderThePromptIsToldAndCancellingEndsTheConsole) {
    Start("R4", true);
    const Played run = Play(QString("answer yes\n"
                                    "answer text %1\n"
                                    "answer yes\n"
                                    "answer no\n"
                                    "wait 800\n")
                                .arg(Image("system_RA1.img", Data(500), false)),
                            [&] { StartSoon(); });
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(messages_.shown, (QStringList{"KORVEL: Please import the upgrade file.",
                                            "Prompt: Error checksum, upgrade failed!"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->isVisible(); }, 2000));
    EXPECT_TRUE(InBootLoader());
    EXPECT_FALSE(SentLoaderAnswer()) << "the loader was never answered";
}

// Here a second, good file is given after the error, and the update goes through.
TEST_F(SimConsoleTest, ABadSumUnderThePromptIsToldAndTheNextChoiceIsTaken) {
    Start("R4", true);
    const auto data = Data(1500);
    const Played run =
        Play(QString("answer yes\n"
                     "answer text %1\n"
                     "answer yes\n"
                     "answer text %2\n"
                     "wait 800\n")
                 .arg(Image("system_RA1.img", Data(500), false), Image("system_RA5_A.img", data)),
             [&] { StartSoon(); });
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(messages_.shown, (QStringList{"KORVEL: Please import the upgrade file.",
                                            "Prompt: Error checksum, upgrade failed!"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    EXPECT_EQ(Installed(), data);
    EXPECT_TRUE(window_->isVisible());
}

// A name that does not fit ends the console straight after its error message, with no second
// choice.
TEST_F(SimConsoleTest, AWrongNameUnderThePromptEndsTheConsole) {
    Start("R4", true);
    const Played run = Play(QString("answer yes\n"
                                    "answer text %1\n"
                                    "answer yes\n"
                                    "wait 800\n")
                                .arg(Image("system_RA9.img", Data(500))),
                            [&] { StartSoon(); });
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(messages_.shown, (QStringList{"KORVEL: Please import the upgrade file.",
                                            "Prompt: Error file, upgrade failed!"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->isVisible(); }, 2000));
    EXPECT_TRUE(InBootLoader());
    EXPECT_FALSE(SentLoaderAnswer());
}

// How the boot loader leaves a transfer in the middle: it goes from the bus, or it stays there
// and stops asking for chunks.
enum class LoaderLeaves { Unplugged, Hung };

// The same abandoned-transfer test runs once for each way the loader can leave.
class AbandonedTransferTest : public SimConsoleTest,
                              public ::testing::WithParamInterface<LoaderLeaves> {};

// The transfer is interrupted once the host's next chunk reaches 70. The abandoned text must
// appear within the watch's silence limit plus 3 s, and must still be shown 300 ms later.
TEST_P(AbandonedTransferTest, IsToldAndThePlugInRestartsIt) {
    Start("QT12", false);
    host_->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    const auto data = Data(56 * 150);
    const QString file = Image("system_RA5.img", data);
    Played run = Play(QString("click btnSetup\n"
                              "answer text %1\n"
                              "answer no\n"  // no backup
                              "click btnUpdata\n")
                          .arg(file));
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    const LinkState& st = host_->state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return st.firmwareNextChunk >= 70; }, kLongMs));
    if (GetParam() == LoaderLeaves::Unplugged) {
        sim_->device().Unplug();
    } else {
        sim_->device().WithProcessor([](sim::SimProcessor& p) {
            p.HangBootLoader();
            return 0;
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoadState() == ui::Tr("idsUpdataAbandoned"); },
                                FirmwareWatch::kLoaderSilenceMs + 3000));
    EXPECT_TRUE(LoadingPage());
    EXPECT_TRUE(W<QPushButton>("btnStartupClose")->isVisible()) << "the console may be closed";
    EXPECT_TRUE(Installed().empty());
    QTest::qWait(300);
    EXPECT_EQ(LoadState(), ui::Tr("idsUpdataAbandoned")) << "the word stays";

    // Plugged in again, the loader starts afresh and the prompt comes back.
    run = Play(QString("answer yes\n"
                       "answer text %1\n"
                       "wait 1500\n")
                   .arg(file),
               [&] {
                   QTimer::singleShot(kAfterAnswersMs, [this] {
                       if (sim_->device().plugged())
                           sim_->device().Unplug();
                       sim_->device().Plug();
                   });
               });
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    EXPECT_EQ(Installed(), data);
    // An abandoned transfer opens no message window, so only the first backup question and the
    // loader prompt are logged.
    EXPECT_EQ(messages_.shown, (QStringList{"Prompt: " + ui::Tr("idsBackupAsk"),
                                            "KORVEL: Please import the upgrade file."}));
}

INSTANTIATE_TEST_SUITE_P(LoaderLeaves, AbandonedTransferTest,
                         ::testing::Values(LoaderLeaves::Unplugged, LoaderLeaves::Hung),
                         [](const auto& info) {
                             // These strings become the suffixes of the generated test names.
                             return info.param == LoaderLeaves::Unplugged ? "Unplugged" : "Hung";
                         });

TEST_F(SimConsoleTest, SetupWordChangesReachTheProcessor) {
    Start("R12@201210", false);  // auto mute and power save need firmware from 201209
    host_->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    // The processor starts at 30 s with power save off. Choosing auto mute 3, turning power save
    // on, typing 90 and one wheel notch down leaves 89 s.
    const Played run = Play(
        "click btnSetup\n"
        "expect-text edtAmpStb 30s\n"
        "expect-enabled edtAmpStb 0\n"
        "select comNoSigMute 3\n"
        "click optAmpStb\n"
        "type edtAmpStb 90\n"
        "key Enter\n"
        "wheel edtAmpStb -120\n"
        "expect-text edtAmpStb 89s\n"
        "click closebtn\n");
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    const uint32_t expected =
        EncodeSetupWord({.autoMute = 3, .powerSaveEnabled = true, .powerSaveSeconds = 89});
    // The processor's word is polled for up to 3 s, since each change reaches it through the host.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return sim_->device().WithProcessor([](sim::SimProcessor& p) { return p.setupWord; }) ==
                   expected;
        },
        3000));
}

TEST_F(SimConsoleTest, AFactoryResetFromTheSetupWindowRestartsAndReadsTheProcessorAgain) {
    Start("R10", false);
    sim_->device().WithProcessor([](sim::SimProcessor& p) {
        p.channelImage()[18] = 20;  // master volume -20 dB
        p.setupWord =
            EncodeSetupWord({.autoMute = 5, .powerSaveEnabled = true, .powerSaveSeconds = 300});
        return 0;
    });
    host_->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs));
    // This confirms the seeded byte was read as a master volume of 20 before the reset.
    ASSERT_EQ(host_->params().masterVolume, 20);
    const Played run = Play(
        "click btnSetup\n"
        "click btnFact\n"
        "click btnOkFactRst\n");
    ASSERT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    // The main page has to disappear first, otherwise the wait below would pass at once on the old
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !MainPage(); }, 5000)) << "the processor restarts";
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainPage(); }, kLongMs)) << "and is read again";
    EXPECT_EQ(host_->params().masterVolume, 0);
    EXPECT_EQ(host_->params().setupWord, sim::kFactorySetupWord);
    // A hidden notice means no unsent change is reported after the reset.
    EXPECT_TRUE(W<QLabel>("labLinkNotice")->isHidden()) << "a reset loses no change";
}

}  // namespace
}  // namespace korvel::test
