// Edits from the output strips reach the simulated processor through the image
// synchronisation, and nothing else does: after each edit the processor's three images differ
// from what they held before by exactly the bytes of the change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/edit/linking.h"
#include "core/image/codecs.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"
#include "window_input.h"

namespace korvel::test {
namespace {

constexpr int kReadTimeoutMs = 15000;
constexpr int kWriteTimeoutMs = 3000;
constexpr int kQuietMs = 300;  // three sync periods without a write

// Commands that write an image: channel image, system image, group block.
constexpr uint8_t kChannelWrite = 0x11;
constexpr uint8_t kSystemWrite = 0x16;
constexpr uint8_t kGroupWrite = 0x1E;

bool IsImageWrite(const HidReport& r) {
    const uint8_t command = r[2];  // after the report ID and the length
    return command == kChannelWrite || command == kSystemWrite || command == kGroupWrite;
}

struct Images {
    std::vector<uint8_t> channel;
    std::vector<uint8_t> system;
    std::vector<uint8_t> group;
    bool operator==(const Images&) const = default;
};

// The bytes of an image that differ, as "offset:before>after".
std::string Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::string out;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            out +=
                std::to_string(i) + ":" + std::to_string(a[i]) + ">" + std::to_string(b[i]) + " ";
    }
    return out;
}

struct AnswerYes : UserQuestions {
    bool AskYesNo(std::string_view, const std::string&, const std::string&) override {
        return true;
    }
    void Tell(std::string_view) override {}
};

class StripSimTest : public ::testing::Test {
  protected:
    void Start(const std::string& spec,
               const std::function<void(sim::SimProcessor&)>& configure = {}) {
        auto backend = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec(spec));
        sim_ = backend.get();
        if (configure) {
            sim_->device().WithProcessor([&](sim::SimProcessor& p) {
                configure(p);
                return 0;
            });
        }
        host_ = std::make_unique<ConsoleHost>(std::move(backend));
        link_ = std::make_unique<ui::ConsoleHostLink>(*host_);
        window_ = std::make_unique<ui::HostWindow>(host_->params(), host_->state(), *link_);
        host_->Start();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Activate(window_.get());
        auto* root = window_->findChild<QStackedWidget*>("tabRoot");
        ASSERT_TRUE(QTest::qWaitFor([root] { return root->currentIndex() == 1; }, kReadTimeoutMs));
        WaitQuiet();
        questions_ = std::make_unique<QuestionAnswerer>(window_.get());
    }
    void TearDown() override {
        questions_.reset();
        window_.reset();
        link_.reset();
        host_.reset();
    }

    // Until no image write has been seen for kQuietMs.
    void WaitQuiet() {
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < kQuietMs) {
            QTest::qWait(10);
            for (const HidReport& r : sim_->device().TakeWritten()) {
                if (IsImageWrite(r))
                    quiet.restart();
            }
        }
    }
    Images Held() {
        return sim_->device().WithProcessor([](sim::SimProcessor& p) {
            return Images{
                p.channelImage(), p.systemImage(), {p.groupBlock().begin(), p.groupBlock().end()}};
        });
    }
    // before, with the bytes that `change` makes the console's model encode differently.
    Images Expected(const Images& before, const std::function<void(DspParams&)>& change) {
        DspParams unchanged = host_->params();
        DspParams changed = host_->params();
        change(changed);
        Images out = before;
        for (DspParams* p : {&unchanged, &changed}) {
            EncodeChannelImage(*p);
            EncodeSystemImage(*p);
            EncodeGroupBlock(*p);
        }
        auto patch = [](std::vector<uint8_t>& image, const auto& from, const auto& to) {
            for (size_t i = 0; i < std::min(image.size(), from.size()); ++i) {
                if (from[i] != to[i])
                    image[i] = to[i];
            }
        };
        patch(out.channel, unchanged.images.channel.work, changed.images.channel.work);
        patch(out.system, unchanged.images.system.work, changed.images.system.work);
        patch(out.group, unchanged.images.group.work, changed.images.group.work);
        return out;
    }
    // The processor comes to hold expected and keeps holding it once the writes have stopped.
    void ExpectProcessorHolds(const Images& expected) {
        const bool arrived = QTest::qWaitFor([&] { return Held() == expected; }, kWriteTimeoutMs);
        WaitQuiet();
        const Images held = Held();
        EXPECT_TRUE(arrived) << "the change was not written within " << kWriteTimeoutMs << " ms";
        EXPECT_EQ(held, expected) << "channel " << Diff(expected.channel, held.channel)
                                  << "\nsystem " << Diff(expected.system, held.system) << "\ngroup "
                                  << Diff(expected.group, held.group);
    }
    template <typename W>
    W* Find(const QString& name) {
        W* w = window_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    sim::SimBackend* sim_ = nullptr;
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<ui::ConsoleHostLink> link_;
    std::unique_ptr<ui::HostWindow> window_;
    std::unique_ptr<QuestionAnswerer> questions_;
};

TEST_F(StripSimTest, ATypedLevelReachesTheProcessorAndNothingElse) {
    Start("R12");
    const Images before = Held();
    const Images expected = Expected(before, [](DspParams& p) { p.outputs[4].level = 125; });
    ASSERT_NE(expected, before);
    Type(Find<QLineEdit>("edt16ChVol5"), "-12.5");
    EXPECT_EQ(host_->params().outputs[4].level, 125);
    ExpectProcessorHolds(expected);

    // Muting it is one more change of the same byte.
    const Images muted = Expected(Held(), [](DspParams& p) { p.outputs[4].level = 600; });
    Click(Find<QWidget>("opt16ChMute5"));
    ExpectProcessorHolds(muted);
}

TEST_F(StripSimTest, ABridgeAndARoutingCaptionReachTheProcessorForBothOutputs) {
    Start("R4");
    host_->params().selectedOutput = 0;
    Images expected = Expected(Held(), [](DspParams& p) {
        AnswerYes yes;
        BridgeToggle(p, 0, yes);
    });
    questions_->Answer(true);
    Click(Find<QWidget>("optBdg6Ch1_2"));
    ASSERT_EQ(questions_->asked().size(), 1);
    ASSERT_TRUE(host_->params().bridges[0]);
    ExpectProcessorHolds(expected);

    const uint32_t aux1 = 1u << 6;
    expected = Expected(Held(), [aux1](DspParams& p) {
        p.routing[0] ^= aux1;
        p.routing[1] ^= aux1;
    });
    Click(Find<QWidget>("btn6Ch2MAUX1"));
    ExpectProcessorHolds(expected);
}

TEST_F(StripSimTest, ADelayMovesItsDelayGroupOnTheProcessor) {
    Start("R12", [](sim::SimProcessor& device) {
        DspParams groups;
        groups.images.groupBlockValid = true;
        groups.delayGroups[0] = 0b10110;  // outputs 2, 3 and 5
        EncodeGroupBlock(groups);
        std::copy(groups.images.group.work.begin(), groups.images.group.work.end(),
                  device.groupBlock().begin());
    });
    ASSERT_EQ(host_->params().delayGroups[0], 0b10110);
    const Images expected = Expected(Held(), [](DspParams& p) {
        for (int i : {1, 2, 4})
            p.outputs[i].delay = 48;
    });
    Type(Find<QLineEdit>("edt16ChDelay3"), "1", Finish::kTab);
    ExpectProcessorHolds(expected);
}

}  // namespace
}  // namespace korvel::test
