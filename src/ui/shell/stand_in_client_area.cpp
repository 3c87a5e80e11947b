/*
 * Builds a simplified client area for the main page: a panel holding the spectrum graph beside a
 * fixed-width tool column, above a blank panel where the strips go. The column carries the
 * equaliser and tool buttons and the master volume entry, slider and mute option, under the object
 * names that other code looks up. RefreshModelParts copies the selected output's bands and filters
 * from the model into the graph and then rebuilds its curve.
 */
#include "ui/shell/stand_in_client_area.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/model/dsp_params.h"
#include "ui/graph/spectrum.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Tool buttons never take the focus and get their text from the text table by id; the role
// property marks them for styling.
QPushButton* ToolButton(const char* name, const char* textId, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setProperty("role", "tool");
    b->setFocusPolicy(Qt::NoFocus);
    TextTable::SetTextId(b, textId);
    return b;
}

}  // namespace

StandInClientArea::StandInClientArea(DspParams& params, QWidget* parent)
    : QWidget(parent), params_(params) {
    setObjectName("standInClientArea");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* graphPanel = new QWidget(this);
    graphPanel->setObjectName("panelGraph");
    graphPanel->setProperty("role", "panel");
    auto* graphLayout = new QVBoxLayout(graphPanel);
    graphLayout->setContentsMargins(6, 6, 6, 6);
    graph_ = new CSpectrum(graphPanel);
    graph_->setObjectName("EqCurve");
    graphLayout->addWidget(graph_);
    // With stretch 1, the graph panel takes all the width that the 210-pixel tool column leaves.
    top->addWidget(graphPanel, 1);
    top->addWidget(BuildToolColumn());
    outer->addLayout(top, 1);

    auto* strips = new QLabel(this);
    strips->setObjectName("standInStrips");
    strips->setProperty("role", "panel");
    // Holds the place of the output strips and keeps at least their height.
    strips->setMinimumHeight(170);
    outer->addWidget(strips);
}

QWidget* StandInClientArea::BuildToolColumn() {
    auto* column = new QWidget(this);
    column->setObjectName("panelTools");
    column->setProperty("role", "panel");
    column->setFixedWidth(210);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);

    v->addWidget(ToolButton("btnEqType", "idsEqPara", column));
    v->addWidget(ToolButton("btnRstEq", "idsRstEq", column));
    v->addWidget(ToolButton("btnRstGain", "idsBypassEq", column));
    v->addWidget(ToolButton("btnFileSet", "idsFileSet", column));

    // Two rows of half-width buttons; a full-width button lies over each row.
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->addWidget(ToolButton("btnInVol", "idsInVol", column), 0, 0);
    grid->addWidget(ToolButton("btnSubSet", "idsSubSet", column), 0, 1);
    // Created after the pair it covers, so it stacks above them; btnDlyCalc2 lies over row 1 in
    // the same way.
    grid->addWidget(ToolButton("btnInVol2", "idsInVol", column), 0, 0, 1, 2);
    grid->addWidget(ToolButton("btnDelayCale", "idsAutoDelay", column), 1, 0);
    grid->addWidget(ToolButton("btnDelayGroup", "idsDelayGroup", column), 1, 1);
    grid->addWidget(ToolButton("btnDlyCalc2", "idsAutoDelay", column), 1, 0, 1, 2);
    v->addLayout(grid);

    auto* volTitle = new QLabel(column);
    volTitle->setObjectName("labSysVol");
    volTitle->setProperty("role", "caption");
    TextTable::SetTextId(volTitle, "idsSysVol");
    v->addSpacing(6);
    v->addWidget(volTitle, 0, Qt::AlignHCenter);

    // The slider below starts at 60, which under the kSliderMax minus volume mapping is volume 0;
    // the entry keeps this text until the controls are refreshed from the model.
    auto* entry = new QLineEdit("0dB", column);
    entry->setObjectName("edtSysVol");
    entry->setAlignment(Qt::AlignCenter);
    entry->setFixedWidth(80);
    v->addWidget(entry, 0, Qt::AlignHCenter);

    auto* slider = new QSlider(Qt::Vertical, column);
    slider->setObjectName("sliSysVol");
    slider->setRange(0, 60);
    slider->setValue(60);
    v->addWidget(slider, 1, Qt::AlignHCenter);

    auto* mute = new QCheckBox(column);
    mute->setObjectName("optSysVol");
    mute->setProperty("role", "mute");
    mute->setText("MUTE");
    v->addWidget(mute, 0, Qt::AlignHCenter);
    return column;
}

void StandInClientArea::RefreshModelParts() {
    // An out-of-range selection falls to the nearest valid output: -1 shows output 0.
    const int c = std::clamp(params_.selectedOutput, 0, kMaxOutputs - 1);
    const OutputChannel& out = params_.outputs[c];
    BandValues<uint32_t> freqs{};
    BandValues<uint32_t> gains{};
    BandValues<double> qs{};
    // The graph takes each band field as a separate array, so the band structs are split here into
    // frequencies, gains and Qs.
    for (int b = 0; b < kBandCount; ++b) {
        freqs[b] = out.bands[b].freq;
        gains[b] = out.bands[b].gain;
        qs[b] = out.bands[b].q;
    }
    graph_->SetCurrentChannel(c);
    graph_->SetBandFreqs(freqs);
    graph_->SetBandQs(qs);
    graph_->SetBandGainCodes(gains);
    graph_->SetFilters(out.hpf.freq, out.lpf.freq, out.hpf.slope, out.lpf.slope, out.hpf.type,
                       out.lpf.type, false);
    // Runs last, after every value above has been handed to the graph.
    graph_->RebuildBands(true, kBandCount);
}

}  // namespace korvel::ui
