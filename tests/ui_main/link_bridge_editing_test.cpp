// Link and bridge options of the output strips: the questions, their answers, the refusal of an
// output that may drive a tweeter, and what the strips show afterwards.

#include <QTest>

#include "core/format/value_format.h"
#include "strip_window_fixture.h"
#include "ui/main/channel_selector.h"
#include "ui/main/link_badge.h"
#include "ui/main/message_questions.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

// The slope value the model uses for 24 dB/oct; output 5's high-pass is given this slope to make
// the link refusal happen.
constexpr uint8_t kSlope24 = 3;  // 24 dB/oct

// Link and bridge checks on the 8-output model; each test shows a window, queues the answer to the
// next question with Answer, clicks an option, and then reads p(), asked() and the strip controls.
class LinkBridgeTest : public StripWindowTest {
  protected:
    // Output 1 of an 8-output model with settings of its own; output 1 selected.
    static DspParams Tuned() {
        // The defaults of model 1; everything after this line differs from those defaults, so a
        // copied field can be told apart from one that was left alone.
        DspParams p = ModelParams(1);
        OutputChannel& one = p.outputs[0];
        one.level = 125;
        one.phase = true;
        one.delay = 48;
        one.hpf = {kBessel, 80, 2};
        one.lpf = {kLinkwitzRiley, 5000, 4};
        one.bands[4].gain = 185;
        one.bands[4].freq = 1234;
        p.routing[0] = 1u << 6;  // AUX 1 only
        p.selectedOutput = 0;
        return p;
    }
    // Link(n) returns the link option of output n, and on this page that option is a LinkBadge;
    // the cast relies on that.
    ui::LinkBadge* Badge(int n) { return static_cast<ui::LinkBadge*>(Link(n)); }
    ui::ChannelSelector* Selector(int n) { return Ctl<ui::ChannelSelector>("opt", "Sel", n); }
};

// Output 1 is selected, so linking output 3 puts it in the group owned by output 1: linkGroups[0]
// gets bits 0 and 2 (0b101). The level, crossover and bands come across, but phase, delay and
// routing keep output 3's own values.
TEST_F(LinkBridgeTest, AnAcceptedLinkCopiesTheSelectedOutputsEqualiserCrossoverAndLevel) {
    Show(Tuned());
    Answer(true);
    Click(Link(3));
    ASSERT_EQ(asked(), QStringList{"Are you sure to copy CH1 setting of EQ and Filter to CH3？"});
    EXPECT_EQ(p().linkGroups[0], 0b101);
    const OutputChannel& three = p().outputs[2];
    EXPECT_EQ(three.level, 125);
    EXPECT_EQ(three.hpf.freq, 80);
    EXPECT_EQ(three.hpf.type, kBessel);
    EXPECT_EQ(three.lpf.slope, 4);
    EXPECT_EQ(three.bands[4].gain, 185);
    EXPECT_EQ(three.bands[4].freq, 1234);
    EXPECT_FALSE(three.phase) << "phase is not copied";
    EXPECT_EQ(three.delay, 0) << "delay is not copied";
    EXPECT_EQ(p().routing[2], ModelParams(1).routing[2]) << "routing is not copied";

    for (int n : {1, 3}) {
        EXPECT_TRUE(Link(n)->isChecked()) << n;
        EXPECT_EQ(Badge(n)->groupNumber(), 1) << n;
    }
    EXPECT_EQ(Level(3)->text(), "-12.5dB");
    EXPECT_TRUE(Selector(3)->isChecked()) << "a linked output is shown with the selected one";

    // Linked: a level typed on the member reaches the owner.
    Type(Level(3), "-20");
    // Because output 3 is linked, the typed "-20" is stored on the owner as 200, the same
    // tenths-of-dB form that shows level 125 as "-12.5dB".
    EXPECT_EQ(p().outputs[0].level, 200);
}

TEST_F(LinkBridgeTest, ADeclinedLinkChangesNothing) {
    Show(Tuned());
    Answer(false);
    Click(Link(3));
    EXPECT_EQ(asked().size(), 1);
    // A declined question leaves every group mask at zero and output 3's level at its default.
    EXPECT_EQ(p().linkGroups, decltype(p().linkGroups){});
    EXPECT_EQ(p().outputs[2].level, 0);
    EXPECT_FALSE(Link(3)->isChecked());
    EXPECT_EQ(Badge(3)->groupNumber(), 0);
}

