// The host window: title, frame, Enter, keys handed to the main window, the caption band;
// and the single-instance lock.

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "frame_fixture.h"
#include "ui/shell/host_window.h"
#include "ui/shell/single_instance.h"

namespace korvel::test {
namespace {

class HostWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<ui::HostWindow>(core.params, core.state, link);
        frame = host->frame();
        frame->fastTimer().stop();
        host->show();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        QApplication::processEvents();
    }
    template <typename T>
    T* W(const char* name) {
        T* w = frame->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStackedWidget* Root() { return W<QStackedWidget>("tabRoot"); }
    QWidget* KeyTarget() {
        return QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
    }

    ConsoleCore core;
    FakeLink link;
    std::unique_ptr<ui::HostWindow> host;
    ui::CDuiFrameWnd* frame = nullptr;
};

TEST_F(HostWindowTest, FramelessWindowTitledKorvelAtTheDesignSize) {
    EXPECT_EQ(host->windowTitle(), "KORVEL");
    EXPECT_TRUE(host->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->size(), QSize(1328, 725));
}

TEST_F(HostWindowTest, EnterReachesThePickerAndNeverClosesTheWindow) {
    frame->findChild<QAbstractButton*>("optMachine9")->setChecked(true);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(core.params.modelIndex, 13);
    EXPECT_EQ(Root()->currentIndex(), 1);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    EXPECT_TRUE(host->isVisible());
}

TEST_F(HostWindowTest, CaptionBandTakesLabelsAndEmptyBarButNotControls) {
    frame->EnterModel();
    QApplication::processEvents();
    QSignalSpy presses(frame, &ui::CDuiFrameWnd::captionPressed);
    for (const char* name : {"labMachineName", "labUsbCon", "labAppBrand"}) {
        auto* w = W<QWidget>(name);
        EXPECT_TRUE(frame->IsCaptionPoint(w->mapTo(frame, w->rect().center()))) << name;
        QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
    }
    EXPECT_EQ(presses.count(), 3);
    auto* bar = W<QWidget>("horAppbar");
    const QPoint empty(bar->width() / 2 + 120, bar->height() / 2);
    ASSERT_EQ(bar->childAt(empty), nullptr);
    EXPECT_TRUE(frame->IsCaptionPoint(bar->mapTo(frame, empty)));

    for (const char* name : {"comSrcSel", "optHLMixer", "btnSetup", "minbtn", "closebtn"}) {
        auto* w = W<QWidget>(name);
        EXPECT_FALSE(frame->IsCaptionPoint(w->mapTo(frame, w->rect().center()))) << name;
    }
    // Below the bar nothing drags.
    EXPECT_FALSE(frame->IsCaptionPoint(QPoint(600, bar->height() + 5)));
}

TEST_F(HostWindowTest, DoubleClickOnTheCaptionDoesNotMaximise) {
    frame->EnterModel();
    auto* label = W<QWidget>("labMachineName");
    QTest::mouseDClick(label, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(host->isMaximized());
}

TEST_F(HostWindowTest, MaximiseAndRestoreSwapTheirButtons) {
    frame->EnterModel();
    W<QAbstractButton>("maxbtn")->click();
    QApplication::processEvents();
    EXPECT_TRUE(host->isMaximized());
    EXPECT_TRUE(W<QWidget>("maxbtn")->isHidden());
    EXPECT_FALSE(W<QWidget>("restorebtn")->isHidden());
    W<QAbstractButton>("restorebtn")->click();
    QApplication::processEvents();
    EXPECT_FALSE(host->isMaximized());
    EXPECT_FALSE(W<QWidget>("maxbtn")->isHidden());
    EXPECT_TRUE(W<QWidget>("restorebtn")->isHidden());
}

TEST_F(HostWindowTest, CloseButtonsCloseTheHost) {
    W<QAbstractButton>("btnStartupClose")->click();
    EXPECT_FALSE(host->isVisible());
}

TEST(SingleInstanceTest, ASecondConsoleIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        ui::SingleInstance first(dir.path());
        ASSERT_TRUE(first.TryAcquire());
        EXPECT_TRUE(first.TryAcquire());  // holding it already
        ui::SingleInstance second(dir.path());
        EXPECT_FALSE(second.TryAcquire());
    }
    ui::SingleInstance third(dir.path());
    EXPECT_TRUE(third.TryAcquire());
}

TEST(SingleInstanceTest, TheLockLivesInTheRuntimeFolder) {
    ui::SingleInstance instance;
    EXPECT_TRUE(instance.lockPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

}  // namespace
}  // namespace korvel::test
