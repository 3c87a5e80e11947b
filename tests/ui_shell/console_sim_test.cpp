// The whole console against the simulated processor: host, link threads, sync controller and
// windows on the Qt event loop.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTest>

#include "console_sim_fixture.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "sim/sim_faults.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

class ConsoleSimSourceTest : public ConsoleSimTest {
  protected:
    void Configure(sim::SimUsbDevice& device) override {
        device.WithProcessor([](sim::SimProcessor& p) {
            p.source = 3;  // Bluetooth
            p.presetIndex = 2;
            const std::string name = "Evening";
            std::fill(p.presetName(2).begin(), p.presetName(2).end(), 0);
            std::copy(name.begin(), name.end(), p.presetName(2).begin());
            return 0;
        });
    }
};

TEST_F(ConsoleSimSourceTest, ReachesTheMainPageWithTheDevicesValues) {
    Start("R12");
    ASSERT_TRUE(WaitForMainPage());
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "R12");
    EXPECT_EQ(host_->params().modelIndex, 10);
    EXPECT_EQ(W<QComboBox>("comSrcSel")->currentIndex(), 2);
    EXPECT_EQ(W<QComboBox>("comSrcSel")->currentText(), ui::Tr("idsSrcBt"));
    EXPECT_TRUE(frame_->statusTimer().isActive());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return W<QLabel>("labUsbCon")->text() == ui::Tr("idsUsbConnected"); }, 2000));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !W<QLabel>("labCurIndex")->isHidden(); }, kReadTimeoutMs));
    EXPECT_EQ(W<QLabel>("labCurIndex")->text(), "Preset(2) Evening");
}

TEST_F(ConsoleSimTest, UnplugReturnsToThePicker) {
    Start("QT12");
    ASSERT_TRUE(WaitForMainPage());
    sim_->device().Unplug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return RootPage() == 0; }, 5000));
    EXPECT_EQ(StartupPage(), 0);
    EXPECT_TRUE(W<QAbstractButton>("optMachine3")->isChecked());
    EXPECT_EQ(W<QLabel>("labUsbCon")->text(), ui::Tr("idsUsbDiscon"));
    EXPECT_FALSE(frame_->statusTimer().isActive());

    // Plugged in again: the whole device is read again.
    sim_->device().Plug();
    ASSERT_TRUE(WaitForMainPage());
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "QT12");
}

TEST_F(ConsoleSimTest, ADeviceAnsweringWhileOfflineTakesOver) {
    Start("R10", {}, /*plugged=*/false);
    W<QAbstractButton>("optMachine5")->setChecked(true);
    frame_->EnterModel();
    ASSERT_EQ(RootPage(), 1);
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "R4");
    QTest::qWait(300);
    EXPECT_EQ(RootPage(), 1);

    sim_->device().Plug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return RootPage() == 0 && StartupPage() == 1; }, 5000));
    ASSERT_TRUE(WaitForMainPage());
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "R10");
}

