// The setup window through the scenario driver: its pages, the entries with their keys and
// wheel, the options and lists, and what it sends.

#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>

#include "../ui_shell/frame_fixture.h"
#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"
#include "core/setup/setup_values.h"
#include "script_play.h"
#include "ui/base/language.h"
#include "ui/setup/setup_opener.h"
#include "ui/setup/setup_wnd.h"
#include "ui/shell/host_window.h"

namespace korvel {
// Google Test picks up a PrintTo overload found in the value's own namespace, so when the
// comparison in PowerSaveAndAutoMuteSendTheSetupWordOnEveryChange fails, each word prints as its
// three fields rather than raw bytes.
void PrintTo(const SetupWordFields& f, std::ostream* os) {
    *os << "{mute " << f.autoMute << ", save " << f.powerSaveEnabled << ", " << f.powerSaveSeconds
        << " s}";
}
}  // namespace korvel

namespace korvel::test {
namespace {

// Each test gets a fresh ConsoleCore and FakeLink, with a host window whose setup window is wired
// to them. The parameters are seeded so that the setup page opens with known values and with the
// newer firmware's functions on.
class SetupWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<ui::HostWindow>(core.params, core.state, link);
        // The setup window is connected to the frame before any parameter is set, so it reads the
        // seeded values only when btnSetup opens it. The null last argument means these tests have
        // no firmware flow.
        ui::ConnectSetupWindow(*window->frame(), core.params, core.state, link, nullptr);
        // The level is held as a positive attenuation: 12 shows as "-12dB", and the bottom of the
        // range, "-60dB", is stored as 60.
        core.params.highLevelMixVolume = 12;
        // This gives auto mute choice 2, shown as "7s", and power save on at 45 s, shown as "45s"
        // with optAmpStb selected.
        core.params.setupWord = EncodeSetupWord({2, true, 45});
        const char ident[] = "K0GB-V201210";
        // sizeof ident counts the terminating zero, so the copy ends the identification with a
        // terminator. The About page shows this text as labFwVer.
        std::copy(ident, ident + sizeof ident, core.params.identification.begin());
        // The tests that pass 201208 expect auto mute and power save to be disabled, while this
        // date leaves them enabled.
        core.params.firmwareDate = 201210;
        link.on = true;
        // The model choice is checked before EnterModel runs, so the model entered is the one
        // behind optMachine6.
        window->frame()->findChild<QAbstractButton*>("optMachine6")->setChecked(true);
        window->frame()->EnterModel();
        window->show();
    }
    // The language is a process-wide singleton, and the language tests change it, so English is
    // restored for whichever test runs next.
    void TearDown() override { ui::Language::Instance().UseForThisRun(ui::kLangEnglish); }

    // The setup words the window sent.
    std::vector<SetupWordFields> SetupWordsSent() const {
        // Only 4-byte payloads that start with the SetupWord code count. The remaining three bytes
        // form a 24-bit little-endian word: for example {code, 0x34, 0x12, 0x00} decodes 0x001234.
        std::vector<SetupWordFields> words;
        for (const Payload& p : link.sent) {
            if (p.size() == 4 && p[0] == Code(Command::SetupWord))
                words.push_back(DecodeSetupWord(p[1] | p[2] << 8 | p[3] << 16));
        }
        return words;
    }

    ConsoleCore core;
    FakeLink link;
    std::unique_ptr<ui::HostWindow> window;
};

// Traced through the script: typing -20 gives -20dB, Up raises it one step to -19dB, and a wheel
// notch of -120 lowers it back. Neither 0 nor a wheel up goes above 0dB. "off" gives the bottom,
// -60dB, and Down cannot go below it. Both -61 and 7 are refused, so the last good value stays.
TEST_F(SetupWindowTest, HighLevelMixEntryTakesTextsKeysAndWheelAndSendsNothing) {
    const Played run = PlayScript(window.get(), R"(
click btnSetup
expect-text labTitle Setup
expect-text tabSetup 0
expect-text edtHLMVol -12dB
type edtHLMVol -20
key Enter
expect-text edtHLMVol -20dB
key Up
expect-text edtHLMVol -19dB
wheel edtHLMVol -120
expect-text edtHLMVol -20dB
type edtHLMVol 0
key Tab
expect-text edtHLMVol 0dB
wheel edtHLMVol 120
expect-text edtHLMVol 0dB
type edtHLMVol off
key Enter
expect-text edtHLMVol -60dB
key Down
expect-text edtHLMVol -60dB
type edtHLMVol -61
key Enter
expect-text edtHLMVol -60dB
type edtHLMVol 7
key Enter
expect-text edtHLMVol -60dB
click closebtn
)");
    // A status of 0 means every script line passed. Otherwise the runner's error lines explain
    // which one failed.
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    EXPECT_EQ(core.params.highLevelMixVolume, 60);
    // The level is changed only in the parameters; the link carries nothing during the whole
    // script.
    EXPECT_TRUE(link.sent.empty()) << "the sync writes the system image";
}

