// The console over a HID backend that finds no processor, one it may not open, or none at all
// because HID access could not start; and devices of the vendor that are no processor.

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "../link/fake_backend.h"
#include "host/console_host.h"
#include "host/link_advice.h"
#include "ui/base/language.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/start_hint.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using Kind = link::LinkDiagnosis::Kind;
// Upper bound for each polling wait. Discovery runs on the host's own timing, so every check polls
// instead of asserting at once.
constexpr int kWaitMs = 5000;
// Only the tail of the suggested command is fixed; its head is the program's own directory, which
// is checked separately with startsWith.
constexpr char kRuleCommandTail[] =
    " udev-rule | sudo tee /etc/udev/rules.d/70-korvel.rules && sudo udevadm control --reload && "
    "sudo udevadm trigger";

// Warnings of the offscreen platform's system message boxes.
QStringList g_warnings;
// Installed as the Qt message handler for each test. It keeps only warning texts and passes
// nothing on to the previous handler while it is installed.
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        g_warnings << text;
}

// Builds the same chain the program uses, from a fake HID backend through the console host and
// link adapter to the host window. Each test drives the backend after Start.
class LinkDiagnosisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_warnings.clear();
        // The previous handler is kept so TearDown can put it back.
        previousHandler_ = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override {
        // Objects are destroyed in the reverse order of construction: the window holds the link
        // and the host's params and state, and the link holds the host.
        window_.reset();
        link_.reset();
        host_.reset();
        qInstallMessageHandler(previousHandler_);
        // Some tests change the language, so English is restored for the next test.
        ui::Language::Instance().UseForThisRun(ui::kLangEnglish);
    }
    // The raw backend pointer is taken before ownership moves into the host, so tests can plug
    // devices later. The host is started only after ConnectHostMessages, so messages it sends from
    // the start reach the window.
    void Start() {
        auto backend = std::make_unique<FakeBackend>();
        backend_ = backend.get();
        Configure(*backend_);
        host_ = std::make_unique<ConsoleHost>(std::move(backend));
        link_ = std::make_unique<ui::ConsoleHostLink>(*host_);
        window_ = std::make_unique<ui::HostWindow>(host_->params(), host_->state(), *link_);
        ui::ConnectHostMessages(*host_, *window_);
        // The hint is found by its object name inside the frame.
        hint_ = window_->frame()->findChild<ui::StartHint*>("labStartHint");
        ASSERT_NE(hint_, nullptr);
        host_->Start();
        window_->show();
    }
    // Does nothing by default; a derived fixture may preset the backend here, before the host
    // takes it.
    virtual void Configure(FakeBackend&) {}
    // Succeeds only when the hint is visible and shows exactly this text within kWaitMs. A hint
    // that shows another text times out.
    bool WaitForHint(const QString& text) {
        return QTest::qWaitFor([&] { return hint_->isVisible() && hint_->text() == text; },
                               kWaitMs);
    }

    // Not owning: the host owns the backend.
    FakeBackend* backend_ = nullptr;
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<ui::ConsoleHostLink> link_;
    std::unique_ptr<ui::HostWindow> window_;
    ui::StartHint* hint_ = nullptr;
    QtMessageHandler previousHandler_ = nullptr;
};

// A default FakeBackend has no devices, so the picker page (index 0) shows the no-processor hint.
TEST_F(LinkDiagnosisTest, WithoutAProcessorThePickerSaysSoAndOffersToWorkOffline) {
    Start();
    EXPECT_TRUE(WaitForHint("No processor found. Choose a model below to work offline."));
    EXPECT_EQ(window_->frame()->findChild<QStackedWidget*>("tabStartup")->currentIndex(), 0);
}

