// The console rests while the user gives no input: its status poll pauses and looks once after
// each link change instead; offline the graph tick pauses too, until the next input or until a
// processor comes.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "console_sim_fixture.h"
#include "core/edit/graph_values.h"
#include "ui/graph/spectrum.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/input_rest.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

constexpr int kRestMs = 300;

class InputRestSimTest : public ConsoleSimTest {
  protected:
    void Rest(const std::string& spec, bool plugged) {
        Start(spec, {}, plugged);
        ui::ConnectHostMessages(*host_, *window_);
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        rest_ = std::make_unique<ui::InputRest>(kRestMs);
        ui::ConnectInputRest(*rest_, *host_, *window_);
    }
    // Graph ticks over a few of its periods.
    int TicksWithin(int ms) {
        QSignalSpy ticks(host_.get(), &ConsoleHost::graphSyncTick);
        QTest::qWait(ms);
        return static_cast<int>(ticks.count());
    }
    std::unique_ptr<ui::InputRest> rest_;
};

TEST_F(InputRestSimTest, OfflineThePollsPauseUntilTheNextInputOrAProcessor) {
    Rest("R10", /*plugged=*/false);
    W<QAbstractButton>("optMachine6")->setChecked(true);
    frame_->EnterModel();
    ASSERT_EQ(RootPage(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return rest_->resting(); }, 5000));
    EXPECT_EQ(TicksWithin(400), 0);
    EXPECT_FALSE(host_->graphTicking());
    EXPECT_FALSE(frame_->statusTimer().isActive());

    // A band gain typed after the rest reaches the graph: the input woke the polls.
    CSpectrum* graph = frame_->graph();
    const double before = graph->BandGain(4);
    auto* gain = W<QLineEdit>("edtBandGain5");
    QTest::mouseClick(gain, Qt::LeftButton, {}, gain->rect().center());
    EXPECT_FALSE(rest_->resting());
    EXPECT_TRUE(frame_->statusTimer().isActive());
    QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(gain, "4.5");
    QTest::keyClick(gain, Qt::Key_Return);
    const DspParams& p = host_->params();
    const int code = p.outputs[p.selectedOutput].bands[4].gain;
    ASSERT_EQ(gain->text(), "4.5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->BandGain(4) != before; }, 2000));
    EXPECT_DOUBLE_EQ(graph->BandGain(4), GraphGainOfCode(code));

    // Resting again, a processor plugged in is read and shown: the link ends the pause.
    ASSERT_TRUE(QTest::qWaitFor([this] { return rest_->resting(); }, 5000));
    ASSERT_FALSE(host_->graphTicking());
    sim_->device().Plug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return RootPage() == 0; }, 5000));
    ASSERT_TRUE(WaitForMainPage());
    EXPECT_EQ(W<QLabel>("labMachineName")->text(), "R10");
    EXPECT_TRUE(rest_->resting());
    EXPECT_GT(TicksWithin(400), 0);
}

// With a processor the graph tick goes on; the status poll rests but still shows what the
// processor reports (a source chosen on the processor itself) and an unplug.
TEST_F(InputRestSimTest, WithAProcessorTheWindowFollowsItDuringTheRest) {
    Rest("R12", /*plugged=*/true);
    ASSERT_TRUE(WaitForMainPage());
    ASSERT_TRUE(QTest::qWaitFor([this] { return rest_->resting(); }, 5000));
    EXPECT_GT(TicksWithin(400), 0);
    EXPECT_FALSE(frame_->statusTimer().isActive());

    auto* source = W<QComboBox>("comSrcSel");
    const int before = source->currentIndex();
    sim_->device().WithProcessor([](sim::SimProcessor& p) {
        p.source = 3;  // Bluetooth
        return 0;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->currentIndex() != before; }, 3000));
    EXPECT_EQ(source->currentText(), ui::Tr("idsSrcBt"));

    sim_->device().Unplug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return RootPage() == 0; }, 5000));
    EXPECT_EQ(W<QLabel>("labUsbCon")->text(), ui::Tr("idsUsbDiscon"));

    // After the next input the status poll runs again.
    sim_->device().Plug();
    ASSERT_TRUE(WaitForMainPage());
    EXPECT_FALSE(frame_->statusTimer().isActive());
    QTest::mouseClick(W<QLabel>("labMachineName"), Qt::LeftButton);
    EXPECT_TRUE(frame_->statusTimer().isActive());
}

}  // namespace
}  // namespace korvel::test
