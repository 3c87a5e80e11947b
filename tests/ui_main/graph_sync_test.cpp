// The graph and the model edit the same values: each tick of timer 3 hands model changes to
// the graph and stores graph drags into the model, with the group-or-pair copy, and shows them
// in the band table and crossover entries.

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <string>

#include "core/edit/graph_values.h"
#include "core/format/value_format.h"
#include "core/model/q_table.h"
#include "eq_window_fixture.h"
#include "ui/graph/spectrum.h"

namespace korvel::test {
namespace {

class GraphSyncTest : public EqWindowTest {
  protected:
    // Peak of band b (0-based), where its handle is.
    QPoint Peak(int band) {
        const PixelPoint& p = Graph().Curve().bandPoints[band][3];
        return {p.x, p.y};
    }
    void DragBand(int band, QPoint by) { Drag(&Graph(), Peak(band), Peak(band) + by); }
    // Centre of the low-pass ("L") marker.
    QPoint LowPassMarker() {
        const PlotLayout& l = Graph().Layout();
        return {Graph().LpfMarkerX() + 5, l.bottom - l.rowHeight - 15 + 7};
    }
    QPoint HighPassMarker() {
        const PlotLayout& l = Graph().Layout();
        return {Graph().HpfMarkerX() + 5, l.bottom - 2 * l.rowHeight + 7};
    }
};

TEST_F(GraphSyncTest, ADraggedBandReachesTheModelAndTheTableWithinOneTick) {
    DragBand(9, QPoint(40, -30));
    const uint32_t hz = Graph().BandFreq(9);
    const int code = GainCodeFromGraph(Graph().BandGain(9));
    ASSERT_GT(hz, Band(1, 10).freq);
    ASSERT_LT(code, 150);
    EXPECT_EQ(Band(1, 10).gain, kGainFlat);  // nothing before the tick

    GraphTick();
    EXPECT_EQ(Band(1, 10).freq, hz);
    EXPECT_EQ(Band(1, 10).gain, code);
    EXPECT_EQ(Text("edtBandFreq10"), QString::number(hz));
    EXPECT_EQ(Text("edtBandGain10"), QString::fromStdString(*FormatBandGain(code)));
    EXPECT_EQ(W<QSlider>("sliBandGain10")->value(), 300 - code);
    EXPECT_TRUE(Checked("optBypassBand10"));
    EXPECT_EQ(Graph().SelectedBand(), 9);

    // Nothing more happens on the following ticks; the graph shows the stored gain code.
    GraphTick(3);
    EXPECT_EQ(Band(1, 10).gain, code);
    EXPECT_EQ(Band(1, 10).freq, hz);
    EXPECT_EQ(Graph().BandGain(9), GraphGainOfCode(code));
}

TEST_F(GraphSyncTest, ADragOnALinkedOutputChangesEveryMemberAndNoOther) {
    core.params.linkGroups[1] = (1u << 1) | (1u << 6) | (1u << 8);  // outputs 2, 7, 9
    core.params.selectedOutput = 6;
    Refresh();
    DragBand(20, QPoint(0, 25));
    GraphTick();
    const int code = Band(7, 21).gain;
    EXPECT_GT(code, 150);
    EXPECT_EQ(Band(2, 21).gain, code);
    EXPECT_EQ(Band(9, 21).gain, code);
    EXPECT_EQ(Band(1, 21).gain, kGainFlat);
    EXPECT_EQ(Band(8, 21).gain, kGainFlat);
}

TEST_F(GraphSyncTest, GraphicModeDragsOnlyTheGain) {
    Click("btnEqType");
    const uint16_t hz = Band(1, 15).freq;
    DragBand(14, QPoint(60, -20));
    GraphTick();
    EXPECT_EQ(Band(1, 15).freq, hz);
    EXPECT_LT(Band(1, 15).gain, 150);
}

TEST_F(GraphSyncTest, AQArrowDragStoresTheQWithItsIndex) {
    DragBand(12, QPoint(0, -20));  // selects band 13
    GraphTick(2);
    Graph().repaint();  // places the arrows for the band's Q
    const QPoint peak = Peak(12);
    const int offset = Graph().QOffset();  // 99 - trunc(10 x 4.32)
    ASSERT_EQ(offset, 56);
    const QPoint rightArrow = peak + QPoint(offset + 29, 0);
    Drag(&Graph(), rightArrow, QPoint(peak.x() + 20 + 30, peak.y()));
    EXPECT_DOUBLE_EQ(Graph().BandQ(12), 7.0);
    GraphTick();
    EXPECT_DOUBLE_EQ(Band(1, 13).q, 7.0);
    EXPECT_EQ(Band(1, 13).qIndex, QIndexFor(7.0));
    EXPECT_EQ(Text("edtBandQ13"), "7.00");
}

TEST_F(GraphSyncTest, AQArrowAtItsFarEndStoresTheSmallestQ) {
    DragBand(12, QPoint(0, -20));
    GraphTick(2);
    Graph().repaint();
    const QPoint peak = Peak(12);
    const QPoint leftArrow = peak - QPoint(Graph().QOffset() + 29, 0);
    Drag(&Graph(), leftArrow, QPoint(peak.x() - 200, peak.y()));
    GraphTick();
    EXPECT_EQ(Band(1, 13).q, 0.1);
    EXPECT_EQ(Band(1, 13).qIndex, 0);
    EXPECT_EQ(Text("edtBandQ13"), "0.10");
    EXPECT_EQ(Graph().BandQ(12), 0.1);
    GraphTick(3);
    EXPECT_EQ(Band(1, 13).q, 0.1);
}

TEST_F(GraphSyncTest, ADraggedFilterMarkerReachesItsEntry) {
    Drag(&Graph(), LowPassMarker(), LowPassMarker() - QPoint(250, 0));
    const uint32_t hz = Graph().LpfFreq();
    ASSERT_LT(hz, 20000u);
    GraphTick();
    EXPECT_EQ(Out(1).lpf.freq, hz);
    EXPECT_EQ(Text("edtLpfFreq"), QString::number(hz));

    // Beyond the left edge the high-pass marker gives the lowest frequency.
    Out(1).hpf.freq = 200;
    Refresh();
    Drag(&Graph(), HighPassMarker(), QPoint(-50, HighPassMarker().y()));
    GraphTick();
    EXPECT_EQ(Out(1).hpf.freq, 20);
    EXPECT_EQ(Text("edtHpfFreq"), "20");
}

TEST_F(GraphSyncTest, ATypedQReachesTheGraphOnTheNextTickAndNothingElseChanges) {
    TypeAndEnter("edtBandQ5", "2");
    const double gainBefore = Graph().BandGain(4);
    EXPECT_NE(Graph().BandQ(4), 2.0);
    GraphTick();
    EXPECT_EQ(Graph().BandQ(4), 2.0);
    EXPECT_EQ(Graph().BandGain(4), gainBefore);
    EXPECT_EQ(Text("edtBandQ5"), "2.00");
}

TEST_F(GraphSyncTest, ATypedGainIsNeverTakenBackByTheGraph) {
    TypeAndEnter("edtBandGain5", "-3.5");
    GraphTick(4);
    EXPECT_EQ(Band(1, 5).gain, 185);
    EXPECT_EQ(Graph().BandGain(4), GraphGainOfCode(185));
    EXPECT_EQ(Text("edtBandGain5"), "-3.5");

    // The same for a slider moved and a key step.
    Click(Entry("edtBandGain6"));
    Key(Qt::Key_Up);
    GraphTick(3);
    EXPECT_EQ(Band(1, 6).gain, 149);
    EXPECT_EQ(Graph().BandGain(5), GraphGainOfCode(149));
}

TEST_F(GraphSyncTest, TypingOnlyTheLowPassHighlightsItInTheGraph) {
    Click(Entry("edtBandGain3"));
    ASSERT_EQ(Graph().SelectedBand(), 2);
    TypeAndEnter("edtLpfFreq", "9000");
    Click(Entry("edtBandGain3"));  // the band is selected again before the tick
    GraphTick();
    EXPECT_EQ(Graph().SelectedFilter(), 1);
    EXPECT_EQ(Graph().HoverFilter(), 1);
    EXPECT_EQ(Graph().SelectedBand(), -1);
    EXPECT_EQ(Graph().LpfFreq(), 9000u);

    TypeAndEnter("edtHpfFreq", "45");
    Click(Entry("edtBandGain3"));
    GraphTick();
    EXPECT_EQ(Graph().SelectedFilter(), 0);
    EXPECT_EQ(Graph().HpfFreq(), 45u);
}

TEST_F(GraphSyncTest, TwoCrossoversCommittedBetweenTwoTicksStayWhereverTheTickFalls) {
    // One crossover committed, the other typed and committed before the next tick; the tick is
    // forced once at each point of that typing: after the click into the entry, after its
    // select-all, after each typed digit.
    const struct {
        const char* first;
        const char* second;
    } orders[] = {{"edtHpfFreq", "edtLpfFreq"}, {"edtLpfFreq", "edtHpfFreq"}};
    int run = 0;
    for (const auto& order : orders) {
        for (int point = 0; point <= 5; ++point, ++run) {
            SCOPED_TRACE(std::string(order.first) + " then " + order.second + ", tick at " +
                         std::to_string(point));
            const QString firstHz = QString::number(1000 + run);
            const QString secondHz = QString::number(6878 - run);
            TypeAndEnter(order.first, firstHz);
            QLineEdit* second = Entry(order.second);
            Click(second);
            if (point == 0)
                GraphTick();
            QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
            for (int i = 0; i < secondHz.size(); ++i) {
                if (point == i + 1)
                    GraphTick();
                QTest::keyClicks(second, secondHz.mid(i, 1));
            }
            if (point == secondHz.size() + 1)
                GraphTick();
            Key(Qt::Key_Return);
            GraphTick(3);
            const bool highFirst = QString(order.first) == "edtHpfFreq";
            const QString hpf = highFirst ? firstHz : secondHz;
            const QString lpf = highFirst ? secondHz : firstHz;
            EXPECT_EQ(Out(1).hpf.freq, hpf.toUInt());
            EXPECT_EQ(Out(1).lpf.freq, lpf.toUInt());
            EXPECT_EQ(Text("edtHpfFreq"), hpf);
            EXPECT_EQ(Text("edtLpfFreq"), lpf);
            EXPECT_EQ(Graph().HpfFreq(), hpf.toUInt());
            EXPECT_EQ(Graph().LpfFreq(), lpf.toUInt());
        }
    }
}

TEST_F(GraphSyncTest, AGraphShowingAnotherOutputIsReloadedBeforeAnythingIsTaken) {
    DragBand(3, QPoint(0, -40));  // output 1's graph, not yet taken
    core.params.selectedOutput = 4;
    GraphTick();
    EXPECT_EQ(Graph().CurrentChannel(), 4);
    GraphTick(3);
    EXPECT_EQ(Band(1, 4).gain, kGainFlat);
    EXPECT_EQ(Band(5, 4).gain, kGainFlat);
}

TEST_F(GraphSyncTest, ChoosingAnotherOutputHighlightsNoFilter) {
    Out(2).hpf.freq = 100;
    Out(2).lpf.freq = 5000;
    Click(W("opt16ChSel2"));
    GraphTick(5);
    EXPECT_EQ(Graph().SelectedFilter(), -1);
    EXPECT_EQ(Graph().HpfFreq(), 100u);
}

TEST_F(GraphSyncTest, TheKeyboardPicksABandAndStepsItsGainAndFrequencyAsADragWould) {
    Graph().setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), &Graph());
    const auto press = [this](Qt::Key key, int times = 1, Qt::KeyboardModifiers mods = {}) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&Graph(), key, mods);
    };
    press(Qt::Key_Left, 40);  // held at band 1
    EXPECT_EQ(Graph().SelectedBand(), 0);
    press(Qt::Key_Right, 3);
    press(Qt::Key_Left);
    EXPECT_EQ(Graph().SelectedBand(), 2);
    press(Qt::Key_Up, 5);                        // +0.5 dB
    press(Qt::Key_PageUp);                       // +1 dB
    press(Qt::Key_Down);                         // -0.1 dB
    press(Qt::Key_Right, 2, Qt::ShiftModifier);  // two semitones up
    GraphTick();
    EXPECT_EQ(Band(1, 3).gain, 136);  // +1.4 dB
    EXPECT_EQ(Text("edtBandGain3"), "1.4");
    EXPECT_EQ(Band(1, 3).freq, 36);  // 32 Hz up a semitone (34), then another (36)
    EXPECT_EQ(Text("edtBandFreq3"), "36");
    EXPECT_EQ(Band(1, 2).gain, kGainFlat);

    // Held within the model's range at both ends, whatever is pressed.
    press(Qt::Key_PageUp, 40);
    GraphTick();
    EXPECT_EQ(Band(1, 3).gain, 0);
    press(Qt::Key_PageDown, 40);
    press(Qt::Key_Left, 40, Qt::ShiftModifier);
    GraphTick();
    EXPECT_EQ(Band(1, 3).gain, kGainMax);
    EXPECT_EQ(Band(1, 3).freq, 20);
    press(Qt::Key_Right, 40);
    EXPECT_EQ(Graph().SelectedBand(), 30);
}

}  // namespace
}  // namespace korvel::test