// Output 5 has a 400 Hz high-pass at 24 dB/oct, so the link is refused with the idsLinkFail text.
// Once that high-pass slope is set to kSlopeOff, the same click asks the usual question and links
// bits 0 and 4 (0b10001).
TEST_F(LinkBridgeTest, AnOutputThatMayDriveATweeterIsRefusedUntilItsHighPassIsOff) {
    DspParams params = Tuned();
    params.outputs[4].hpf = {kButterworth, 400, kSlope24};
    Show(params);
    // Here the queued answer only closes the refusal; no link question is asked.
    Answer(true);  // the refusal's OK
    Click(Link(5));
    ASSERT_EQ(asked(), QStringList{ui::Tr("idsLinkFail")});
    EXPECT_EQ(p().linkGroups, decltype(p().linkGroups){});
    EXPECT_FALSE(Link(5)->isChecked());

    p().outputs[4].hpf.slope = kSlopeOff;
    Answer(true);
    Click(Link(5));
    ASSERT_EQ(asked().size(), 2);
    EXPECT_EQ(asked()[1], "Are you sure to copy CH1 setting of EQ and Filter to CH5？");
    EXPECT_EQ(p().linkGroups[0], 0b10001);
    EXPECT_EQ(p().outputs[4].hpf.freq, 80) << "the owner's crossover was copied";
}

// Group 0 holds outputs 1, 3 and 5. Clicking member 3 clears only bit 2, which leaves 0b10001.
// Clicking the owner, output 1, clears the whole mask. Neither click asks a question.
TEST_F(LinkBridgeTest, TheOwnerDissolvesItsGroupAMemberOnlyLeavesIt) {
    DspParams params = Tuned();
    params.linkGroups[0] = 0b10101;  // outputs 1, 3 and 5
    Show(params);
    Click(Link(3));
    EXPECT_EQ(p().linkGroups[0], 0b10001);
    EXPECT_FALSE(Link(3)->isChecked());
    EXPECT_TRUE(Link(5)->isChecked());
    EXPECT_FALSE(Selector(3)->isChecked());
    Click(Link(1));
    EXPECT_EQ(p().linkGroups[0], 0);
    for (int n : {1, 3, 5})
        EXPECT_FALSE(Link(n)->isChecked()) << n;
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(LinkBridgeTest, ADeclinedBridgeLeavesThePairUnset) {
    Show(Tuned());
    Answer(false);
    // The bridge option of pair 1 covers outputs 1 and 2, and its flag is bridges[0].
    Click(Bridge(1));
    ASSERT_EQ(asked(), QStringList{"Are you sure you want to set CH1 and CH2 to bridge mode?"});
    EXPECT_FALSE(p().bridges[0]);
    EXPECT_FALSE(Bridge(1)->isChecked());
    EXPECT_EQ(p().outputs[1].level, 0);
}

// Unlike a link, an accepted bridge copies everything, phase, delay and routing included. It also
// moves the selection from output 3 (index 2) to the pair's first output, index 0.
TEST_F(LinkBridgeTest, AnAcceptedBridgeCopiesTheFirstOutputAndSelectsIt) {
    DspParams params = Tuned();
    params.selectedOutput = 2;
    Show(params);
    Answer(true);
    Click(Bridge(1));
    EXPECT_TRUE(p().bridges[0]);
    EXPECT_TRUE(Bridge(1)->isChecked());
    EXPECT_EQ(p().selectedOutput, 0);
    const OutputChannel& two = p().outputs[1];
    EXPECT_EQ(two.level, 125);
    EXPECT_TRUE(two.phase);
    EXPECT_EQ(two.delay, 48);
    EXPECT_EQ(two.bands[4].gain, 185);
    EXPECT_EQ(p().routing[1], 1u << 6);
    // The second output's strip shows what it took; both are shown as selected.
    EXPECT_EQ(Level(2)->text(), "-12.5dB");
    EXPECT_TRUE(Phase(2)->isChecked());
    // A delay of 48 is shown as 1.000.
    EXPECT_EQ(Delay(2)->text(), "1.000");
    EXPECT_TRUE(Route(2, "MAUX1")->isChecked());
    EXPECT_FALSE(Route(2, "MH1")->isChecked());
    EXPECT_TRUE(Selector(1)->isCurrent());
    EXPECT_TRUE(Selector(2)->isChecked());
    EXPECT_FALSE(Selector(3)->isChecked());

    // A set pair is cleared without a question; nothing is copied back.
    Click(Bridge(1));
    EXPECT_FALSE(p().bridges[0]);
    EXPECT_FALSE(Bridge(1)->isChecked());
    EXPECT_EQ(p().outputs[1].level, 125);
    EXPECT_FALSE(Selector(2)->isChecked());
    EXPECT_EQ(asked().size(), 1);
}

// FillNames replaces each %s in order with the names taken literally. A %s or %d inside a name
// stays as text. A placeholder with no name left stays empty, and a name with no placeholder is
// dropped.
TEST(QuestionText, NamesFillThePlaceholdersLiterallyInOrder) {
    const struct {
        const char* text;
        const char* first;
        const char* second;
        const char* filled;
    } cases[] = {
        {"copy %s to %s?", "CH1", "CH3", "copy CH1 to CH3?"},
        {"copy %s to %s?", "50%s", "%d", "copy 50%s to %d?"},
        {"%s%s", "a", "b", "ab"},
        {"only %s", "a", "b", "only a"},
        {"none", "a", "b", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::FillNames(c.text, c.first, c.second), c.filled) << c.text;
}

}  // namespace
}  // namespace korvel::test
