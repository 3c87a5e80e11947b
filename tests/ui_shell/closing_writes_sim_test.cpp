// Closing the console against the simulated processor: what the model still owes the processor
// is written before the console ends; a lost processor or a second close request ends the wait
// at once with a note of what was not written; offline the console ends at once.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "console_sim_fixture.h"
#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "ui/shell/closing_writes.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using Outcome = ui::ClosingWrites::Outcome;

constexpr int kSettleMs = 5000;
constexpr int kFirstOutputs = 4;

struct WrittenImages {
    std::vector<uint8_t> channel;
    std::vector<uint8_t> system;
    bool operator==(const WrittenImages&) const = default;
};

class ClosingWritesTest : public ConsoleSimTest {
  protected:
    // The main page with the processor's values, nothing left to write.
    void StartSettled() {
        Start("R12");
        ASSERT_TRUE(WaitForMainPage());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return host_->state().timer4Running && host_->ChangesOwed() == 0; },
            kSettleMs));
        closing_ = std::make_unique<ui::ClosingWrites>(*host_, *window_);
        closing_->SetNoteOutput([this](const QString& text) { notes_ << text; });
    }
    // Outputs 1-4 take a new equaliser and new crossovers, as a preset file loaded from the PC
    // gives them: many chunks of the channel image, seconds of writes at the processor's pace.
    void BigEdit() {
        for (int o = 0; o < kFirstOutputs; ++o) {
            OutputChannel& ch = host_->params().outputs[o];
            for (int b = 0; b < kBandCount; ++b)
                ch.bands[b].gain = static_cast<uint16_t>(120 + (b + o) % 60);
            ch.hpf.freq = static_cast<uint16_t>(80 + o);
            ch.lpf.freq = static_cast<uint16_t>(8000 + o);
        }
        ASSERT_GT(host_->ChangesOwed(), 10);
    }
    // What the model encodes to, at the processor's image sizes.
    WrittenImages Model() {
        auto copy = std::make_unique<DspParams>(host_->params());
        EncodeChannelImage(*copy);
        EncodeSystemImage(*copy);
        const int t = ChannelImageSize(copy->modelIndex, copy->firmwareDate);
        const int s = SystemImageSize(copy->modelIndex, copy->firmwareDate);
        const auto& ch = copy->images.channel.work;
        const auto& sys = copy->images.system.work;
        return {{ch.begin(), ch.begin() + t}, {sys.begin(), sys.begin() + s}};
    }
    WrittenImages Held() {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) {
            return WrittenImages{p.channelImage(), p.systemImage()};
        });
    }
    // Runs f once the closing box is up.
    void WhenBoxShown(std::function<void(QProgressDialog*)> f) {
        auto* poll = new QTimer(window_.get());
        QObject::connect(poll, &QTimer::timeout, [this, poll, f] {
            if (QProgressDialog* box = closing_->box(); box && box->isVisible()) {
                poll->deleteLater();
                poll->stop();
                f(box);
            }
        });
        poll->start(10);
    }

    std::unique_ptr<ui::ClosingWrites> closing_;
    QStringList notes_;
};

TEST_F(ClosingWritesTest, ABigEditClosedAtOnceReachesTheProcessorBeforeTheEnd) {
    StartSettled();
    BigEdit();
    ASSERT_NE(Held(), Model());
    QString shown;
    WhenBoxShown([&shown](QProgressDialog* box) { shown = box->labelText(); });
    window_->close();
    EXPECT_EQ(closing_->Finish(), Outcome::kWritten);
    EXPECT_EQ(closing_->notWritten(), 0);
    EXPECT_TRUE(notes_.isEmpty()) << notes_.join('\n').toStdString();
    EXPECT_EQ(host_->ChangesOwed(), 0);
    EXPECT_TRUE(Held() == Model()) << "the processor holds every change made before the close";
    // Seconds of writes: the box said how many were left.
    EXPECT_TRUE(shown.startsWith(ui::Tr("idsWritingChanges").section("%s", 0, 0)))
        << shown.toStdString();
    EXPECT_EQ(closing_->box(), nullptr);
}

TEST_F(ClosingWritesTest, AValueTypedAndNotConfirmedIsTakenByTheCloseButton) {
    StartSettled();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto* gain = W<QLineEdit>("edtBandGain5");
    QTest::mouseClick(gain, Qt::LeftButton);
    QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(gain, "-9");
    ASSERT_EQ(host_->params().outputs[0].bands[4].gain, 150) << "not committed while typed";
    QTest::mouseClick(W<QAbstractButton>("closebtn"), Qt::LeftButton);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(host_->params().outputs[0].bands[4].gain, 240) << "-9.0 dB taken on the close";
    EXPECT_EQ(closing_->Finish(), Outcome::kWritten);
    EXPECT_TRUE(Held() == Model());
}

TEST_F(ClosingWritesTest, AProcessorLostDuringTheWaitEndsItWithTheCountNotWritten) {
    StartSettled();
    BigEdit();
    QTimer::singleShot(150, window_.get(), [this] { sim_->device().Unplug(); });
    window_->close();
    EXPECT_EQ(closing_->Finish(), Outcome::kProcessorLost);
    const int lost = closing_->notWritten();
    EXPECT_GT(lost, 0);
    ASSERT_EQ(notes_.size(), 1);
    EXPECT_EQ(notes_[0], ui::Tr("idsChangesLost").replace("%s", QString::number(lost)));
    EXPECT_NE(Held(), Model());
}

TEST_F(ClosingWritesTest, ASecondCloseRequestEndsTheWaitAtOnce) {
    StartSettled();
    BigEdit();
    int owedAtSecondRequest = 0;
    WhenBoxShown([this, &owedAtSecondRequest](QProgressDialog* box) {
        owedAtSecondRequest = host_->ChangesOwed();
        box->close();  // as the window manager's close, the box's own button alike
    });
    window_->close();
    EXPECT_EQ(closing_->Finish(), Outcome::kAbandoned);
    EXPECT_GT(closing_->notWritten(), 0);
    EXPECT_LE(closing_->notWritten(), owedAtSecondRequest);
    ASSERT_EQ(notes_.size(), 1);
    EXPECT_EQ(notes_[0],
              ui::Tr("idsChangesAbandoned").replace("%s", QString::number(closing_->notWritten())));
    EXPECT_NE(Held(), Model());
}

TEST_F(ClosingWritesTest, NothingOwedOrOfflineEndsAtOnce) {
    StartSettled();
    window_->close();
    EXPECT_EQ(closing_->Finish(), Outcome::kNothingOwed);

    // Offline: the model owes nobody.
    sim_->device().Unplug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !host_->connected() && !host_->removalPending(); },
                                kSettleMs));
    host_->params().outputs[0].bands[0].gain = 100;
    EXPECT_EQ(closing_->Finish(), Outcome::kNothingOwed);
    EXPECT_EQ(closing_->box(), nullptr);
    EXPECT_TRUE(notes_.isEmpty());
}

}  // namespace
}  // namespace korvel::test
