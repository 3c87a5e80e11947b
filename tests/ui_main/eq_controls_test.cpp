// The band sliders and bypass options, the equaliser buttons and their windows, the crossover
// lists and the curve options, on the window with real input.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "core/format/value_format.h"
#include "core/model/band_defaults.h"
#include "eq_window_fixture.h"
#include "ui/graph/spectrum.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using EqControls = EqWindowTest;

// Gain codes run from 0 (+15.0 dB) to 300 (-15.0 dB) and the slider shows 300 minus the code, so
// raising the slider above 150 gives a code below 150. After the drag the gain entry has focus
// with its whole text selected.
TEST_F(EqControls, DraggingAGainSliderStoresTheGainAndSelectsItsEntry) {
    auto* slider = W<QSlider>("sliBandGain5");
    Drag(slider, HandleCentre(slider), HandleAt(slider, 180));
    const int code = Band(1, 5).gain;
    EXPECT_EQ(code, 300 - slider->value());
    EXPECT_LT(code, 150);  // raised
    EXPECT_EQ(Text("edtBandGain5"), QString::fromStdString(*FormatBandGain(code)));
    EXPECT_EQ(Focused(), Entry("edtBandGain5"));
    EXPECT_EQ(Entry("edtBandGain5")->selectedText(), Text("edtBandGain5"));

    // To the ends of the scale, and beyond.
    Drag(slider, HandleCentre(slider), HandleCentre(slider) - QPoint(0, slider->height()));
    // Dragging a full slider height past the top clamps at code 0, and two heights down clamps at
    // 300.
    EXPECT_EQ(Band(1, 5).gain, 0);
    EXPECT_EQ(Text("edtBandGain5"), "15.0");
    Drag(slider, HandleCentre(slider), HandleCentre(slider) + QPoint(0, 2 * slider->height()));
    EXPECT_EQ(Band(1, 5).gain, 300);
    EXPECT_EQ(Text("edtBandGain5"), "-15.0");
    // The bypass option stays checked while the band's gain differs from flat.
    EXPECT_TRUE(Checked("optBypassBand5"));
}

// bridges[2] ties outputs 5 and 6; with output 6 selected, a click above the handle steps one
// page, output 5 takes the same code and output 4 stays flat.
TEST_F(EqControls, AClickBesideTheHandleStepsTheSliderAndTheBridgePartnerFollows) {
    core.params.bridges[2] = true;  // outputs 5 and 6
    core.params.selectedOutput = 5;
    Refresh();
    auto* slider = W<QSlider>("sliBandGain2");
    Click(slider, HandleCentre(slider) - QPoint(0, 12));  // above the handle: one page up
    const int code = 300 - slider->value();
    EXPECT_LT(code, 150);
    EXPECT_EQ(Band(6, 2).gain, code);
    EXPECT_EQ(Band(5, 2).gain, code);
    EXPECT_EQ(Band(4, 2).gain, kGainFlat);
}

// Code 120 is +3.0 dB. Unchecking shows 0.0, centres the slider at 150 and selects the band in the
// graph as index 6; checking again brings back 120.
TEST_F(EqControls, BypassingABandKeepsItsGainToBringBack) {
    Band(1, 7).gain = 120;  // +3.0 dB
    Refresh();
    ASSERT_TRUE(Checked("optBypassBand7"));
    Click("optBypassBand7");
    EXPECT_EQ(Text("edtBandGain7"), "0.0");
    EXPECT_EQ(W<QSlider>("sliBandGain7")->value(), 150);
    EXPECT_FALSE(Checked("optBypassBand7"));
    EXPECT_EQ(Graph().SelectedBand(), 6);
    Click("optBypassBand7");
    EXPECT_EQ(Text("edtBandGain7"), "3.0");
    EXPECT_EQ(Band(1, 7).gain, 120);
    EXPECT_TRUE(Checked("optBypassBand7"));

    // A band that never had a gain stays flat, its option unselected.
    Click("optBypassBand8");
    EXPECT_EQ(Band(1, 8).gain, kGainFlat);
    EXPECT_FALSE(Checked("optBypassBand8"));
}

