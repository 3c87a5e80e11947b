// Every named control of the main page, compared with the naming rules of the page sets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "main_page_fixture.h"
#include "ui/graph/spectrum.h"

namespace korvel::test {
namespace {

// One page set as the model tables define it.
struct PageRule {
    int modelIndex;
    const char* key;
    // Position of this page set in both the tabOutNCh and tabCurveNCh stacks.
    int page;
    int outputs;
    // Count of high-level inputs, giving the routing rows MH1 to MHn.
    int highInputs;
    // Adds the MOptL and MOptR routing rows.
    bool optical;
    // Whether each routing option has a btn caption button beside it; without one the option
    // carries the input's name as tooltip.
    bool captions;
};

// Listed in page order 0 to 7, which is not model order: model 3 takes page 2 and model 2 takes
// page 3.
const PageRule kRules[] = {
    {0, "6Ch", 0, 6, 4, false, true},     {1, "8Ch", 1, 8, 6, true, true},
    {3, "10Ch", 2, 10, 8, true, true},    {2, "12Ch", 3, 12, 8, true, true},
    {10, "16Ch", 4, 16, 12, true, false}, {13, "14Ch", 5, 14, 10, true, false},
    {12, "9Ch", 6, 9, 4, true, true},     {4, "6_10Ch", 7, 10, 6, true, true},
};

// Builds every name one page set must hold, strips and curve column together: per output nine
// strip controls, then for each input a routing option and, with captions, a caption button. For
// 16Ch with 12 high inputs each output gets 18 routing options.
QStringList ExpectedPageNames(const PageRule& r) {
    const QString k = QString::fromLatin1(r.key);
    QStringList inputs;
    for (int h = 1; h <= r.highInputs; ++h) {
        inputs << QStringLiteral("MH%1").arg(h);
    }
    // AUX and Bluetooth rows exist on every page set; only the optical pair depends on the rule.
    inputs << "MAUX1"
           << "MAUX2";
    if (r.optical) {
        inputs << "MOptL"
               << "MOptR";
    }
    inputs << "MBT1"
           << "MBT2";

    QStringList names;
    for (int n = 1; n <= r.outputs; ++n) {
        const QString s = QString::number(n);
        names << "opt" + k + "Sel" + s << "edt" + k + "Vol" + s << "sli" + k + "Vol" + s
              << "opt" + k + "Mute" + s << "opt" + k + "Phase" + s << "opt" + k + "Link" + s
              << "btn" + k + "DlyU" + s << "edt" + k + "Delay" + s << "optCurve" + k + s;
        for (const QString& in : inputs) {
            names << "opt" + k + s + in;
            if (r.captions) {
                names << "btn" + k + s + in;
            }
        }
    }
    // Bridge options pair each odd output with the next one; with 9 outputs the loop gives 1_2 to
    // 7_8, and output 9 gets none because a+1 may not pass the output count.
    for (int a = 1; a + 1 <= r.outputs; a += 2) {
        names << QStringLiteral("optBdg%1%2_%3").arg(k).arg(a).arg(a + 1);
    }
    // The 14Ch set reuses the name horBdg16Ch, so that name appears twice in the whole list; this
    // is the single duplicate counted further down.
    names << "verCurve" + k << (k == "14Ch" ? QStringLiteral("horBdg16Ch") : "horBdg" + k);
    return names;
}

// Names present once on the main page whatever the model: the graph, the two stacks, the band
// table and the crossover and system controls.
QStringList ExpectedFixedNames() {
    QStringList names = {
        "EqCurve", "tabCurveNCh", "tabOutNCh", "horBandId", "horBandFreq", "horBandQ",
        "horEditBandGain", "horSliderBandGain", "horBandBypass", "btnEqType", "btnRstEq",
        "btnRstGain", "btnFileSet", "btnSubSet", "btnDelayCale", "btnDlyCalc2", "btnInVol",
        "btnInVol2", "btnDelayGroup", "comHpfType", "comLpfType", "comHpfSlope", "comLpfSlope",
        "optSysVol", "edtSysVol", "edtHpfFreq", "edtLpfFreq", "sliSysVol", "labSysVol",
        // The tuning extras: filter file, true response overlay and measurement menu buttons.
        "btnEqFile", "btnTrueResponse", "btnMeasure"};
    // The band table has 31 bands with six named controls each, adding 186 names, band numbers
    // starting at 1.
    for (int b = 1; b <= 31; ++b) {
        for (const char* stem : {"labBandId", "edtBandFreq", "edtBandQ", "edtBandGain",
                                 "sliBandGain", "optBypassBand"}) {
            names << QString::fromLatin1(stem) + QString::number(b);
        }
    }
    return names;
}

// Collects the names of all descendants, which findChildren finds recursively, skipping unnamed
// widgets and Qt's internal qt_ names; sorting makes lists comparable whatever the creation order.
// includeRoot also counts the root's own name.
QStringList NamedBelow(QWidget* root, bool includeRoot) {
    QStringList names;
    if (includeRoot && !root->objectName().isEmpty()) {
        names << root->objectName();
    }
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) {
            names << w->objectName();
        }
    }
    names.sort();
    return names;
}