TEST_F(ConsoleSimTest, AReadThatFailsShowsLoadFailThenThePicker) {
    // Every reply takes 1.5 s: the device information arrives, the read never does.
    sim::SimBusOptions options;
    options.faults = *sim::ParseSimFaults("slow=1500");
    Start("R6+", options);
    auto* state = W<QLabel>("labLoadState");
    ASSERT_TRUE(QTest::qWaitFor([this] { return StartupPage() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([state] { return state->text() == ui::Tr("idsLoadFail"); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return StartupPage() == 0; }, 8000));
    EXPECT_EQ(RootPage(), 0);
}

TEST_F(ConsoleSimTest, ChangesCutOffByAnUnplugAreCountedOnTheStatusLine) {
    Start("R12");
    ui::ConnectHostMessages(*host_, *window_);
    ASSERT_TRUE(WaitForMainPage());
    const LinkState& st = host_->state();
    ASSERT_TRUE(QTest::qWaitFor([&st] { return st.timer4Running && !st.timer5Running; }, 5000));
    auto* notice = W<QLabel>("labLinkNotice");
    EXPECT_FALSE(notice->isVisible());

    // Two edits, one in each image, and the processor goes before the next sync tick.
    host_->params().outputs[2].bands[4].gain = 185;
    host_->params().routing[0] ^= 1;
    sim_->device().Unplug();
    ASSERT_TRUE(QTest::qWaitFor([notice] { return notice->isVisible(); }, 5000));
    EXPECT_EQ(notice->text(), ui::Tr("idsChangesLost").replace("%s", "2"));
    EXPECT_NE(sim_->device().WithProcessor([](sim::SimProcessor& p) { return p.channelImage(); }),
              std::vector<uint8_t>{})
        << "the processor is still there to compare";

    QTest::mouseClick(notice, Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible()) << "a click dismisses the line";
}

// What the processor holds as its source, and what the console shows for it after the read and
// several device information polls (each stores the processor's code again).
struct HeldSource {
    const char* spec;
    uint8_t held;
    int shownIndex;
    uint8_t processorAfter;  // differs from held only where the console must send
};

class ConsoleSimHeldSourceTest : public ConsoleSimTest,
                                 public ::testing::WithParamInterface<HeldSource> {
  protected:
    void Configure(sim::SimUsbDevice& device) override {
        const uint8_t held = GetParam().held;
        device.WithProcessor([held](sim::SimProcessor& p) {
            p.source = held;
            return 0;
        });
    }
    int ProcessorSource() {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) { return int(p.source); });
    }
    // Lets n more device information polls go out and their answers be applied.
    void LetPollsPass(int n) {
        const long until = host_->reportsWritten() + n;
        ASSERT_TRUE(QTest::qWaitFor([&] { return host_->reportsWritten() >= until; }, 5000));
        QTest::qWait(0);
    }
};

TEST_P(ConsoleSimHeldSourceTest, TheConsoleChangesTheProcessorsSourceOnlyForCodeFour) {
    const HeldSource& c = GetParam();
    Start(c.spec);
    ASSERT_TRUE(WaitForMainPage());
    LetPollsPass(4);
    EXPECT_EQ(ProcessorSource(), c.processorAfter);
    EXPECT_EQ(W<QComboBox>("comSrcSel")->currentIndex(), c.shownIndex);
}

INSTANTIATE_TEST_SUITE_P(
    ImpossibleAndStandInCodes, ConsoleSimHeldSourceTest,
    ::testing::Values(HeldSource{"QT12", 4, 0, 4}, HeldSource{"QT12", 6, 0, 6},
                      HeldSource{"R12", 4, 0, 4}, HeldSource{"R6", 8, 0, 8},
                      HeldSource{"QT12", 8, 5, 8},
                      // The optical item stands for a stored 4 where it is item 3.
                      HeldSource{"R6", 4, 3, 5}, HeldSource{"Q8", 4, 3, 5}),
    [](const ::testing::TestParamInfo<HeldSource>& info) {
        return std::string(info.param.spec) + "Holding" + std::to_string(info.param.held);
    });

TEST_F(ConsoleSimTest, PickingTheShownItemSendsItWhenTheProcessorHoldsAnotherCode) {
    Start("R6");
    ASSERT_TRUE(WaitForMainPage());
    // A code the R6 has no item for, set on the processor after the read: High/Low stays shown.
    sim_->device().WithProcessor([](sim::SimProcessor& p) {
        p.source = 8;
        return 0;
    });
    const auto source = [this] {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) { return int(p.source); });
    };
    ASSERT_TRUE(QTest::qWaitFor([this] { return host_->params().source == 8; }, 5000));
    auto* box = W<QComboBox>("comSrcSel");
    ASSERT_EQ(box->currentIndex(), 0);

    // The user opens the list and clicks High/Low, the item already shown.
    box->showPopup();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QAbstractItemView* view = box->view();
    const QRect item = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return source() == 1; }, 5000));
    EXPECT_EQ(box->currentIndex(), 0);
}

}  // namespace
}  // namespace korvel::test