// With output 4 of the pair selected, one click flattens both outputs and a second click restores
// each output's own gain; the entry shows 2.0, output 4's code 130.
TEST_F(EqControls, ABridgedPairIsBypassedAsItsFirstOutputDecides) {
    core.params.bridges[1] = true;  // outputs 3 and 4
    Band(3, 2).gain = 100;
    Band(4, 2).gain = 130;
    core.params.selectedOutput = 3;  // the second of the pair
    Refresh();
    Click("optBypassBand2");
    EXPECT_EQ(Band(3, 2).gain, kGainFlat);
    EXPECT_EQ(Band(4, 2).gain, kGainFlat);
    Click("optBypassBand2");
    EXPECT_EQ(Band(3, 2).gain, 100);
    EXPECT_EQ(Band(4, 2).gain, 130);
    EXPECT_EQ(Text("edtBandGain2"), "2.0");
}

// The text names the next action, Restore while nothing is there to bypass and Bypass once a gain
// is set; it changes on the graph tick, hence GraphTick.
TEST_F(EqControls, TheBypassAllButtonNamesWhatItDoesNext) {
    auto* button = W<QAbstractButton>("btnRstGain");
    EXPECT_EQ(button->text(), ui::Tr("idsRestoreEq"));
    TypeAndEnter("edtBandGain3", "2");
    GraphTick();
    EXPECT_EQ(button->text(), ui::Tr("idsBypassEq"));

    // The button acts on every band of every output, not only the selected one, as output 9 band
    // 30 shows.
    Band(9, 30).gain = 200;
    Click(button);
    EXPECT_EQ(Band(1, 3).gain, kGainFlat);
    EXPECT_EQ(Band(9, 30).gain, kGainFlat);
    EXPECT_EQ(Text("edtBandGain3"), "0.0");
    EXPECT_EQ(button->text(), ui::Tr("idsRestoreEq"));
    Click(button);
    EXPECT_EQ(Band(1, 3).gain, 130);
    EXPECT_EQ(Band(9, 30).gain, 200);
    EXPECT_EQ(Text("edtBandGain3"), "2.0");
    EXPECT_TRUE(Checked("optBypassBand3"));
    EXPECT_EQ(button->text(), ui::Tr("idsBypassEq"));
}

TEST_F(EqControls, ResetOfTheSelectedOutputLeavesTheOthers) {
    for (int out : {1, 2}) {
        Band(out, 4).gain = 90;
        Band(out, 4).freq = 777;
        Band(out, 4).q = 2.0;
        Band(out, 4).qIndex = 70;
    }
    Refresh();
    // The reset dialog opens with the single-output choice checked, so OK resets only the selected
    // output.
    WhenModal([this](QWidget* w) {
        EXPECT_TRUE(w->findChild<QAbstractButton*>("optRstEqSingle")->isChecked());
        Click(w->findChild<QAbstractButton*>("btnOk"));
    });
    Click("btnRstEq");
    EXPECT_EQ(Band(1, 4).gain, kGainFlat);
    // DefaultBandFrequency takes an index counted from 0, so band 4 uses 3; the default Q index 87
    // shows as 4.32, and one Up step reaches 4.42.
    EXPECT_EQ(Band(1, 4).freq, DefaultBandFrequency(3));
    EXPECT_EQ(Band(1, 4).qIndex, 87);
    EXPECT_EQ(Text("edtBandQ4"), "4.32");
    EXPECT_EQ(Text("edtBandFreq4"), QString::number(DefaultBandFrequency(3)));
    EXPECT_EQ(Band(2, 4).gain, 90);
    EXPECT_EQ(Band(2, 4).freq, 777);
    // Stepping a reset Q up once.
    Click(Entry("edtBandQ4"));
    Key(Qt::Key_Up);
    EXPECT_EQ(Text("edtBandQ4"), "4.42");
}

TEST_F(EqControls, ResetOfAllOutputsAndACancelledReset) {
    Band(1, 1).gain = 90;
    Band(16, 31).gain = 90;
    Band(16, 31).savedGain = 100;
    Refresh();
    // Cancel leaves every band untouched.
    WhenModal([this](QWidget* w) { Click(w->findChild<QAbstractButton*>("btnCancel")); });
    Click("btnRstEq");
    EXPECT_EQ(Band(1, 1).gain, 90);
    EXPECT_EQ(Band(16, 31).gain, 90);

    WhenModal([this](QWidget* w) {
        // Choosing all outputs unchecks the single choice; the reset also clears savedGain, so
        // nothing is left to restore and the bypass-all button falls back to Restore.
        Click(w->findChild<QAbstractButton*>("btnRstEqAll"));
        EXPECT_FALSE(w->findChild<QAbstractButton*>("optRstEqSingle")->isChecked());
        Click(w->findChild<QAbstractButton*>("btnOk"));
    });
    Click("btnRstEq");
    EXPECT_EQ(Band(1, 1).gain, kGainFlat);
    EXPECT_EQ(Band(16, 31).gain, kGainFlat);
    EXPECT_EQ(Band(16, 31).savedGain, kGainFlat);
    EXPECT_EQ(Text("edtBandGain1"), "0.0");
    EXPECT_EQ(W<QAbstractButton>("btnRstGain")->text(), ui::Tr("idsRestoreEq"));
}

