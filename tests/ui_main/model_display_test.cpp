// Values of the model appear in the right controls after the full refresh, for several models;
// controls of outputs a model lacks are never touched.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <cstring>
#include <map>
#include <tuple>

#include "main_page_fixture.h"
#include "ui/graph/spectrum.h"
#include "ui/main/channel_selector.h"
#include "ui/main/link_badge.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

// Reads the caption of a button or the contents of an entry; any other widget gives an empty
// string.
QString Text(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

// Only for buttons; the caller must pass a button.
bool Checked(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w)->isChecked();
}

QRgb ButtonTextArgb(QWidget* w) {
    return w->palette().color(QPalette::ButtonText).rgba();
}

// One model row: key is the part of each control name that marks the model's page, page is the
// index in both stacked widgets, and outputs is how many outputs the model has.
struct ModelCase {
    int modelIndex;
    const char* key;
    int page;
    int outputs;
};

// Model 2 uses page 3 and model 3 uses page 2, so page order does not follow model index.
const ModelCase kModels[] = {
    {0, "6Ch", 0, 6},    {1, "8Ch", 1, 8},    {2, "12Ch", 3, 12}, {3, "10Ch", 2, 10},
    {10, "16Ch", 4, 16}, {13, "14Ch", 5, 14}, {12, "9Ch", 6, 9},  {4, "6_10Ch", 7, 10},
};

// Builds a MainClientArea over params for each model in kModels. params is declared before area,
// so it is destroyed after the area that works on it.
class ModelDisplay : public ::testing::TestWithParam<ModelCase> {
  protected:
    QString K() const { return QString::fromLatin1(GetParam().key); }
    template <typename W = QWidget>
    W* Ctl(const QString& stem, int n, const QString& tail = {}) {
        // The control name is built as stem, key, tail, then number, so Ctl("edt", 1, "Vol") on
        // the 6Ch page finds "edt6ChVol1".
        return Find<W>(area.get(), stem + K() + tail + QString::number(n));
    }
    template <typename W = QWidget>
    W* Route(int n, const char* input) {
        // Routing options are named "opt", key, output number, then input; for example output 2's
        // AUX 1 on the 8Ch page is "opt8Ch2MAUX1".
        return Find<W>(area.get(), "opt" + K() + QString::number(n) + input);
    }
    // The area keeps working on params: the refresh writes back values such as selectedOutput and
    // curveMask, and the tests read them from params afterwards.
    void Show(DspParams&& shown) {
        params = std::move(shown);
        area = std::make_unique<ui::MainClientArea>(params);
        area->RefreshModelParts();
    }

    DspParams params;
    std::unique_ptr<ui::MainClientArea> area;
};