class ControlNames : public ::testing::Test {
  protected:
    // The whole list of controls: every model's page set, not only the shown one.
    ControlNames() { area.BuildAllPages(); }
    // params must be declared before area: members initialise in declaration order, and area is
    // constructed from params.
    DspParams params = ModelParams(0);
    ui::MainClientArea area{params};
};

// A page set is built when its model is shown, keeps its place in the stacks and edits the
// model like one built at the start.
TEST(LazyPageSets, AModelsPageSetIsBuiltWhenShownAndEditsTheModel) {
    DspParams params = ModelParams(0);
    ui::MainClientArea area{params};
    // Without BuildAllPages only the starting model's page 0 exists, so no 16Ch control can be
    // found yet.
    for (int page = 0; page < 8; ++page)
        EXPECT_EQ(area.pageBuilt(page), page == 0) << page;
    EXPECT_EQ(area.findChild<QWidget*>("edt16ChVol3"), nullptr);

    // Assigning the new parameters and refreshing builds page 4 alone; other pages, such as page
    // 1, stay unbuilt.
    params = ModelParams(10);  // the 16-output page set
    area.RefreshModelParts();
    EXPECT_TRUE(area.pageBuilt(4));
    EXPECT_FALSE(area.pageBuilt(1));
    auto* strips = Find<QStackedWidget>(&area, "tabOutNCh");
    auto* curves = Find<QStackedWidget>(&area, "tabCurveNCh");
    // Both stacks hold eight entries even before their pages are built, so a page built late still
    // sits at its own index.
    ASSERT_EQ(strips->count(), 8);
    ASSERT_EQ(curves->count(), 8);
    EXPECT_EQ(strips->currentIndex(), 4);
    EXPECT_EQ(curves->currentIndex(), 4);
    auto* entry = Find<QLineEdit>(strips->currentWidget(), "edt16ChVol3");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(curves->currentWidget()->findChild<QWidget*>("optCurve16Ch16"), nullptr);

    // The new page's controls are connected: a typed level reaches the model.
    area.show();
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, "-12.5");
    QTest::keyClick(entry, Qt::Key_Enter);
    // -12.5 is stored as level 125 on output 3, index 2.
    EXPECT_EQ(params.outputs[2].level, 125);
    // Selector 5 selects index 4, so the late page's selectors are connected too.
    Find<QAbstractButton>(&area, "opt16ChSel5")->click();
    EXPECT_EQ(params.selectedOutput, 4);
}

// For each rule, the pages at its index in both stacks must hold exactly the expected names, no
// more and no fewer, compared as sorted lists.
TEST_F(ControlNames, EveryPageSetHoldsExactlyItsNamedControlsAtItsIndex) {
    auto* strips = Find<QStackedWidget>(&area, "tabOutNCh");
    auto* curves = Find<QStackedWidget>(&area, "tabCurveNCh");
    ASSERT_EQ(strips->count(), 8);
    ASSERT_EQ(curves->count(), 8);
    for (const PageRule& r : kRules) {
        SCOPED_TRACE(r.key);
        QStringList actual = NamedBelow(strips->widget(r.page), true);
        actual << NamedBelow(curves->widget(r.page), true);
        actual.sort();
        QStringList expected = ExpectedPageNames(r);
        expected.sort();
        EXPECT_EQ(actual, expected);
    }
}