// Each accepted change sends one setup word. Typing "120s" after 120 leaves the value the same and
// sends nothing. 29 is refused without a send, while 12345 sends the word unchanged. Choosing
// comNoSigMute index 4 ("15s") a second time sends nothing, and clicking optAmpStb turns power
// save off and disables its entry.
TEST_F(SetupWindowTest, PowerSaveAndAutoMuteSendTheSetupWordOnEveryChange) {
    const Played run = PlayScript(window.get(), R"(
click btnSetup
expect-text edtAmpStb 45s
expect-selected optAmpStb 1
expect-text comNoSigMute 7s
type edtAmpStb 120
key Enter
expect-text edtAmpStb 120s
type edtAmpStb 120s
key Enter
wheel edtAmpStb 120
expect-text edtAmpStb 121s
key Down
expect-text edtAmpStb 120s
type edtAmpStb 29
key Enter
expect-text edtAmpStb 120s
type edtAmpStb 12345
key Enter
expect-text edtAmpStb 120s
select comNoSigMute 4
expect-text comNoSigMute 15s
select comNoSigMute 4
click optAmpStb
expect-selected optAmpStb 0
expect-enabled edtAmpStb 0
click closebtn
)");
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    const std::vector<SetupWordFields> expected = {
        {2, true, 120},   // typed
        {2, true, 121},   // wheel up
        {2, true, 120},   // Down
        {2, true, 120},   // a text too long sends the word unchanged
        {4, true, 120},   // auto mute (chosen twice, sent once)
        {4, false, 120},  // power save off
    };
    EXPECT_EQ(SetupWordsSent(), expected);
    // The parameters keep the last word sent, encoded the same way.
    EXPECT_EQ(core.params.setupWord, EncodeSetupWord(expected.back()));
}

// With the older date only the high level mix entry stays enabled.
TEST_F(SetupWindowTest, OlderFirmwareOffersNeitherAutoMuteNorPowerSave) {
    core.params.firmwareDate = 201208;
    const Played run = PlayScript(window.get(), R"(
click btnSetup
expect-enabled comNoSigMute 0
expect-enabled optAmpStb 0
expect-enabled edtAmpStb 0
expect-enabled edtHLMVol 1
click closebtn
)");
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
}

// This test has no fixture, so no firmware date is seeded. Entering model 8 with no processor sets
// the date itself, and that date enables both functions.
TEST(OfflineSetupWindow, AModelEnteredWithoutAProcessorOffersCurrentFirmwaresFunctions) {
    ConsoleCore core;
    FakeLink link;
    ui::HostWindow window(core.params, core.state, link);
    ui::ConnectSetupWindow(*window.frame(), core.params, core.state, link, nullptr);
    window.frame()->findChild<QAbstractButton*>("optMachine8")->setChecked(true);
    window.frame()->EnterModel();
    window.show();
    EXPECT_EQ(core.params.firmwareDate, 211212);
    const Played run = PlayScript(&window, R"(
click btnSetup
expect-enabled comNoSigMute 1
expect-enabled optAmpStb 1
click closebtn
)");
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
}

// The brightest grey level and the strongest colour of a control's picture.
struct Look {
    // The highest qGray value of any pixel, which is usually the control's text or mark.
    int brightest = 0;
    // The largest spread between the highest and lowest colour channel of any pixel: for example,
    // (200,50,50) spreads 150, and a pure grey spreads 0.
    int chroma = 0;
};