// Writes distinctive values on the first, second, third and last output, sends them through
// Decoded, and then checks each control that shows them on the model's page.
TEST_P(ModelDisplay, DecodedValuesAppearInTheirControls) {
    const ModelCase& m = GetParam();
    const int last = m.outputs;  // 1-based number of the model's last output
    DspParams src = ModelParams(m.modelIndex);
    src.outputs[0].level = 125;
    // 600 is the highest level, shown as "OFF" with the slider at 0 and the mute checked.
    src.outputs[last - 1].level = 600;
    src.outputs[1].phase = true;
    src.outputs[2].delay = 48;
    src.outputs[last - 1].delay = 600;
    SetNameText(src.outputs[0].name, "Tweeter L");
    SetNameText(src.outputs[last - 1].name, "Sub");
    src.routing[1] = (1u << 10) | (1u << 6);    // output 2: BT 1 and AUX 1
    src.routing[last - 1] = 1u << 0;            // last output: High 1
    src.bridges[1] = true;                      // outputs 3 + 4
    src.linkGroups[4] = (1u << 4) | (1u << 5);  // group made from output 5: outputs 5, 6
    src.curveMask = 0x8001;                     // outputs 1 and 16
    // Marks the last output as a sub channel, which gives its selector the sub colour checked
    // below.
    src.subChannelMask = 1u << (last - 1);
    src.delayGroups[1] = 1u << 1;        // output 2 in delay group 1
    src.outputs[0].bands[4].gain = 120;  // +3.0 dB
    src.outputs[0].bands[4].freq = 1250;
    src.outputs[0].hpf = {kBessel, 80, 3};
    src.outputs[0].lpf = {kLinkwitzRiley, 12000, kSlopeOff};
    src.selectedOutput = 2;  // output 3, bridged with 4
    // Shows the values that Decoded read back through the protocol, not src itself.
    Show(Decoded(src));

    auto* strips = Find<QStackedWidget>(area.get(), "tabOutNCh");
    auto* curves = Find<QStackedWidget>(area.get(), "tabCurveNCh");
    EXPECT_EQ(strips->currentIndex(), m.page);
    EXPECT_EQ(curves->currentIndex(), m.page);
    EXPECT_EQ(curves->currentWidget()->objectName(), "verCurve" + K());

    // Levels, sliders, mutes.
    EXPECT_EQ(Text(Ctl("edt", 1, "Vol")), "-12.5dB");
    // The slider runs opposite to the stored level: 600 - 125 = 475.
    EXPECT_EQ(Ctl<QSlider>("sli", 1, "Vol")->value(), 475);
    EXPECT_FALSE(Checked(Ctl("opt", 1, "Mute")));
    EXPECT_EQ(Text(Ctl("edt", last, "Vol")), "OFF");
    EXPECT_EQ(Ctl<QSlider>("sli", last, "Vol")->value(), 0);
    EXPECT_TRUE(Checked(Ctl("opt", last, "Mute")));
    EXPECT_EQ(Text(Ctl("edt", 2, "Vol")), "0.0dB");

    // Phases.
    EXPECT_TRUE(Checked(Ctl("opt", 2, "Phase")));
    EXPECT_EQ(Text(Ctl("opt", 2, "Phase")), "180°");
    EXPECT_FALSE(Checked(Ctl("opt", 1, "Phase")));
    EXPECT_EQ(Text(Ctl("opt", 1, "Phase")), "0°");

    // Delays and delay-group colours.
    EXPECT_EQ(Text(Ctl("edt", 3, "Delay")), "1.000");
    EXPECT_EQ(Text(Ctl("edt", last, "Delay")), "12.500");
    EXPECT_EQ(Text(Ctl("btn", 1, "DlyU")), "ms");
    // Output 2 is in delay group 1 and output 1 is in none, so their unit buttons get different
    // text colours.
    EXPECT_EQ(ButtonTextArgb(Ctl("btn", 2, "DlyU")), 0xFFF18200u);
    EXPECT_EQ(ButtonTextArgb(Ctl("btn", 1, "DlyU")), 0xFFCCCCCCu);
    // With delay unit 1 the same stored delay of 48 reads 34.000, and every unit button reads
    // "cm".
    area->SetDelayUnit(1);
    EXPECT_EQ(Text(Ctl("edt", 3, "Delay")), "34.000");
    EXPECT_EQ(Text(Ctl("btn", last, "DlyU")), "cm");

    // Names, tied outputs, the current one, sub-channel colours.
    auto* sel1 = Ctl<ui::ChannelSelector>("opt", 1, "Sel");
    auto* sel3 = Ctl<ui::ChannelSelector>("opt", 3, "Sel");
    auto* sel4 = Ctl<ui::ChannelSelector>("opt", 4, "Sel");
    auto* selLast = Ctl<ui::ChannelSelector>("opt", last, "Sel");
    EXPECT_EQ(sel1->text(), "Tweeter L");
    EXPECT_EQ(Text(Ctl("opt", 2, "Sel")), "CH2");
    EXPECT_EQ(selLast->text(), "Sub");
    // Output 3 is the current output. Its bridge partner, output 4, is shown checked but not
    // current, while output 1 is neither.
    EXPECT_TRUE(sel3->isChecked() && sel3->isCurrent());
    EXPECT_TRUE(sel4->isChecked());
    EXPECT_FALSE(sel4->isCurrent());
    EXPECT_FALSE(sel1->isChecked());
    // The sub colour is used for the last output both normal and selected; output 1 keeps the
    // ordinary pair of colours.
    EXPECT_EQ(selLast->textColor().rgba(), 0xFFE70012u);
    EXPECT_EQ(selLast->selectedTextColor().rgba(), 0xFFE70012u);
    EXPECT_EQ(sel1->textColor().rgba(), 0xFF999999u);
    EXPECT_EQ(sel1->selectedTextColor().rgba(), 0xFFFFFFFFu);

    // Link badges: outputs 5 and 6 in the group made from output 5.
    for (int n : {5, 6}) {
        auto* link = Ctl<ui::LinkBadge>("opt", n, "Link");
        EXPECT_TRUE(link->isChecked()) << n;
        EXPECT_EQ(link->groupNumber(), 5) << n;
    }
    EXPECT_FALSE(Checked(Ctl("opt", 4, "Link")));
    EXPECT_EQ(Ctl<ui::LinkBadge>("opt", 4, "Link")->groupNumber(), 0);

    // Routing.
    EXPECT_TRUE(Checked(Route(2, "MBT1")));
    EXPECT_TRUE(Checked(Route(2, "MAUX1")));
    EXPECT_FALSE(Checked(Route(2, "MH1")));
    EXPECT_TRUE(Checked(Route(last, "MH1")));
    EXPECT_FALSE(Checked(Route(last, "MBT2")));

    // Bridge option of outputs 3 + 4.
    auto* bridge = Find<QPushButton>(area.get(), "optBdg" + K() + "3_4");
    EXPECT_TRUE(bridge->isChecked());
    EXPECT_FALSE(Find<QPushButton>(area.get(), "optBdg" + K() + "1_2")->isChecked());

    // Curve options and the graph's overlay mask: bits beyond the model are cleared.
    const uint32_t expectMask = m.outputs == 16 ? 0x8001u : 0x0001u;
    EXPECT_EQ(area->graph()->OverlayMask(), expectMask);
    EXPECT_EQ(params.curveMask, expectMask);
    EXPECT_TRUE(Checked(Ctl("optCurve", 1)));
    EXPECT_EQ(Checked(Ctl("optCurve", last)), m.outputs == 16);

    // The graph and the band table show the selected output (3): defaults there.
    EXPECT_EQ(area->graph()->CurrentChannel(), 2);
    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtBandGain5")->text(), "0.0");
    EXPECT_EQ(Text(Find<QPushButton>(area.get(), "btnRstGain")), "Bypass EQ");
}