// The whole area, root excluded, must equal the fixed names plus every page set's names,
// duplicates included.
TEST_F(ControlNames, TheWholePageIsTheFixedControlsPlusEveryPageSet) {
    QStringList expected = ExpectedFixedNames();
    for (const PageRule& r : kRules) {
        expected << ExpectedPageNames(r);
    }
    expected.sort();
    EXPECT_EQ(NamedBelow(&area, false), expected);
    // Only the two bridge rows share a name.
    EXPECT_EQ(expected.removeDuplicates(), 1);
}

// The kind of every named control follows its name's prefix.
TEST_F(ControlNames, KindsFollowThePrefixes) {
    for (QWidget* w : area.findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith("qt_")) {
            continue;
        }
        SCOPED_TRACE(n.toStdString());
        // These three start with btn but are tool buttons, so they are tested before the btn rule,
        // which would demand a non-checkable push button.
        if (n == "btnEqFile" || n == "btnTrueResponse" || n == "btnMeasure") {
            // The tuning extras are tool buttons with a menu; the overlay's shows whether it is on.
            EXPECT_NE(qobject_cast<QToolButton*>(w), nullptr);
        } else if (n.startsWith("opt")) {
            // opt names are checkable push buttons, while btn names are plain push buttons.
            auto* b = qobject_cast<QPushButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isCheckable());
        } else if (n.startsWith("btn")) {
            auto* b = qobject_cast<QPushButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->isCheckable());
        } else if (n.startsWith("edt")) {
            EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr);
        } else if (n.startsWith("sli")) {
            auto* s = qobject_cast<QSlider*>(w);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->orientation(), Qt::Vertical);
        } else if (n.startsWith("com")) {
            EXPECT_NE(qobject_cast<QComboBox*>(w), nullptr);
        } else if (n.startsWith("lab")) {
            EXPECT_NE(qobject_cast<QLabel*>(w), nullptr);
        } else if (n.startsWith("tab")) {
            EXPECT_NE(qobject_cast<QStackedWidget*>(w), nullptr);
        } else if (n.startsWith("ver") || n.startsWith("hor")) {
            // ver and hor names are containers, checked only for having a layout.
            EXPECT_NE(w->layout(), nullptr);
        } else {
            // Only the graph has a name with none of the prefixes.
            EXPECT_EQ(n, "EqCurve");
            EXPECT_NE(qobject_cast<CSpectrum*>(w), nullptr);
        }
    }
}

TEST_F(ControlNames, InitialTextsRangesAndLists) {
    struct Case {
        const char* name;
        const char* text;
    };
    // English texts of the ids, and the literal initial texts.
    const Case texts[] = {{"opt16ChSel16", "CH16"},       {"opt6_10ChSel10", "CH10"},
                          {"edt8ChVol3", "0.0dB"},        {"edt14ChDelay14", "0.000"},
                          {"opt12ChPhase1", "0°"},        {"btn10ChDlyU2", "ms"},
                          {"optCurve16Ch16", "CH16"},     {"optBdg6Ch1_2", "BTL"},
                          {"btn6Ch2MAUX2", "AUX2"},       {"btn8Ch1MH1", "H/L1"},
                          {"btn12Ch1MH7", "High7"},       {"labBandId31", "31"},
                          {"btnEqType", "Parametric EQ"}, {"btnDelayCale", "Auto Delay"},
                          {"btnDlyCalc2", "Auto Delay"}};
    // Each widget gives its text through whichever of the three types it is; a widget of none
    // leaves the text empty and the check fails.
    for (const Case& c : texts) {
        auto* w = Find<QWidget>(&area, c.name);
        ASSERT_NE(w, nullptr);
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
    }
    // The link options show a chain symbol and carry their name as tooltip.
    EXPECT_EQ(Find<QWidget>(&area, "opt9ChLink9")->toolTip(), "Link");
    // Routing options without caption buttons carry the input's name as tooltip.
    EXPECT_EQ(Find<QWidget>(&area, "opt16Ch1MH12")->toolTip(), "High12");
    EXPECT_EQ(Find<QWidget>(&area, "opt14Ch3MH2")->toolTip(), "H/L2");

    // Output level sliders run 0 to 600 and start at 600, while band gain sliders run 0 to 300.
    auto* level = Find<QSlider>(&area, "sli16ChVol7");
    EXPECT_EQ(level->minimum(), 0);
    EXPECT_EQ(level->maximum(), 600);
    EXPECT_EQ(level->value(), 600);
    auto* gain = Find<QSlider>(&area, "sliBandGain5");
    EXPECT_EQ(gain->minimum(), 0);
    EXPECT_EQ(gain->maximum(), 300);

    const QStringList types = {"Butterworth", "Bessel", "Linkwitz-Riley"};
    const QStringList slopes = {"6dB/Oct",  "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                "36dB/Oct", "42dB/Oct", "48dB/Oct", "Off"};
    // The high- and low-pass sides share the same type and slope lists; slope index 8 is Off.
    for (const char* name : {"comHpfType", "comLpfType", "comHpfSlope", "comLpfSlope"}) {
        auto* list = Find<QComboBox>(&area, name);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, QString(name).endsWith("Type") ? types : slopes) << name;
    }
}

