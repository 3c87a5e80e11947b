// The host window: title, frame, Enter, keys handed to the main window, the caption band;
// resizing from the edges; the single-instance lock and a second start that brings the running
// window to the front.

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

#include "app/single_instance.h"
#include "frame_fixture.h"
#include "ui/shell/host_window.h"
#include "ui/shell/resize_grips.h"

namespace korvel::test {
namespace {

// Builds the host window, which owns the main window. The fast timer is stopped so nothing ticks
// behind the tests.
class HostWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<ui::HostWindow>(core.params, core.state, link);
        frame = host->frame();
        frame->fastTimer().stop();
        host->show();
        // The host is made active and events are processed, so key clicks land on a focused widget
        // inside it.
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
    // Keys go where a real key press would go: the focus widget, or the host when nothing has
    // focus.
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
    // The main window keeps the layout size of 1328 by 725 inside the frameless host.
    EXPECT_EQ(frame->size(), QSize(1328, 725));
}

TEST_F(HostWindowTest, AtTheLayoutSizeTheMainPageFitsWithoutScrolling) {
    for (int option : {1, 5, 9, 10}) {  // 6-, 12-, 16- and 14-output pages among them
        frame->findChild<QAbstractButton*>(QString("optMachine%1").arg(option))->setChecked(true);
        frame->EnterModel();
        QApplication::processEvents();
        auto* scroller = W<QScrollArea>("verMainScroll");
        // A scroll bar maximum of 0 means the page fits in the scroll area on that axis.
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "model option " << option;
        EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "model option " << option;
        // The start area is shown again so the next option can be picked and entered.
        frame->ShowStartArea();
    }
}

TEST_F(HostWindowTest, EnterReachesThePickerAndNeverClosesTheWindow) {
    frame->findChild<QAbstractButton*>("optMachine9")->setChecked(true);
    // Enter on the start area enters the checked model: option 9 gives model index 13 and root
    // page 1.
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(core.params.modelIndex, 13);
    EXPECT_EQ(Root()->currentIndex(), 1);
    // Enter and Escape on the main page must leave the host open.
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
        // The label's centre, mapped into the frame's coordinates, must count as caption, and a
        // press there must emit captionPressed.
        EXPECT_TRUE(frame->IsCaptionPoint(w->mapTo(frame, w->rect().center()))) << name;
        QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
    }
    EXPECT_EQ(presses.count(), 3);
    auto* bar = W<QWidget>("horAppbar");
    // The point lies 120 pixels right of the bar's middle, half way down. The check below makes
    // sure the point holds nothing or only the empty status label, not a control.
    const QPoint empty(bar->width() / 2 + 120, bar->height() / 2);
    // Nothing there but the status note's room (a label, empty while no note is shown).
    QWidget* there = bar->childAt(empty);
    ASSERT_TRUE(there == nullptr || there->objectName() == "labStatusNote");
    EXPECT_TRUE(frame->IsCaptionPoint(bar->mapTo(frame, empty)));

    for (const char* name : {"comSrcSel", "optHLMixer", "btnSetup", "minbtn", "closebtn"}) {
        auto* w = W<QWidget>(name);
        // Controls in the bar must get their own presses, so their centres are not caption.
        EXPECT_FALSE(frame->IsCaptionPoint(w->mapTo(frame, w->rect().center()))) << name;
    }
    // Below the bar nothing drags.
    EXPECT_FALSE(frame->IsCaptionPoint(QPoint(600, bar->height() + 5)));
}

TEST_F(HostWindowTest, DoubleClickOnTheCaptionDoesNotMaximise) {
    frame->EnterModel();
    auto* label = W<QWidget>("labMachineName");
    // Whatever a caption double click does, the host must not end up maximised.
    QTest::mouseDClick(label, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(host->isMaximized());
}

TEST_F(HostWindowTest, MaximiseAndRestoreSwapTheirButtons) {
    frame->EnterModel();
    W<QAbstractButton>("maxbtn")->click();
    QApplication::processEvents();
    EXPECT_TRUE(host->isMaximized());
    // Only one of the two buttons is shown at a time, and they swap on each state change.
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
        // first and second live only in this block. Leaving it ends both, so third can take the
        // lock.
        ui::SingleInstance first(dir.path());
        ASSERT_TRUE(first.TryAcquire());
        // Asking again while holding the lock succeeds.
        EXPECT_TRUE(first.TryAcquire());  // holding it already
        ui::SingleInstance second(dir.path());
        EXPECT_FALSE(second.TryAcquire());
    }
    ui::SingleInstance third(dir.path());
    EXPECT_TRUE(third.TryAcquire());
}

