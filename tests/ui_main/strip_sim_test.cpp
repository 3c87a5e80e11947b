// Edits from the output strips reach the simulated processor through the image
// synchronisation, and nothing else does: after each edit the processor's three images differ
// from what they held before by exactly the bytes of the change.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console_sim_fixture.h"
#include "core/edit/linking.h"
#include "core/image/codecs.h"
#include "window_input.h"

namespace korvel::test {
namespace {

// The longest ExpectProcessorHolds waits for the processor's images to match; past it the test
// records a failure instead of waiting on.
constexpr int kWriteTimeoutMs = 3000;

using Images = HeldImages;

// Says yes to every question without showing anything, so Expected can run a rule that asks, such
// as BridgeToggle, on a copy of the params.
struct AnswerYes : UserQuestions {
    bool AskYesNo(std::string_view, const std::string&, const std::string&) override {
        return true;
    }
    void Tell(std::string_view) override {}
};

class StripSimTest : public ConsoleSimTest {
  protected:
    // configure is stored first because Configure, which reads it, applies it to the simulated
    // processor. The answerer is made after StartOnMainPage because it is given window_.
    void Start(const std::string& spec,
               const std::function<void(sim::SimProcessor&)>& configure = {}) {
        configure_ = configure;
        StartOnMainPage(spec);
        questions_ = std::make_unique<QuestionAnswerer>(window_.get());
    }
    // With no configuration the simulated processor is left as the fixture built it.
    void Configure(sim::SimUsbDevice& device) override {
        if (configure_) {
            device.WithProcessor([&](sim::SimProcessor& p) {
                configure_(p);
                return 0;
            });
        }
    }
    // Dropping the answerer while the window still lives lets it delete its own poll timer.
    void TearDown() override { questions_.reset(); }

    // before, with the bytes that `change` makes the console's model encode differently.
    Images Expected(const Images& before, const std::function<void(DspParams&)>& change) {
        // Both copies start from the console's current params, so change is the only difference
        // between them, and their encodings differ only in the bytes it alters.
        DspParams unchanged = host_->params();
        DspParams changed = host_->params();
        change(changed);
        Images out = before;
        for (DspParams* p : {&unchanged, &changed}) {
            EncodeChannelImage(*p);
            EncodeSystemImage(*p);
            EncodeGroupBlock(*p);
        }
        // Copies into image only the positions where the two encodings differ, up to the shorter
        // of image and from. Every other byte keeps what before held, even where the console's own
        // encoding disagrees with the processor. For example, if level 125 alters one channel
        // byte, the result differs from before at that byte alone.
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
        // After the match, the wait for quiet and the second read catch any later write that
        // alters other bytes.
        const bool arrived = QTest::qWaitFor([&] { return Held() == expected; }, kWriteTimeoutMs);
        ImageWritesUntilQuiet();
        const Images held = Held();
        EXPECT_TRUE(arrived) << "the change was not written within " << kWriteTimeoutMs << " ms";
        EXPECT_EQ(held, expected) << DescribeDifference(expected, held);
    }
    // A missing control fails the test but still returns null; Click then stops the test at its
    // own null assertion.
    template <typename W>
    W* Find(const QString& name) {
        W* w = window_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    std::function<void(sim::SimProcessor&)> configure_;
    std::unique_ptr<QuestionAnswerer> questions_;
};

// Typing "-12.5" into output 5's entry stores code 125 at index 4: names count outputs from 1,
// params from 0, and FormatChannelLevel shows 125 as -12.5dB.
TEST_F(StripSimTest, ATypedLevelReachesTheProcessorAndNothingElse) {
    Start("R12");
    const Images before = Held();
    const Images expected = Expected(before, [](DspParams& p) { p.outputs[4].level = 125; });
    // If the change encoded the same as before, the processor check would pass without any write.
    ASSERT_NE(expected, before);
    Type(Find<QLineEdit>("edt16ChVol5"), "-12.5");
    EXPECT_EQ(host_->params().outputs[4].level, 125);
    ExpectProcessorHolds(expected);

    // Muting it is one more change of the same byte.
    const Images muted = Expected(Held(), [](DspParams& p) { p.outputs[4].level = 600; });
    // muted is built from the images after the first edit, so it differs only by the mute, which
    // stores level 600, shown as OFF.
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
    // The bridge asks one question in the window, so one yes is queued before the click, and the
    // size check proves only one was asked.
    questions_->Answer(true);
    Click(Find<QWidget>("optBdg6Ch1_2"));
    ASSERT_EQ(questions_->asked().size(), 1);
    ASSERT_TRUE(host_->params().bridges[0]);
    ExpectProcessorHolds(expected);

    // Bit 6 of the routing word; the caption on output 2's strip must toggle it on outputs 1 and 2
    // together now that they are bridged.
    const uint32_t aux1 = 1u << 6;
    expected = Expected(Held(), [aux1](DspParams& p) {
        p.routing[0] ^= aux1;
        p.routing[1] ^= aux1;
    });
    Click(Find<QWidget>("btn6Ch2MAUX1"));
    ExpectProcessorHolds(expected);
}

TEST_F(StripSimTest, ADelayMovesItsDelayGroupOnTheProcessor) {
    // Writes a group block whose delay group 0 holds outputs 2, 3 and 5 (bits 1, 2, 4) into the
    // processor; the assertion below shows the console read it in.
    Start("R12", [](sim::SimProcessor& device) {
        DspParams groups;
        groups.images.groupBlockValid = true;
        groups.delayGroups[0] = 0b10110;  // outputs 2, 3 and 5
        EncodeGroupBlock(groups);
        std::copy(groups.images.group.work.begin(), groups.images.group.work.end(),
                  device.groupBlock().begin());
    });
    ASSERT_EQ(host_->params().delayGroups[0], 0b10110);
    // Delay 1 ms is 48 steps, as FormatDelay's table shows, and it is set on every member of the
    // group, not only output 3.
    const Images expected = Expected(Held(), [](DspParams& p) {
        for (int i : {1, 2, 4})
            p.outputs[i].delay = 48;
    });
    // Tab leaves the entry rather than pressing Enter.
    Type(Find<QLineEdit>("edt16ChDelay3"), "1", Finish::kTab);
    ExpectProcessorHolds(expected);
}

}  // namespace
}  // namespace korvel::test
