// The channel tools of the whole console against the simulated processor: a calculation and a
// sub-channel confirmation made through the windows reach the processor's own images.

#include <QStackedWidget>

#include "core/edit/couplings.h"
#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "tool_window_fixture.h"
#include "ui/shell/console_host_link.h"

namespace korvel::test {
namespace {

constexpr int kReadTimeoutMs = 15000;
// Delay steps per millisecond; the delays expected from the calculation are multiples of it.
constexpr int kStepsPerMs = 48;

// The processor's settings, decoded from its own images as the console would read them.
DspParams ProcessorModel(sim::SimBackend& sim, const DspParams& like) {
    // A fresh ConsoleCore holds none of the host's edits; only the model and firmware date are
    // taken from like, and every other value comes from the decoded images.
    ConsoleCore fresh;
    DspParams& p = fresh.params;
    p.modelIndex = like.modelIndex;
    p.firmwareDate = like.firmwareDate;
    // The three images are copied while the callback holds the simulated processor; its return
    // value is not used.
    sim.device().WithProcessor([&p](sim::SimProcessor& d) {
        p.images.channel.Store(0, d.channelImage().data(), d.channelImage().size());
        p.images.system.Store(0, d.systemImage().data(), d.systemImage().size());
        p.images.group.Store(0, d.groupBlock().data(), d.groupBlock().size());
        return 0;
    });
    DecodeChannelImage(p);
    DecodeSystemImage(p);
    DecodeGroupBlock(p);
    return p;
}

TEST(ToolWindowsOnAProcessor, ACalculationAndSubChannelsReachTheProcessor) {
    auto backend = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec("R12"));
    sim::SimBackend& sim = *backend;
    ConsoleHost host(std::move(backend));
    ui::ConsoleHostLink link(host);
    ui::HostWindow window(host.params(), host.state(), link);
    ui::ConnectHostMessages(host, window);
    host.Start();
    window.show();
    window.activateWindow();
    auto* root = window.frame()->findChild<QStackedWidget*>("tabRoot");
    // Waits until the root stack shows its second page, and then until the group block is valid,
    // before any window is opened.
    ASSERT_TRUE(QTest::qWaitFor([root] { return root->currentIndex() == 1; }, kReadTimeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&host] { return host.params().images.groupBlockValid; }, 5000));
    DspParams& p = host.params();
    p.outputs[2].level = 125;  // output 3 at -12.5 dB; output 5 at 0 dB as read

    // Calc applies the delays, and Cancel only closes the calculator. Marking outputs 5 and 3
    // gives output 5 the -12.5dB of output 3. wait-sync holds the script until the edits are sent,
    // so the images read below contain them.
    const Played run = Play(&window,
                            "click btnDelayCale\n"
                            "type edtChDly1 2\n"
                            "type edtChDly2 1\n"
                            "click btnCalc\n"
                            "click btnCancel\n"
                            "click btnSubSet\n"
                            "click optSubCh5\n"
                            "click optSubCh3\n"
                            "click btnOk\n"
                            "expect-text edt16ChVol5 -12.5dB\n"
                            "wait-sync\n",
                            &p, &host);
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();

    const DspParams device = ProcessorModel(sim, p);
    // From the entries 2 and 1, output 1 gets no delay, output 2 one step unit and every later
    // output two.
    EXPECT_EQ(device.outputs[0].delay, 0);
    EXPECT_EQ(device.outputs[1].delay, kStepsPerMs);
    for (int k = 2; k < kMaxOutputs; ++k)
        EXPECT_EQ(device.outputs[k].delay, 2 * kStepsPerMs) << "output " << k + 1;
    EXPECT_EQ(device.subChannelMask, OutputBit(2) | OutputBit(4));
    EXPECT_EQ(device.outputs[2].level, 125);
    EXPECT_EQ(device.outputs[4].level, 125);
    // Output 1 was not marked, so its level on the processor matches the console's.
    EXPECT_EQ(device.outputs[0].level, p.outputs[0].level);
}

}  // namespace
}  // namespace korvel::test