TEST_F(EqControls, CrossoverListsStoreTheChosenItemAndHighlightTheFilter) {
    // Linked outputs 1 and 2 take every crossover change, while output 3 keeps its Butterworth
    // low-pass.
    core.params.linkGroups[0] = 0b11;  // outputs 1 and 2
    Out(1).hpf.slope = Out(2).hpf.slope = 1;
    Refresh();
    Click(Entry("edtBandGain1"));            // a band selected in the graph
    // Choosing from a slope list selects its filter in the graph (0 high-pass, 1 low-pass) and
    // clears the band selection.
    Choose(W<QComboBox>("comHpfSlope"), 8);  // "idsOff"
    EXPECT_EQ(Out(1).hpf.slope, kSlopeOff);
    EXPECT_EQ(Out(2).hpf.slope, kSlopeOff);
    EXPECT_EQ(Graph().SelectedFilter(), 0);
    EXPECT_EQ(Graph().HoverFilter(), 0);
    EXPECT_EQ(Graph().SelectedBand(), -1);
    EXPECT_EQ(Graph().HpfSlope(), 0);

    Choose(W<QComboBox>("comLpfSlope"), 3);  // 24 dB/oct
    Choose(W<QComboBox>("comLpfType"), 2);   // Linkwitz-Riley
    Choose(W<QComboBox>("comHpfType"), 1);   // Bessel
    EXPECT_EQ(Out(1).lpf.slope, 3);
    EXPECT_EQ(Out(2).lpf.type, kLinkwitzRiley);
    EXPECT_EQ(Out(2).hpf.type, kBessel);
    EXPECT_EQ(Out(3).lpf.type, kButterworth);
    // Slope index 3 is drawn as 24 dB/oct.
    EXPECT_EQ(Graph().LpfSlope(), 24);
    EXPECT_EQ(Graph().SelectedFilter(), 0);
}

TEST_F(EqControls, GraphicModeLocksFrequenciesAndQButNotGains) {
    auto* mode = W<QAbstractButton>("btnEqType");
    EXPECT_EQ(mode->text(), ui::Tr("idsEqPara"));
    Click(mode);
    EXPECT_EQ(mode->text(), ui::Tr("idsEqG"));
    EXPECT_FALSE(Graph().ParamMode());
    EXPECT_FALSE(W("horBandFreq")->isEnabled());
    EXPECT_FALSE(W("horBandQ")->isEnabled());
    // In graphic mode the frequency entry takes no focus, while gains still accept typed values (4
    // dB is code 110) and can be bypassed.
    Click(Entry("edtBandFreq3"));
    EXPECT_NE(Focused(), Entry("edtBandFreq3"));
    TypeAndEnter("edtBandGain3", "4");
    EXPECT_EQ(Band(1, 3).gain, 110);
    Click("optBypassBand3");
    EXPECT_EQ(Band(1, 3).gain, kGainFlat);

    // The mode survives a change of output and a full refresh.
    Click(W("opt16ChSel2"));
    Refresh();
    EXPECT_FALSE(Graph().ParamMode());
    Click(mode);
    EXPECT_EQ(mode->text(), ui::Tr("idsEqPara"));
    EXPECT_TRUE(Graph().ParamMode());
    EXPECT_TRUE(W("horBandFreq")->isEnabled());
}

TEST_F(EqControls, CurveOptionsDrawOutputsInTheGraphAndKeepTheMask) {
    Click("optCurve16Ch3");
    Click("optCurve16Ch16");
    // Bit k marks output k+1, so outputs 3 and 16 set bits 2 and 15; clicking again clears the
    // bit.
    EXPECT_EQ(core.params.curveMask, (1u << 2) | (1u << 15));
    EXPECT_EQ(Graph().OverlayMask(), (1u << 2) | (1u << 15));
    EXPECT_TRUE(Checked("optCurve16Ch3"));
    Click("optCurve16Ch3");
    EXPECT_EQ(core.params.curveMask, 1u << 15);
    EXPECT_FALSE(Checked("optCurve16Ch3"));
}

}  // namespace
}  // namespace korvel::test