TEST_F(LinkDiagnosisTest, AProcessorThisUserMayNotOpenIsNamedWithTheCommandThatFixesIt) {
    Start();
    // Opens are refused before the device appears, so the very first open attempt fails with
    // NoPermission.
    backend_->RefuseOpens({link::OpenFailure::Kind::NoPermission, "Permission denied"});
    backend_->Plug(link::kProductNormal, "/dev/hidraw3");
    const QString fix = hint_->fixCommand();
    ASSERT_TRUE(fix.endsWith(kRuleCommandTail)) << fix.toStdString();
    // The korvelctl beside the program (the test has none: its full path is given).
    EXPECT_TRUE(fix.startsWith(QCoreApplication::applicationDirPath() + "/korvelctl "));
    ASSERT_TRUE(WaitForHint(
        "A processor is plugged in (/dev/hidraw3) but this user may not open it. Install the "
        "udev rule: " +
        fix));
    EXPECT_FALSE(host_->connected());

    // A language switch says the same in the new language, path and command unchanged.
    ui::Language::Instance().UseForThisRun(ui::kLangChinese);
    // The switched signal is what rebuilds the hint here. The text is checked right after it,
    // without waiting, and the path and command must stay as they were.
    emit ui::Language::Instance().switched();
    EXPECT_EQ(hint_->text(),
              "处理器已连接（/dev/hidraw3），但当前用户无权打开它。请安装 udev 规则：" + fix);

    // Once the rule gives access, the processor opens and the line goes.
    backend_->AllowOpens();
    // Once opens are allowed, discovery retries on its own, so the processor connects without
    // being plugged again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host_->connected(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint_->isVisible(); }, kWaitMs));
}

TEST_F(LinkDiagnosisTest, HidAccessThatCannotStartIsSaid) {
    Start();
    // The backend failure is raised after start, and its reason is carried into the hint between
    // parentheses.
    backend_->FailStart("hidapi could not be initialised");
    EXPECT_TRUE(
        WaitForHint("USB HID access could not start (hidapi could not be "
                    "initialised): no processor can be found. Choose a model below to "
                    "work offline."));
}

// A vendor device with another product id raises one warning, and discovery keeps running for a
// real processor.
TEST_F(LinkDiagnosisTest, AForeignDeviceIsShownOnceAndTheConsoleKeepsLookingForItsProcessor) {
    Start();
    backend_->PlugForeign(0x1A2B, "/dev/hidraw1");
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !g_warnings.filter("USBD_PID_FS").isEmpty(); }, kWaitMs));
    // The wait gives repeated discovery passes the chance to warn again; the count that follows
    // must still be one.
    QTest::qWait(400);  // several discovery passes
    EXPECT_EQ(g_warnings.filter("USBD_PID_FS").size(), 1) << g_warnings.join("\n").toStdString();
    // The warning gives the product id in upper-case hex, followed by the device path.
    EXPECT_EQ(g_warnings.filter("USBD_PID_FS").value(0), "USBD_PID_FS: 0x1A2B (/dev/hidraw1)");
    EXPECT_TRUE(window_->isVisible());

    // A processor on another path still connects while the foreign device stays plugged.
    backend_->Plug(link::kProductNormal, "/dev/hidraw2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return host_->connected(); }, kWaitMs));
    EXPECT_TRUE(window_->isVisible());
}

// korvelctl prints the English text that the window takes from its language file.
TEST(LinkDiagnosisTexts, KorvelctlSaysWhatTheEnglishWindowSaysAndEveryLanguageHasTheTexts) {
    // Under English, the table text of each kind must equal the pattern korvelctl prints.
    const Kind kinds[] = {Kind::NoProcessor, Kind::NoAccess, Kind::CannotOpen, Kind::BackendFailed};
    for (Kind kind : kinds)
        EXPECT_EQ(ui::Tr(DiagnosisTextId(kind)), DiagnosisEnglishPattern(kind));
    const int languages[] = {ui::kLangChinese, ui::kLangGerman, ui::kLangFrench, ui::kLangItalian};
    // Every other language must have its own text for each kind: not the raw key, not the English
    // pattern, and with the same number of %s placeholders so the same arguments fill it.
    for (int lang : languages) {
        ui::Language::Instance().UseForThisRun(lang);
        for (Kind kind : kinds) {
            const QString text = ui::Tr(DiagnosisTextId(kind));
            EXPECT_NE(text, DiagnosisTextId(kind)) << lang;
            EXPECT_NE(text, DiagnosisEnglishPattern(kind)) << lang;
            EXPECT_EQ(text.count("%s"), DiagnosisEnglishPattern(kind).count("%s")) << lang;
        }
    }
    ui::Language::Instance().UseForThisRun(ui::kLangEnglish);
}

}  // namespace
}  // namespace korvel::test
