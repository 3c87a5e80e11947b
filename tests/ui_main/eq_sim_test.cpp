// Equaliser edits made in the window reach the simulated processor through the whole console
// (host, link threads, image synchronisation, timer 3): the processor's images hold exactly
// the change afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/format/value_format.h"
#include "core/image/channel_layout.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "ui/graph/spectrum.h"
#include "ui/main/channel_selector.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::test {
namespace {

namespace cl = channel_layout;

// Used once, for the first read of the device after Start: the wait lasts until the window's
// tabRoot shows page 1.
constexpr int kReadTimeoutMs = 15000;
constexpr int kSyncTimeoutMs = 5000;
constexpr int kQuietTicks = 3;

using Image = std::vector<uint8_t>;

// Writes v into two bytes, high byte first, as the processor images hold their words. For example,
// 185 becomes 0x00 0xB9 and 300 becomes 0x01 0x2C.
void PutWord(Image& img, std::size_t at, int v) {
    img[at] = static_cast<uint8_t>(v >> 8);
    img[at + 1] = static_cast<uint8_t>(v & 0xFF);
}

// The members are destroyed in reverse order, so the window goes before the link, and the link
// before the host both of them refer to. sim_ is a raw pointer into the backend that host_ owns,
// so it is valid only while host_ lives.
class EqSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec("R12"));
        // Taken before the move, because after it the unique_ptr is empty and only the host holds
        // the backend.
        sim_ = backend.get();
        host_ = std::make_unique<ConsoleHost>(std::move(backend));
        link_ = std::make_unique<ui::ConsoleHostLink>(*host_);
        window_ = std::make_unique<ui::HostWindow>(host_->params(), host_->state(), *link_);
        ui::ConnectHostMessages(*host_, *window_);
        frame_ = window_->frame();
        host_->Start();
        window_->show();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return frame_->findChild<QStackedWidget*>("tabRoot")->currentIndex() == 1; },
            kReadTimeoutMs));
        // Each test starts with no write pending, so the images it takes as its expectations
        // already match the model.
        ASSERT_TRUE(Settled());
    }

    // Every change written: the image synchronisation found nothing to write a few times.
    bool Settled() {
        // Restarts the count, so quiet ticks seen before the change under test do not count
        // towards kQuietTicks.
        host_->ResetQuietTicks();
        return QTest::qWaitFor(
            [this] { return host_->quietSyncTicks() >= kQuietTicks && host_->TransmitIdle(); },
            kSyncTimeoutMs);
    }
    Image ChannelImage() {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) { return p.channelImage(); });
    }
    Image SystemImage() {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) { return p.systemImage(); });
    }
    // The processor's channel image becomes `expected` and stays so.
    void ExpectChannelImage(const Image& expected) {
        // First waits until the image matches, then until nothing more is written. The
        // byte-by-byte comparison afterwards catches a later write that changed it again, and
        // names the byte that differs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ChannelImage() == expected; }, kSyncTimeoutMs));
        ASSERT_TRUE(Settled());
        const Image now = ChannelImage();
        ASSERT_EQ(now.size(), expected.size());
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], expected[i]) << "byte " << i;
    }
    template <typename T = QWidget>
    T* W(const QString& name) {
        T* w = frame_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void TypeAndEnter(const QString& entry, const QString& text) {
        QLineEdit* e = W<QLineEdit>(entry);
        // The click gives the entry focus, and Ctrl+A selects the old text, so the typed text
        // replaces it rather than adding to it.
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QApplication::processEvents();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    DspParams& P() { return host_->params(); }

    sim::SimBackend* sim_ = nullptr;
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<ui::ConsoleHostLink> link_;
    std::unique_ptr<ui::HostWindow> window_;
    ui::CDuiFrameWnd* frame_ = nullptr;
};

TEST_F(EqSimTest, ATypedGainIsWrittenAsThatOneChange) {
    Image expected = ChannelImage();
    const Image system = SystemImage();
    TypeAndEnter("edtBandGain5", "-3.5");
    // Band 5 is index 4 and each band takes two bytes, so its gain word sits 8 bytes after
    // kBandGain in output 0's record. The typed -3.5 dB is stored as the code 185.
    PutWord(expected, cl::RecordStart(0) + cl::kBandGain + 2 * 4, 185);
    ExpectChannelImage(expected);
    // The system image stays as it was: only the channel image takes a band edit.
    EXPECT_EQ(SystemImage(), system);
}

TEST_F(EqSimTest, AGraphDragOnLinkedOutputsIsWrittenForEveryMember) {
    P().linkGroups[0] = (1u << 0) | (1u << 7);  // outputs 1 and 8
    frame_->RefreshAll();
    ASSERT_TRUE(Settled());
    Image expected = ChannelImage();

    CSpectrum* graph = frame_->clientArea()->graph();
    // bandPoints[15][3] is the peak of band 16, where the graph's handle for that band is.
    const PixelPoint peak = graph->Curve().bandPoints[15][3];
    const QPoint from(peak.x, peak.y);
    const QPoint to = from + QPoint(30, -35);
    QTest::mouseMove(graph, from);
    QTest::mousePress(graph, Qt::LeftButton, {}, from);
    QTest::mouseMove(graph, (from + to) / 2);
    QTest::mouseMove(graph, to);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, to);

    // Timer 3 takes the drag into the model; the image synchronisation writes it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return P().outputs[0].bands[15].gain != 150; }, 1000));
    // Read after the wait, so this is the value timer 3 stored for output 1. Output 8 must then
    // hold exactly the same frequency and gain.
    const EqBand& band = P().outputs[0].bands[15];
    EXPECT_EQ(P().outputs[7].bands[15].gain, band.gain);
    EXPECT_EQ(P().outputs[7].bands[15].freq, band.freq);
    EXPECT_EQ(W<QLineEdit>("edtBandGain16")->text().toStdString(), *FormatBandGain(band.gain));
    for (int out : {0, 7}) {
        // Index 15 puts both words 30 bytes into their fields, once in the record of output 1 and
        // once in that of output 8.
        PutWord(expected, cl::RecordStart(out) + cl::kBandFreq + 2 * 15, band.freq);
        PutWord(expected, cl::RecordStart(out) + cl::kBandGain + 2 * 15, band.gain);
    }
    ExpectChannelImage(expected);
}