// The control's rectangle is grabbed from its top-level window and converted to 32-bit
// premultiplied ARGB, so that each scanline can be read as an array of QRgb.
Look LookOf(QWidget* w) {
    // Taken from its window, so that what shows through the control is the window's background.
    QWidget* top = w->window();
    // mapTo gives the control's top-left corner in window coordinates, which places the grab
    // rectangle exactly over the control.
    const QImage image = top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Look look;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
            look.brightest = std::max(look.brightest, qGray(c));
            look.chroma = std::max(look.chroma, hi - lo);
        }
    }
    return look;
}

// Each control below must start out disabled. Its look is compared with the same control briefly
// enabled: the brightest part must be more than kDimmed darker, and no pixel may carry much
// colour.
TEST_F(SetupWindowTest, EveryDisabledControlLooksDimmed) {
    // Older firmware: the setup window's auto mute and power save are there but not usable.
    core.params.firmwareDate = 201208;
    // A setup window is built directly here, with an empty callback, as a child of the frame.
    // Under the older date its three power save and auto mute controls are disabled, and undo and
    // redo on the main window are expected to be disabled as well.
    ui::CSetupWnd wnd(core.params, core.state, link, {}, window->frame());
    wnd.show();
    // How much darker a disabled control's brightest part (its text or mark) must be.
    constexpr int kDimmed = 60;
    // A disabled control lights no accent colour: no selection, no lit mark.
    constexpr int kGreyish = 40;
    const std::pair<QWidget*, const char*> controls[] = {{&wnd, "edtAmpStb"},
                                                         {&wnd, "comNoSigMute"},
                                                         {&wnd, "optAmpStb"},
                                                         {window.get(), "btnUndo"},
                                                         {window.get(), "btnRedo"}};
    for (const auto& [top, name] : controls) {
        SCOPED_TRACE(name);
        auto* w = top->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->isEnabled());
        const Look off = LookOf(w);
        // Turning the control on and back off leaves the window as it was found for the next
        // control.
        w->setEnabled(true);
        const Look on = LookOf(w);
        w->setEnabled(false);
        // For example, 150 when disabled against 230 when enabled passes (210 < 230), while 180
        // against 230 fails.
        EXPECT_LT(off.brightest + kDimmed, on.brightest)
            << "disabled " << off.brightest << ", enabled " << on.brightest;
        EXPECT_LT(off.chroma, kGreyish);
    }
}

// The tabSetup pages in use: 0 is the setup page, 2 the factory reset question, and 3 About. The
// OK button on the factory reset page does nothing while no device information has been received.
// btnOkAbort closes the setup window and returns the frame to tabRoot page 1.
TEST_F(SetupWindowTest, AboutAndFactoryResetPagesAndTheirWayBack) {
    const Played run = PlayScript(window.get(), R"(
click btnSetup
click btnAbout
expect-text tabSetup 3
expect-text labTitle About
expect-text labSwVer 20_02_240118V1
expect-text labFwVer K0GB-V201210
click btnBackAbort
expect-text tabSetup 0
expect-text labTitle Setup
click btnFact
expect-text tabSetup 2
expect-text labTitle Factory Reset
click btnBackFactRst
expect-text tabSetup 0
click btnFact
# no device information on this connection: nothing happens
click btnOkFactRst
expect-text tabSetup 2
click btnBackFactRst
click btnAbout
click btnOkAbort
expect-text tabRoot 1
)");
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    // Not even the factory reset OK sends a payload without device information.
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "btnOkAbort closed the window";
}

TEST_F(SetupWindowTest, FactoryResetSendsTheCommandAndWaitsForTheRestart) {
    window->frame()->fastTimer().stop();  // the information below would bring the loading page
    // Having received the information is what lets btnOkFactRst act. The nonzero link group,
    // bridge and curve mask show that a reset clears the local parameters as well.
    core.state.infoReceived = true;
    core.params.linkGroups[2] = 0x0C;
    core.params.bridges[0] = true;
    core.params.curveMask = 0x0101;
    const Played run = PlayScript(window.get(), R"(
click btnSetup
click btnFact
click btnOkFactRst
expect-text tabSetup 4
expect-text labTitle Factory Reset
wait 300
expect-text tabSetup 4
)");
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    // Exactly one payload is sent, the factory reset command; tabSetup page 4 then stays up while
    // waiting for the restart.
    EXPECT_EQ(link.sent, std::vector<Payload>{cmd::FactoryReset()});
    EXPECT_EQ(core.params.linkGroups[2], 0);
    EXPECT_FALSE(core.params.bridges[0]);
    EXPECT_EQ(core.params.curveMask, 0);
}