// Strips stand side by side in output order; in a strip the selector, the routing column and
// the control column follow left to right, the controls top to bottom.
TEST_F(ControlNames, StripArrangement) {
    // Page 3 is the 12Ch set in kRules; both stacks are switched so strips and curve column match.
    auto* strips = Find<QStackedWidget>(&area, "tabOutNCh");
    strips->setCurrentIndex(3);  // 12Ch
    Find<QStackedWidget>(&area, "tabCurveNCh")->setCurrentIndex(3);
    // Sizing to the hint, showing and processing events lets the layouts assign real geometry
    // before positions are read.
    area.resize(area.sizeHint());
    area.show();
    QApplication::processEvents();
    // Top-left corner of the named widget in area coordinates.
    auto x = [&](const char* n) { return Find<QWidget>(&area, n)->mapTo(&area, QPoint()).x(); };
    auto y = [&](const char* n) { return Find<QWidget>(&area, n)->mapTo(&area, QPoint()).y(); };
    EXPECT_LT(x("opt12ChSel1"), x("opt12ChSel2"));
    EXPECT_LT(x("opt12ChSel11"), x("opt12ChSel12"));
    EXPECT_LT(x("opt12ChSel1"), x("opt12Ch1MH1"));
    EXPECT_LT(x("opt12Ch1MH1"), x("btn12Ch1MH1"));
    EXPECT_LT(x("btn12Ch1MH1"), x("edt12ChVol1"));
    EXPECT_LT(x("edt12ChVol1"), x("opt12ChSel2"));
    const char* column[] = {"edt12ChVol4",  "sli12ChVol4",  "opt12ChMute4", "opt12ChPhase4",
                            "opt12ChLink4", "btn12ChDlyU4", "edt12ChDelay4"};
    for (int i = 0; i + 1 < 7; ++i) {
        EXPECT_LT(y(column[i]), y(column[i + 1])) << column[i];
    }
    // 12Ch has eight high inputs, so MH8 is the last high row before AUX; the rows between MH1 and
    // MH8 are not checked.
    const char* routing[] = {"opt12Ch4MH1",   "opt12Ch4MH8",   "opt12Ch4MAUX1", "opt12Ch4MAUX2",
                             "opt12Ch4MOptL", "opt12Ch4MOptR", "opt12Ch4MBT1",  "opt12Ch4MBT2"};
    for (int i = 0; i + 1 < 8; ++i) {
        EXPECT_LT(y(routing[i]), y(routing[i + 1])) << routing[i];
    }
    // Bridge options above the strips; the graph above the band table.
    EXPECT_LT(y("optBdg12Ch1_2"), y("opt12ChSel1"));
    EXPECT_LT(y("EqCurve"), y("edtBandFreq1"));
    EXPECT_LT(x("EqCurve"), x("verCurve12Ch"));
    EXPECT_LT(x("edtBandGain31"), x("btnEqType"));
    EXPECT_LT(y("edtBandFreq1"), y("opt12ChSel1"));
}

}  // namespace
}  // namespace korvel::test