TEST_F(HostWindowTest, EdgesAndCornersResizeTheWindowNeverBelowItsMinimum) {
    struct Case {
        const char* grip;
        QPoint drag;
        QRect expected;  // from a window at (100, 100) 1328 x 725
    };
    const QSize least = host->minimumSizeHint();
    // The expected rectangles follow from the drag. gripLeft by 25 moves x to 125 and shrinks the
    // width to 1328 - 25 = 1303, while the right edge stays at 1428. gripTopRight's 3000 down
    // clamps the height to the minimum and keeps the bottom at 100 + 725 = 825, so y is 825 minus
    // that height.
    const Case cases[] = {
        {"gripRight", {40, 0}, {100, 100, 1368, 725}},
        {"gripBottom", {0, -30}, {100, 100, 1328, 695}},
        {"gripLeft", {25, 10}, {125, 100, 1303, 725}},
        {"gripTopLeft", {-20, -15}, {80, 85, 1348, 740}},
        {"gripBottomRight", {-3000, -3000}, {100, 100, least.width(), least.height()}},
        {"gripTopRight", {15, 3000}, {100, 825 - least.height(), 1343, least.height()}},
    };
    for (const Case& c : cases) {
        // Every case starts from the same window, so the cases do not depend on each other.
        host->setGeometry(100, 100, 1328, 725);
        QApplication::processEvents();
        auto* grip = host->findChild<QWidget*>(c.grip);
        ASSERT_NE(grip, nullptr) << c.grip;
        ASSERT_TRUE(grip->isVisible()) << c.grip;
        const QPoint at = grip->rect().center();
        QTest::mousePress(grip, Qt::LeftButton, {}, at);
        // The move is built by hand with the left button in its buttons state, so the grip sees a
        // drag with the button held.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + c.drag),
                         grip->mapToGlobal(QPointF(at + c.drag)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(grip, &move);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, at + c.drag);
        EXPECT_EQ(host->geometry(), c.expected) << c.grip;
    }
}

TEST_F(HostWindowTest, GripsLieOnTheBorderAndGoWhileMaximised) {
    host->setGeometry(0, 0, 1328, 725);
    QApplication::processEvents();
    const auto* right = host->findChild<QWidget*>("gripRight");
    const auto* corner = host->findChild<QWidget*>("gripBottomLeft");
    // The right grip ends on the last pixel column and is no wider than the resize border.
    EXPECT_EQ(right->geometry().right(), host->width() - 1);
    EXPECT_LE(right->width(), ui::kResizeBorder);
    EXPECT_EQ(corner->geometry().bottomLeft(), QPoint(0, host->height() - 1));
    // Over the window's contents, so the border takes the press.
    EXPECT_EQ(host->childAt(host->width() - 1, host->height() / 2), right);
    host->showMaximized();
    QApplication::processEvents();
    // The grips hide while the host is maximised and show again once it is restored.
    EXPECT_FALSE(right->isVisible());
    host->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(right->isVisible());
}

TEST_F(HostWindowTest, BringingToFrontRestoresAMinimisedWindowAndActivatesIt) {
    host->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(host->isMinimized());
    host->BringToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
    EXPECT_FALSE(host->isMinimized());
    EXPECT_TRUE(host->isVisible());
}

TEST(SingleInstanceTest, ASecondStartAsksTheRunningOneToShowItsWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::SingleInstance running(dir.path());
    ASSERT_TRUE(running.TryAcquire());
    QSignalSpy shown(&running, &ui::SingleInstance::showRequested);
    ui::SingleInstance second(dir.path());
    ASSERT_FALSE(second.TryAcquire());
    // The second start waits for the answer on its own thread; the running one answers from
    // its event loop.
    std::atomic<int> answered{-1};
    // AskRunningToShow blocks while it waits, so it runs on its own thread. The main thread keeps
    // processing events in the QTRY loop, which lets running answer.
    std::thread asking([&] { answered = second.AskRunningToShow() ? 1 : 0; });
    QTRY_VERIFY_WITH_TIMEOUT(answered.load() != -1, 5000);
    asking.join();
    EXPECT_EQ(answered.load(), 1);
    EXPECT_EQ(shown.count(), 1);
}

TEST(SingleInstanceTest, NoAnswerWithoutARunningConsoleAndAStaleSocketIsTakenOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::SingleInstance alone(dir.path());
    // With no running console, the ask gives up after 200 ms and returns false.
    EXPECT_FALSE(alone.AskRunningToShow(200));
    // A socket file left by a console that ended without removing it.
    QFile stale(alone.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // An empty file left at the socket path must not stop the lock from being taken.
    ASSERT_TRUE(alone.TryAcquire());
    QSignalSpy shown(&alone, &ui::SingleInstance::showRequested);
    std::atomic<int> answered{-1};
    std::thread asking(
        [&] { answered = ui::SingleInstance(dir.path()).AskRunningToShow() ? 1 : 0; });
    QTRY_VERIFY_WITH_TIMEOUT(answered.load() != -1, 5000);
    asking.join();
    EXPECT_EQ(answered.load(), 1);
    EXPECT_EQ(shown.count(), 1);
}

TEST(SingleInstanceTest, TheLockLivesInTheRuntimeFolder) {
    ui::SingleInstance instance;
    // With no folder given, the lock is placed under the runtime folder named by XDG_RUNTIME_DIR.
    EXPECT_TRUE(instance.lockPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

}  // namespace
}  // namespace korvel::test
