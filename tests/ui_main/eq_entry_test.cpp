// Typing into the band and crossover entries, Enter and leaving the entry, the arrow keys and
// the wheel, on the window with real input.

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <functional>

#include "core/format/value_format.h"
#include "eq_window_fixture.h"
#include "ui/graph/spectrum.h"

namespace korvel::test {
namespace {

using EqEntries = EqWindowTest;

// How a typed entry is committed.
enum class Commit { kEnter, kTab, kClickElsewhere };

// Each case types text, commits it the given way and checks the stored value and the shown text. Q
// is compared as a rounded scaled integer: 4.3251 is stored within 0.0005 of 4.325 but shown as
// 4.33. Gain 12.34 dB rounds to 12.3, code 150 - 123 = 27.
TEST_F(EqEntries, EveryKindOfEntryStoresWhatIsTypedAndShowsItFormatted) {
    const struct {
        const char* entry;
        const char* typed;
        Commit commit;
        // Reads back the stored value of the field the case edits.
        std::function<int(EqEntries&)> stored;
        int expected;
        const char* shown;
    } cases[] = {
        {"edtBandFreq5", "1250", Commit::kEnter, [](EqEntries& t) { return t.Band(1, 5).freq; },
         1250, "1250"},
        {"edtBandFreq6", "00800", Commit::kTab, [](EqEntries& t) { return t.Band(1, 6).freq; }, 800,
         "800"},
        {"edtBandQ7", "2.5", Commit::kClickElsewhere,
         [](EqEntries& t) { return int(t.Band(1, 7).q * 100 + 0.5); }, 250, "2.50"},
        {"edtBandQ8", "4.3251", Commit::kEnter,
         [](EqEntries& t) { return int(t.Band(1, 8).q * 1000 + 0.5); }, 4325, "4.33"},
        {"edtBandGain5", "-3.5", Commit::kEnter, [](EqEntries& t) { return t.Band(1, 5).gain; },
         185, "-3.5"},
        {"edtBandGain9", "12.34", Commit::kTab, [](EqEntries& t) { return t.Band(1, 9).gain; }, 27,
         "12.3"},
        {"edtHpfFreq", "80", Commit::kEnter, [](EqEntries& t) { return t.Out(1).hpf.freq; }, 80,
         "80"},
        {"edtLpfFreq", "12000", Commit::kClickElsewhere,
         [](EqEntries& t) { return t.Out(1).lpf.freq; }, 12000, "12000"},
    };
    for (const auto& c : cases) {
        TypeInto(c.entry, c.typed);
        switch (c.commit) {
            case Commit::kEnter:
                Key(Qt::Key_Return);
                break;
            case Commit::kTab:
                Key(Qt::Key_Tab);
                break;
            // Clicking another entry takes focus from the edited one, which commits it.
            case Commit::kClickElsewhere:
                Click("edtBandGain31");
                break;
        }
        EXPECT_EQ(c.stored(*this), c.expected) << c.entry << " " << c.typed;
        EXPECT_EQ(Text(c.entry), c.shown) << c.entry << " " << c.typed;
    }
    // The gain's slider and bypass option follow; other outputs keep their values.
    EXPECT_EQ(W<QSlider>("sliBandGain5")->value(), 115);
    EXPECT_TRUE(Checked("optBypassBand5"));
    EXPECT_EQ(Band(2, 5).gain, kGainFlat);
    // Output 2's high-pass keeps its starting frequency of 20.
    EXPECT_EQ(Out(2).hpf.freq, 20);
}

// Each case types refused text, and the entry must show the stored value again: frequencies
// outside 20 to 20000, Q 11 or 0.05, gain 16, non-digits, a leading sign, a missing leading digit
// and the long zero-padded number are all refused.
TEST_F(EqEntries, ARejectedEntryChangesNothingAndShowsTheStoredValueAgain) {
    Band(1, 3).freq = 100;
    Band(1, 3).gain = 120;
    Out(1).hpf.freq = 60;
    Refresh();
    // Snapshot used afterwards to prove that no output's bands or crossover frequencies changed.
    const DspParams before = core.params;
    const struct {
        const char* entry;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"edtBandFreq3", "1k", "100"},     {"edtBandFreq3", "19", "100"},
        {"edtBandFreq3", "20001", "100"},  {"edtBandFreq3", "", "100"},
        {"edtBandQ3", "11", "4.32"},       {"edtBandQ3", "0.05", "4.32"},
        {"edtBandQ3", ".5", "4.32"},       {"edtBandGain3", "16", "3.0"},
        {"edtBandGain3", "+3", "3.0"},     {"edtBandGain3", "1-2", "3.0"},
        {"edtHpfFreq", "abc", "60"},       {"edtHpfFreq", "000000020", "60"},
        {"edtLpfFreq", "-20000", "20000"},
    };
    for (const auto& c : cases) {
        TypeAndEnter(c.entry, c.typed);
        EXPECT_EQ(Text(c.entry), c.shown) << c.entry << " '" << c.typed << "'";
        Key(Qt::Key_Tab);  // leaving commits once more: still nothing
        EXPECT_EQ(Text(c.entry), c.shown) << c.entry << " '" << c.typed << "'";
    }
    // Every output is compared, not only the first, since a value could also reach linked or
    // bridged outputs.
    for (int i = 0; i < kMaxOutputs; ++i) {
        EXPECT_TRUE(SameBands(core.params.outputs[i], before.outputs[i])) << i;
        EXPECT_EQ(core.params.outputs[i].hpf.freq, before.outputs[i].hpf.freq) << i;
        EXPECT_EQ(core.params.outputs[i].lpf.freq, before.outputs[i].lpf.freq) << i;
    }
}

// linkGroups[2] holds bits 2 and 4, outputs 3 and 5; with output 3 (index 2) selected, its group
// takes the gain while output 4 does not.
TEST_F(EqEntries, ATypedValueReachesTheLinkGroupAndTheBridgePartner) {
    core.params.linkGroups[2] = (1u << 2) | (1u << 4);  // outputs 3 and 5
    core.params.bridges[0] = true;                      // outputs 1 and 2
    core.params.selectedOutput = 2;
    Refresh();
    TypeAndEnter("edtBandGain5", "-3.5");
    EXPECT_EQ(Band(3, 5).gain, 185);
    EXPECT_EQ(Band(5, 5).gain, 185);
    EXPECT_EQ(Band(4, 5).gain, kGainFlat);

    // Selecting output 1 moves editing to the bridged pair 1 and 2: both take the frequency,
    // output 3 does not.
    Click(W(QString("opt16ChSel1")));
    TypeAndEnter("edtBandFreq2", "33");
    EXPECT_EQ(Band(1, 2).freq, 33);
    EXPECT_EQ(Band(2, 2).freq, 33);
    EXPECT_NE(Band(3, 2).freq, 33);
}

// Each case presses one arrow in one entry, and values stop at their limits: 20 and 20000 Hz, Q
// index 111 (10.00) and gain code 0 (+15.0 dB). Up raises a gain, which lowers its code, so Down
// from flat gives code 151, shown -0.1, slider 149.
TEST_F(EqEntries, UpAndDownStepWithinTheLimitsAndSelectTheText) {
    Band(1, 1).freq = 20;
    Band(1, 2).freq = 20000;
    Band(1, 3).qIndex = 111;
    Band(1, 3).q = 10.0;
    Band(1, 4).gain = 0;  // +15.0 dB
    Out(1).hpf.freq = 20;
    Out(1).lpf.freq = 20000;
    Refresh();
    const struct {
        const char* entry;
        int key;
        const char* shown;
    } cases[] = {
        {"edtBandFreq1", Qt::Key_Down, "20"},   {"edtBandFreq1", Qt::Key_Up, "21"},
        {"edtBandFreq2", Qt::Key_Up, "20000"},  {"edtBandFreq2", Qt::Key_Down, "19999"},
        {"edtBandQ3", Qt::Key_Up, "10.00"},     {"edtBandQ5", Qt::Key_Down, "4.18"},
        {"edtBandQ6", Qt::Key_Up, "4.42"},      {"edtBandGain4", Qt::Key_Up, "15.0"},
        {"edtBandGain7", Qt::Key_Down, "-0.1"}, {"edtBandGain8", Qt::Key_Up, "0.1"},
        {"edtHpfFreq", Qt::Key_Down, "20"},     {"edtHpfFreq", Qt::Key_Up, "21"},
        {"edtLpfFreq", Qt::Key_Up, "20000"},    {"edtLpfFreq", Qt::Key_Down, "19999"},
    };
    // After each step the whole new text is selected, so typing replaces it.
    for (const auto& c : cases) {
        Click(Entry(c.entry));
        Key(c.key);
        EXPECT_EQ(Text(c.entry), c.shown) << c.entry;
        EXPECT_EQ(Entry(c.entry)->selectedText(), c.shown) << c.entry;
    }
    EXPECT_EQ(Band(1, 1).freq, 21);
    EXPECT_EQ(Band(1, 2).freq, 19999);
    EXPECT_EQ(Band(1, 3).qIndex, 111);
    EXPECT_EQ(Band(1, 5).qIndex, 86);
    EXPECT_EQ(Band(1, 6).qIndex, 88);
    EXPECT_EQ(Band(1, 4).gain, 0);
    EXPECT_EQ(Band(1, 7).gain, 151);
    EXPECT_EQ(W<QSlider>("sliBandGain7")->value(), 149);
    EXPECT_TRUE(Checked("optBypassBand7"));
    EXPECT_EQ(Out(1).hpf.freq, 21);
    EXPECT_EQ(Out(1).lpf.freq, 19999);
}

// 120 is one standard wheel notch: a notch up raises the gain one step, code 150 to 149, and two
// notches down reach 151.
TEST_F(EqEntries, OneWheelNotchStepsTheFocusedEntryWhereverThePointerIs) {
    Click(Entry("edtBandGain10"));
    Wheel(Entry("edtBandGain10"), 120);
    EXPECT_EQ(Band(1, 10).gain, 149);
    Wheel(&Graph(), -120);  // the pointer over the graph: still the focused entry
    Wheel(&Graph(), -120);
    EXPECT_EQ(Band(1, 10).gain, 151);
    EXPECT_EQ(Text("edtBandGain10"), "-0.1");
    EXPECT_EQ(Entry("edtBandGain10")->selectedText(), "-0.1");
    // A high-resolution wheel's part notches and double notches do nothing.
    for (int delta : {60, -60, 240, 1})
        Wheel(Entry("edtBandGain10"), delta);
    EXPECT_EQ(Band(1, 10).gain, 151);
    EXPECT_EQ(Focused(), Entry("edtBandGain10"));

    // With the high-pass entry focused, a notch over the band gain entry steps the high-pass from
    // 20 to 21 and leaves the gain alone.
    Click(Entry("edtHpfFreq"));
    Wheel(Entry("edtBandGain10"), 120);
    EXPECT_EQ(Out(1).hpf.freq, 21);
    EXPECT_EQ(Band(1, 10).gain, 151);
}

// Band rows wrap between bands 31 and 1; the high- and low-pass entries form a row of two, so
// either arrow from one reaches the other.
TEST_F(EqEntries, LeftAndRightMoveAlongTheRowWrappingAtTheEnds) {
    const struct {
        const char* from;
        int key;
        const char* to;
    } cases[] = {
        {"edtBandQ31", Qt::Key_Right, "edtBandQ1"},
        {"edtBandQ1", Qt::Key_Left, "edtBandQ31"},
        {"edtBandFreq1", Qt::Key_Left, "edtBandFreq31"},
        {"edtBandFreq12", Qt::Key_Right, "edtBandFreq13"},
        {"edtBandGain31", Qt::Key_Right, "edtBandGain1"},
        {"edtBandGain9", Qt::Key_Left, "edtBandGain8"},
        {"edtHpfFreq", Qt::Key_Right, "edtLpfFreq"},
        {"edtHpfFreq", Qt::Key_Left, "edtLpfFreq"},
        {"edtLpfFreq", Qt::Key_Left, "edtHpfFreq"},
    };
    for (const auto& c : cases) {
        Click(Entry(c.from));
        Key(c.key);
        EXPECT_EQ(Focused(), Entry(c.to)) << c.from;
        EXPECT_EQ(Entry(c.to)->selectedText(), Entry(c.to)->text()) << c.to;
    }
}

// Leaving with an arrow commits the typed 44 before focus moves on to band 5.
TEST_F(EqEntries, MovingOnWithTheArrowsCommitsWhatWasTyped) {
    TypeInto("edtBandFreq4", "44");
    Key(Qt::Key_Right);
    EXPECT_EQ(Band(1, 4).freq, 44);
    EXPECT_EQ(Focused(), Entry("edtBandFreq5"));
}

// Graph band indices count from 0, so entry 12 selects band 11; a crossover entry selects its
// filter (0 high-pass, 1 low-pass) and clears the band, and Left from the low-pass selects the
// high-pass.
TEST_F(EqEntries, EnteringAnEntryHighlightsItsBandOrFilterInTheGraph) {
    Click(Entry("edtBandQ12"));
    EXPECT_EQ(Graph().SelectedBand(), 11);
    EXPECT_EQ(Graph().HoverBand(), 11);
    EXPECT_EQ(Graph().SelectedFilter(), -1);
    Click(Entry("edtLpfFreq"));
    EXPECT_EQ(Graph().SelectedFilter(), 1);
    EXPECT_EQ(Graph().HoverFilter(), 1);
    EXPECT_EQ(Graph().SelectedBand(), -1);
    Key(Qt::Key_Left);
    EXPECT_EQ(Graph().SelectedFilter(), 0);
}

// A click selects the whole text, so the typed 35 replaces the old 20 as the high-pass frequency.
TEST_F(EqEntries, AClickIntoAnEntrySelectsItsWholeText) {
    Click(Entry("edtBandFreq20"));
    EXPECT_EQ(Entry("edtBandFreq20")->selectedText(), Text("edtBandFreq20"));
    Click(Entry("edtHpfFreq"));
    EXPECT_EQ(Entry("edtHpfFreq")->selectedText(), "20");
    // Typing replaces it.
    QTest::keyClicks(Entry("edtHpfFreq"), "35");
    Key(Qt::Key_Return);
    EXPECT_EQ(Out(1).hpf.freq, 35);
}

}  // namespace
}  // namespace korvel::test
