// The loading page driven by the fast timer, and the way back to the picker.

#include <QProgressBar>

#include "core/sync/link_state.h"
#include "frame_fixture.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using ui::Tr;

// Bar and CloseButton look up the loading page's controls by name. StartRead marks the link as up
// and the device information as received, then runs one tick, which opens the loading page.
class LoadingPageTest : public FrameTest {
  protected:
    QProgressBar* Bar() { return W<QProgressBar>("proPro"); }
    QWidget* CloseButton() { return W<QWidget>("btnStartupClose"); }
    void StartRead() {
        link.on = true;
        core.state.infoReceived = true;
        Tick();
    }
};

// A link alone keeps the picker (startup page 0) for ten ticks. Only the device information moves
// to the loading page (startup page 1), hides the close button and shows the waiting text, while
// the root stays on page 0.
TEST_F(LoadingPageTest, PickerStaysUntilTheDeviceInformationArrives) {
    link.on = true;
    Tick(10);
    EXPECT_EQ(startup->currentIndex(), 0);
    EXPECT_FALSE(CloseButton()->isHidden());
    StartRead();
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_EQ(startup->currentIndex(), 1);
    EXPECT_TRUE(CloseButton()->isHidden());
    EXPECT_EQ(Text("labLoadState"), Tr("idsPleaseWait"));
}

TEST_F(LoadingPageTest, ShowsTheTransferPhaseAndProgress) {
    StartRead();
    // Each transfer kind has its own caption. The bar shows the raw progress value: 100, 400, then
    // 700.
    const std::pair<int, const char*> phases[] = {{kTransferChannel, "Sound Channel"},
                                                  {kTransferSystem, "Mixer Route"},
                                                  {kTransferGroup, "Link Group"}};
    int progress = 100;
    for (const auto& [kind, text] : phases) {
        core.state.transferKind = kind;
        core.state.progress = progress;
        Tick();
        EXPECT_EQ(Text("labLoadState"), text);
        EXPECT_EQ(Bar()->value(), progress);
        progress += 300;
    }
}

// Completion bits 1 or 2 alone keep the loading page. 3 moves the root to the main page, starts
// the status timer, and clears the bits, transfer kind and progress. Model index 13 shows as
// "R10".
TEST_F(LoadingPageTest, CompletionNeedsBothImagesOrAFurtherBit) {
    StartRead();
    for (int bits : {1, 2}) {
        core.state.completionBits = bits;
        Tick();
        EXPECT_EQ(root->currentIndex(), 0) << bits;
    }
    core.params.modelIndex = 13;
    core.state.completionBits = 3;
    core.state.transferKind = kTransferSystem;
    core.state.progress = 1000;
    Tick();
    EXPECT_EQ(root->currentIndex(), 1);
    EXPECT_TRUE(frame->statusTimer().isActive());
    EXPECT_EQ(core.state.completionBits, 0);
    EXPECT_EQ(core.state.transferKind, kTransferNone);
    EXPECT_EQ(core.state.progress, 0);
    EXPECT_EQ(Text("labMachineName"), "R10");

    // The channel names arriving after the completion refresh every control once more.
    core.params.modelIndex = 2;
    Tick();
    EXPECT_EQ(Text("labMachineName"), "R10");
    core.state.completionBits = kNamesReceived;
    Tick();
    EXPECT_EQ(Text("labMachineName"), "QT12");
    EXPECT_EQ(root->currentIndex(), 1);
}

// The first tick shows "Load Failed" and lowers the countdown to start − 1. After start − 2 more
// ticks it is 1 and the loading page stays; one more tick reaches 0 and returns to the picker.
TEST_F(LoadingPageTest, AFailedReadShowsLoadFailThenReturnsToThePicker) {
    StartRead();
    core.state.failureCountdown = kFailureCountdownStart;
    Tick();
    EXPECT_EQ(Text("labLoadState"), "Load Failed");
    EXPECT_EQ(core.state.failureCountdown, kFailureCountdownStart - 1);
    Tick(kFailureCountdownStart - 2);
    EXPECT_EQ(startup->currentIndex(), 1);
    Tick();
    EXPECT_EQ(core.state.failureCountdown, 0);
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_EQ(startup->currentIndex(), 0);
    EXPECT_FALSE(CloseButton()->isHidden());

    // The device stays connected but is not read again: the picker stays up ...
    Tick(50);
    EXPECT_EQ(startup->currentIndex(), 0);
    // ... until it is found again.
    core.state.infoReceived = false;
    // Clearing and then setting infoReceived again, with a tick between, counts as the device
    // being found again and reopens the loading page.
    Tick();
    core.state.infoReceived = true;
    Tick();
    EXPECT_EQ(startup->currentIndex(), 1);
}

// Enter(6) works offline on the main page with the status timer running. A device that starts a
// read stops that timer and brings back the loading page.
TEST_F(LoadingPageTest, ADeviceAnsweringWhileOfflineTakesOver) {
    Enter(6);
    ASSERT_EQ(root->currentIndex(), 1);
    ASSERT_TRUE(frame->statusTimer().isActive());
    StartRead();
    EXPECT_FALSE(frame->statusTimer().isActive());
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_EQ(startup->currentIndex(), 1);
}

// While the boot loader runs, the loading page shows the update text and the raw progress, and
// completion bits do not switch to the main page.
TEST_F(LoadingPageTest, TheBootLoaderShowsTheUpdateTextAndItsProgress) {
    link.bootLoader = true;
    core.state.progress = 420;
    Tick();
    EXPECT_EQ(startup->currentIndex(), 1);
    EXPECT_EQ(Text("labLoadState"), Tr("idsUpdata"));
    EXPECT_EQ(Bar()->value(), 420);
    core.state.completionBits = 3;  // ignored while the loader runs
    Tick();
    EXPECT_EQ(root->currentIndex(), 0);
}

// Unplugging right after completion, when the status timer has only just started, still returns to
// the picker on the first status tick and stops the timer.
TEST_F(LoadingPageTest, UnplugBeforeTheFirstStatusTickStillReturnsToThePicker) {
    StartRead();
    core.state.completionBits = 3;
    Tick();
    link.on = false;
    frame->OnStatusTimer();
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_FALSE(frame->statusTimer().isActive());
}

// The first status tick on the main page shows the connected text. After unplugging, the next tick
// shows the disconnected text, stops the timer, returns to the picker and leaves its option 8
// checked.
TEST_F(LoadingPageTest, UnplugOnTheMainPageReturnsToThePickerAtTheNextStatusTick) {
    core.params.modelIndex = 12;
    StartRead();
    core.state.completionBits = 3;
    Tick();
    frame->OnStatusTimer();
    EXPECT_EQ(Text("labUsbCon"), Tr("idsUsbConnected"));
    link.on = false;
    core.state.infoReceived = false;
    frame->OnStatusTimer();
    EXPECT_EQ(Text("labUsbCon"), Tr("idsUsbDiscon"));
    EXPECT_FALSE(frame->statusTimer().isActive());
    EXPECT_EQ(root->currentIndex(), 0);
    EXPECT_EQ(startup->currentIndex(), 0);
    EXPECT_TRUE(Option(8)->isChecked());
}

}  // namespace
}  // namespace korvel::test