// Both restart pages are checked in turn, each with its own setup window. The callback refuses the
// firmware image until updateStarts is set. The window's timer is stopped so that OnTimer runs
// only when the test calls it: the window stays open while the link is on and closes once it is
// off.
TEST_F(SetupWindowTest, PagesOfARestartCloseTheWindowWhenTheProcessorGoes) {
    core.state.infoReceived = true;
    bool updateStarts = false;
    for (const char* button : {"btnUpdata", "btnFact"}) {
        ui::CSetupWnd wnd(
            core.params, core.state, link, [&](QWidget*) { return updateStarts; }, window.get());
        wnd.timer().stop();
        int closed = 0;
        // closed counts finished signals, so a second close would show up as 2.
        QObject::connect(&wnd, &QDialog::finished, [&] { ++closed; });
        auto* tab = wnd.findChild<QStackedWidget*>("tabSetup");
        auto* close = wnd.findChild<QAbstractButton*>("closebtn");
        wnd.findChild<QAbstractButton*>(button)->click();
        if (std::string(button) == "btnUpdata") {
            EXPECT_EQ(tab->currentIndex(), 0) << "the image was refused: the page stays";
            updateStarts = true;
            wnd.findChild<QAbstractButton*>(button)->click();
            EXPECT_EQ(tab->currentIndex(), 1);
        } else {
            wnd.findChild<QAbstractButton*>("btnOkFactRst")->click();
            EXPECT_EQ(tab->currentIndex(), 4);
        }
        // On a restart page the close button is hidden, so the window cannot be closed by hand.
        EXPECT_TRUE(close->isHidden()) << button;
        link.on = true;
        wnd.OnTimer();
        EXPECT_EQ(closed, 0) << button;
        link.on = false;
        wnd.OnTimer();
        EXPECT_EQ(closed, 1) << button;
    }
}

// comLan index 3 is German and index 2 is English, going by the texts expected. Switching language
// retranslates the titles, the buttons and the auto mute choices in place, including the one
// already chosen.
TEST_F(SetupWindowTest, TheLanguageListSwitchesEveryTextAtOnce) {
    const Played run = PlayScript(window.get(), R"(
click btnSetup
expect-text comLan English
select comLan 3
expect-text labTitle Einstellungen
expect-text btnAbout Info
expect-text comLan Deutsch
expect-text comNoSigMute 7s
select comNoSigMute 0
expect-text comNoSigMute Aus
select comLan 2
expect-text labTitle Setup
expect-text comNoSigMute Off
click closebtn
)");
    EXPECT_EQ(run.status, 0) << run.err.join('\n').toStdString();
    // The script ends on English, so the singleton is English afterwards without relying on
    // TearDown.
    EXPECT_EQ(ui::Language::Instance().langId(), ui::kLangEnglish);
}

// Text keys start with "ids", so any label, button or combo box item still starting with it was
// not looked up in the current language. The offending names are collected, so one failure lists
// them all.
TEST_F(SetupWindowTest, EveryTextOfEveryPageResolvesInEveryLanguage) {
    for (int lang :
         {ui::kLangChinese, ui::kLangEnglish, ui::kLangGerman, ui::kLangFrench, ui::kLangItalian}) {
        ui::Language::Instance().UseForThisRun(lang);
        ui::CSetupWnd wnd(core.params, core.state, link, nullptr, window.get());
        QStringList unresolved;
        for (QWidget* w : wnd.findChildren<QWidget*>()) {
            QString text;
            if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            // Widgets that are neither labels nor buttons leave text empty, which never matches.
            if (text.startsWith("ids"))
                unresolved << w->objectName() + ": " + text;
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < c->count(); ++i) {
                    if (c->itemText(i).startsWith("ids"))
                        unresolved << c->objectName() + ": " + c->itemText(i);
                }
            }
        }
        EXPECT_EQ(unresolved, QStringList()) << lang;
    }
}

}  // namespace
}  // namespace korvel::test