// Selects the model's last output and checks that the band table, the filter controls and the
// graph all switch to its settings.
TEST_P(ModelDisplay, SelectingAnOutputShowsItsEqualiserAndFilters) {
    const ModelCase& m = GetParam();
    DspParams src = ModelParams(m.modelIndex);
    OutputChannel& out = src.outputs[m.outputs - 1];
    out.bands[4].gain = 120;
    out.bands[4].freq = 1250;
    out.bands[4].q = 2.5;
    out.bands[30].gain = 300;
    out.hpf = {kBessel, 80, 3};
    out.lpf = {kLinkwitzRiley, 12000, kSlopeOff};
    Show(Decoded(src));
    // SelectOutput takes a 0-based index.
    area->SelectOutput(m.outputs - 1);

    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtBandFreq5")->text(), "1250");
    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtBandQ5")->text(), "2.50");
    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtBandGain5")->text(), "3.0");
    // The band slider is 300 minus the stored gain, and the entry shows (150 - gain) / 10. Gain
    // 120 gives slider 180 and "3.0"; gain 300 gives slider 0 and "-15.0".
    EXPECT_EQ(Find<QSlider>(area.get(), "sliBandGain5")->value(), 180);
    EXPECT_TRUE(Find<QPushButton>(area.get(), "optBypassBand5")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(area.get(), "optBypassBand4")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtBandGain31")->text(), "-15.0");
    EXPECT_EQ(Find<QSlider>(area.get(), "sliBandGain31")->value(), 0);
    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtHpfFreq")->text(), "80");
    EXPECT_EQ(Find<QComboBox>(area.get(), "comHpfType")->currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>(area.get(), "comHpfSlope")->currentIndex(), 3);
    EXPECT_EQ(Find<QLineEdit>(area.get(), "edtLpfFreq")->text(), "12000");
    EXPECT_EQ(Find<QComboBox>(area.get(), "comLpfType")->currentIndex(), 2);
    // A filter slope set to kSlopeOff shows as "Off" in the slope box.
    EXPECT_EQ(Find<QComboBox>(area.get(), "comLpfSlope")->currentText(), "Off");

    CSpectrum* g = area->graph();
    EXPECT_EQ(g->CurrentChannel(), m.outputs - 1);
    EXPECT_EQ(g->BandFreq(4), 1250u);
    EXPECT_DOUBLE_EQ(g->BandGain(4), 3.0);
    EXPECT_EQ(g->HpfFreq(), 80u);
    // Choosing an output leaves no band selected (-1) and puts the graph in parameter mode.
    EXPECT_EQ(g->SelectedBand(), -1);
    EXPECT_TRUE(g->ParamMode());
    EXPECT_TRUE(Ctl<ui::ChannelSelector>("opt", m.outputs, "Sel")->isCurrent());
    EXPECT_FALSE(Ctl<ui::ChannelSelector>("opt", 1, "Sel")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(AllModels, ModelDisplay, ::testing::ValuesIn(kModels),
                         [](const auto& info) {
                             QString k = QString::fromLatin1(info.param.key);
                             return k.replace('_', 'x').toStdString();
                         });

// A dump of every control's shown state, to see which ones a refresh changed.
std::map<QString, QString> StateOf(QWidget* root) {
    std::map<QString, QString> state;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        QString s = Text(w) + "|" + QString::number(w->isEnabled()) + "|" +
                    QString::number(ButtonTextArgb(w), 16);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            s += "|" + QString::number(b->isChecked());
        if (auto* sl = qobject_cast<QSlider*>(w))
            s += "|" + QString::number(sl->value());
        if (auto* sel = qobject_cast<ui::ChannelSelector*>(w))
            s += "|" + QString::number(sel->textColor().rgba(), 16) +
                 QString::number(sel->isCurrent());
        state[w->objectName() + "@" + QString::number(quintptr(w))] = s;
    }
    return state;
}

// Model 12 has nine outputs, but outputs 10 to 16, the pairs past 9 and the masks all hold values.
// Running every refresh then must change controls only on the 9Ch strip and curve pages. The
// shared band, filter and bypass-gain controls are exempt because they follow the selected output.
TEST(NineOutputModel, RefreshTouchesNoControlBeyondItsOutputs) {
    DspParams p = ModelParams(12);
    // Settings of outputs 10..16 and of the pairs beyond the model.
    for (int i = 9; i < kMaxOutputs; ++i) {
        p.outputs[i].level = 300;
        p.outputs[i].phase = true;
        p.outputs[i].delay = 100;
        p.routing[i] = 0xFFFFF;
        SetNameText(p.outputs[i].name, "Beyond");
    }
    // Pair indices 0 and 4 to 7 are set: outputs 1+2 and 9+10 through 15+16.
    p.bridges = {true, false, false, false, true, true, true, true};  // 9 + 10 .. 15 + 16
    // Bits 9 to 15, that is outputs 10 to 16, in the group of index 9.
    p.linkGroups[9] = 0xFE00;
    p.delayGroups[0] = 0xFF00;
    p.subChannelMask = 0xFF00;
    p.curveMask = 0xFFFF;
    p.selectedOutput = 8;
    ui::MainClientArea area(p);
    auto* strips = Find<QStackedWidget>(&area, "tabOutNCh");
    // Index 6 is the 9Ch page, as in kModels.
    QWidget* ninePage = strips->widget(6);
    QWidget* nineCurves = Find<QStackedWidget>(&area, "tabCurveNCh")->widget(6);

    const auto before = StateOf(&area);
    area.RefreshModelParts();
    area.SetDelayUnit(2);
    area.RefreshRoutingCaptions(1, 3);
    for (int i = 0; i < kMaxOutputs; ++i) {
        area.RefreshStripLevel(i);
        area.RefreshStripDelay(i);
        area.RefreshRoutingBit(i, 0);
    }
    const auto after = StateOf(&area);

    EXPECT_EQ(strips->currentIndex(), 6);
    int changedOnPage = 0;
    for (const auto& [key, state] : after) {
        const QString name = key.section('@', 0, 0);
        // Looks the widget up again by name to test which page it belongs to.
        QWidget* w = Find<QWidget>(&area, name);
        const bool onNinePage = ninePage->isAncestorOf(w) || nineCurves->isAncestorOf(w);
        if (state != before.at(key)) {
            if (onNinePage) {
                ++changedOnPage;
            } else if (!name.contains("Band") && !name.contains("pf") && name != "btnRstGain") {
                ADD_FAILURE() << name.toStdString() << " changed off the model's page";
            }
        }
    }
    EXPECT_GT(changedOnPage, 0);
    // Output 9 is bridged with a partner the model lacks; its own controls still show it.
    EXPECT_EQ(Find<QPushButton>(&area, "opt9Ch9MH1")->isChecked(), (p.routing[8] & 1u) != 0);
    EXPECT_EQ(Find<QLineEdit>(&area, "edt9ChVol9")->text(), "0.0dB");
    // 0x1FF keeps only bits 0 to 8, the nine outputs, out of 0xFFFF.
    EXPECT_EQ(area.graph()->OverlayMask(), 0x1FFu);
    EXPECT_EQ(p.curveMask, 0x1FF);
    // The model offers no bridging: every option disabled and without caption.
    for (int a = 1; a <= 7; a += 2) {
        auto* b = Find<QPushButton>(&area, QStringLiteral("optBdg9Ch%1_%2").arg(a).arg(a + 1));
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(b->text().isEmpty());
    }
}

// Checks how models map to pages: model 2 uses page 3, model 3 uses page 2, and index 99, which no
// case names, shows the 16Ch page (4).
TEST(PageIndex, ModelTwoShowsPageThreeAndModelThreePageTwo) {
    for (auto [model, page, curves] :
         {std::tuple{2, 3, "verCurve12Ch"}, std::tuple{3, 2, "verCurve10Ch"},
          std::tuple{99, 4, "verCurve16Ch"}}) {
        DspParams p = ModelParams(model);
        ui::MainClientArea area(p);
        area.RefreshModelParts();
        EXPECT_EQ(Find<QStackedWidget>(&area, "tabOutNCh")->currentIndex(), page) << model;
        EXPECT_EQ(Find<QStackedWidget>(&area, "tabCurveNCh")->currentWidget()->objectName(),
                  curves);
    }
}

// Output 12 does not exist on the 6-output model, so the refresh sets the selection back to output
// 1, both in p and on the graph.
TEST(SelectionKeptInModel, AnOutputBeyondTheModelFallsBackToTheFirst) {
    DspParams p = ModelParams(0);
    p.selectedOutput = 11;
    ui::MainClientArea area(p);
    area.RefreshModelParts();
    EXPECT_EQ(p.selectedOutput, 0);
    EXPECT_TRUE(Find<ui::ChannelSelector>(&area, "opt6ChSel1")->isCurrent());
    EXPECT_EQ(area.graph()->CurrentChannel(), 0);
}

// Bridge options per model, variant and plus flag.
TEST(BridgeOptions, EnabledAndCaptionedPerModel) {
    // Each row gives one letter per bridge pair for two things: whether the option is enabled and
    // whether it carries the "BTL" caption.
    struct Case {
        int model;
        bool variant;
        bool plus;
        const char* key;
        const char* enabled;    // one letter per pair: E enabled, - disabled
        const char* captioned;  // C captioned, - empty
    };
    const Case cases[] = {
        {0, false, false, "6Ch", "EE-", "CC-"},
        {1, true, false, "8Ch", "EEE-", "CCC-"},
        {1, true, true, "8Ch", "EE--", "CC--"},
        {1, false, false, "8Ch", "----", "----"},
        {2, true, false, "12Ch", "EEEEEE", "------"},
        {2, false, false, "12Ch", "------", "------"},
        {3, true, false, "10Ch", "EEEE-", "CCCC-"},
        {3, false, false, "10Ch", "-----", "CCCC-"},
        {4, true, false, "6_10Ch", "EEE--", "CCC--"},
        {10, true, false, "16Ch", "EEEEEE--", "CCCCCC--"},
        {13, true, false, "14Ch", "EEEEE--", "CCCCC--"},
        {12, true, false, "9Ch", "----", "----"},
    };
    for (const Case& c : cases) {
        DspParams p = ModelParams(c.model, c.variant, c.plus);
        // Only the first pair is bridged, so only its option may be checked, even where it is
        // disabled.
        p.bridges[0] = true;
        ui::MainClientArea area(p);
        area.RefreshModelParts();
        const int pairs = static_cast<int>(strlen(c.enabled));
        for (int pair = 0; pair < pairs; ++pair) {
            // For pair 0 on the 6Ch page this builds "optBdg6Ch1_2".
            const QString name =
                QStringLiteral("optBdg%1%2_%3").arg(c.key).arg(2 * pair + 1).arg(2 * pair + 2);
            auto* b = Find<QPushButton>(&area, name);
            SCOPED_TRACE(name.toStdString() + " model " + std::to_string(c.model));
            EXPECT_EQ(b->isEnabled(), c.enabled[pair] == 'E');
            EXPECT_EQ(b->text(), c.captioned[pair] == 'C' ? QString("BTL") : QString());
            EXPECT_EQ(b->isChecked(), pair == 0);
        }
    }
}

// Routing captions follow the source: names on the 12-output page, grey and white colours.
TEST(RoutingCaptions, TwelveOutputPageFollowsTheSource) {
    DspParams p = ModelParams(2);
    ui::MainClientArea area(p);
    area.RefreshModelParts();  // source High
    auto cap = [&](int n, const char* in) {
        return Find<QPushButton>(&area, QStringLiteral("btn12Ch%1%2").arg(n).arg(in));
    };
    EXPECT_EQ(cap(1, "MH1")->text(), "High1");
    EXPECT_EQ(ButtonTextArgb(cap(12, "MH8")), 0xFFFFFFFFu);

    // The arguments are the old source and the new one; lastSourceSeen keeps the new one.
    area.RefreshRoutingCaptions(1, 7);  // High -> Low
    EXPECT_EQ(area.lastSourceSeen(), 7);
    EXPECT_EQ(cap(3, "MH1")->text(), "Low1");
    EXPECT_EQ(cap(3, "MH6")->text(), "Low6");
    EXPECT_EQ(cap(3, "MH7")->text(), "High7");
    EXPECT_EQ(ButtonTextArgb(cap(3, "MH6")), 0xFFFFFFFFu);
    EXPECT_EQ(ButtonTextArgb(cap(3, "MH7")), 0xFF999999u);

    area.RefreshRoutingCaptions(7, 8);  // Low -> Coaxial
    EXPECT_EQ(cap(5, "MOptL")->text(), "Coax-L");
    EXPECT_EQ(cap(5, "MOptR")->text(), "Coax-R");
    // The change from Low to Coaxial rewrites only the optical captions, so the High captions keep
    // the "Low" text from before while their colour changes.
    EXPECT_EQ(cap(5, "MH1")->text(), "Low1");  // left as it was
    EXPECT_EQ(ButtonTextArgb(cap(5, "MOptL")), 0xFFFFFFFFu);
    EXPECT_EQ(ButtonTextArgb(cap(5, "MH1")), 0xFF999999u);

    area.RefreshRoutingCaptions(8, 1);  // back to High
    EXPECT_EQ(cap(5, "MH1")->text(), "High1");
    EXPECT_EQ(ButtonTextArgb(cap(5, "MOptL")), 0xFF999999u);
    EXPECT_EQ(ButtonTextArgb(cap(5, "MH8")), 0xFFFFFFFFu);
}

TEST(RoutingCaptions, SixOutputPageHighToAuxAndSixTenOpticalToAux) {
    {
        DspParams p = ModelParams(0);
        ui::MainClientArea area(p);
        area.RefreshModelParts();
        area.RefreshRoutingCaptions(1, 2);
        EXPECT_EQ(ButtonTextArgb(Find<QWidget>(&area, "btn6Ch4MH4")), 0xFF999999u);
        EXPECT_EQ(ButtonTextArgb(Find<QWidget>(&area, "btn6Ch4MAUX2")), 0xFFFFFFFFu);
    }
    {
        DspParams p = ModelParams(4);
        ui::MainClientArea area(p);
        area.RefreshModelParts();
        area.RefreshRoutingCaptions(1, 5);
        EXPECT_EQ(ButtonTextArgb(Find<QWidget>(&area, "btn6_10Ch10MOptR")), 0xFFFFFFFFu);
        area.RefreshRoutingCaptions(5, 2);
        EXPECT_EQ(ButtonTextArgb(Find<QWidget>(&area, "btn6_10Ch10MOptR")), 0xFF999999u);
        EXPECT_EQ(ButtonTextArgb(Find<QWidget>(&area, "btn6_10Ch10MAUX1")), 0xFFFFFFFFu);
    }
}

// On the 14Ch page bit 13 is shown by the High 8 option. Bit 19, High 12, has no option here, so
// output 8 shows nothing for it.
TEST(RoutingBits, FourteenOutputPageShowsHighEightAsBitThirteen) {
    DspParams p = ModelParams(13);
    p.routing[6] = 1u << 13;
    p.routing[7] = 1u << 19;  // High 12 has no option on this page
    ui::MainClientArea area(p);
    area.RefreshModelParts();
    EXPECT_TRUE(Find<QPushButton>(&area, "opt14Ch7MH8")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(&area, "opt14Ch7MH7")->isChecked());
    EXPECT_EQ(area.findChild<QWidget*>("opt14Ch8MH12"), nullptr);
}

// At firmware date 201006 the sub colour is not applied; at 201007 it is. RefreshChannelSelectors
// reads p again, so a date changed after construction takes effect.
TEST(SubChannelColours, OlderFirmwareLeavesTheSelectorColours) {
    DspParams p = ModelParams(1, true, false, 201006);
    p.subChannelMask = 1u;
    ui::MainClientArea area(p);
    area.RefreshModelParts();
    EXPECT_NE(Find<ui::ChannelSelector>(&area, "opt8ChSel1")->textColor().rgba(), 0xFFE70012u);
    p.firmwareDate = 201007;
    area.RefreshChannelSelectors();
    EXPECT_EQ(Find<ui::ChannelSelector>(&area, "opt8ChSel1")->textColor().rgba(), 0xFFE70012u);
}

}  // namespace
}  // namespace korvel::test