TEST_F(EqSimTest, AHighPassStepOnABridgedPairIsWrittenForBoth) {
    P().bridges[0] = true;  // outputs 1 and 2
    frame_->RefreshAll();
    ASSERT_TRUE(Settled());
    Image expected = ChannelImage();
    // Taken after the bridge is set, so hz + 2 means two Up key steps of 1 Hz each.
    const int hz = P().outputs[0].hpf.freq;
    auto* entry = W<QLineEdit>("edtHpfFreq");
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    QTest::keyClick(entry, Qt::Key_Up);
    QTest::keyClick(entry, Qt::Key_Up);
    // Index 1 is output 2, the bridge partner, which followed the step.
    ASSERT_EQ(P().outputs[1].hpf.freq, hz + 2);
    for (int out : {0, 1})  // outputs 1..6 keep the frequency after the type byte
        PutWord(expected, cl::RecordStart(out) + cl::kHighPass + 1, hz + 2);
    ExpectChannelImage(expected);
}

TEST_F(EqSimTest, ARenamedOutputReachesTheProcessor) {
    const Image channel = ChannelImage();
    auto* selector = W<ui::ChannelSelector>("opt16ChSel3");
    // Runs from inside the event loop of the rename dialog that the double click below opens.
    // mouseDClick returns only once Return has closed that dialog.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* entry = modal->findChild<QLineEdit*>("edtNewChName");
        entry->selectAll();
        QTest::keyClicks(entry, "Door L");
        QTest::keyClick(entry, Qt::Key_Return);
    });
    QTest::mouseDClick(selector, Qt::LeftButton, {}, selector->rect().center());
    // The name field is 20 bytes: "Door L" followed by 14 zero bytes.
    std::array<uint8_t, 20> expected{};
    const std::string name = "Door L";
    std::copy(name.begin(), name.end(), expected.begin());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Index 2 is output 3, the output of opt16ChSel3.
            return sim_->device().WithProcessor(
                       [](sim::SimProcessor& p) { return p.channelNames()[2]; }) == expected;
        },
        kSyncTimeoutMs));
    ASSERT_TRUE(Settled());
    // The rename touches only the names, so the channel image still holds what it held before.
    EXPECT_EQ(ChannelImage(), channel);
}

}  // namespace
}  // namespace korvel::test
