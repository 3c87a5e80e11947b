// The equaliser buttons (mode, reset, bypass or restore all) and the curve options.

#include <QPushButton>
#include <QStackedWidget>

#include "core/edit/eq_edits.h"
#include "ui/dialogs/reset_eq_wnd.h"
#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/eq_editing.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

void EqEditing::ConnectButtons() {
    const SideColumn& side = area_.sideColumn();
    connect(side.eqType, &QAbstractButton::clicked, this, &EqEditing::ToggleEqMode);
    connect(side.resetEq, &QAbstractButton::clicked, this, &EqEditing::ResetEq);
    connect(side.resetGain, &QAbstractButton::clicked, this, &EqEditing::BypassOrRestoreAll);
}

void EqEditing::ConnectCurveOptions(int page) {
    const std::vector<QPushButton*>& curves = area_.page(page).curves;
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        connect(curves[i], &QAbstractButton::clicked, this, [this, i] { OnCurveOption(i); });
    }
}

// Graphic mode: only gains are edited (frequency and Q rows are off, the graph drags bands
// up and down only). The button names the mode in force.
void EqEditing::ToggleEqMode() {
    const bool parametric = !area_.parametricMode();
    area_.SetParametricMode(parametric);
    const BandTable& table = area_.bandTable();
    table.freqRow->setEnabled(parametric);
    table.qRow->setEnabled(parametric);
    graph_.SetParamMode(parametric);
    graph_.update();
    TextTable::SetTextId(area_.sideColumn().eqType, parametric ? "idsEqPara" : "idsEqG");
}

void EqEditing::ResetEq() {
    const ResetScopeAnswer answer = AskResetScope(area_.window());
    if (!answer.accepted)
        return;
    const int s = p_.selectedOutput;
    bool selectedChanged = false;
    if (answer.single) {
        selectedChanged = ResetEqualiser(p_, s);
    } else {
        for (int i = 0; i < kMaxOutputs; ++i) {
            const bool changed = ResetEqualiser(p_, i);
            selectedChanged = selectedChanged || (changed && i == s);
        }
        // The other outputs' curves; the selected output's values follow on the graph ticks.
        graph_.SetAllQs(AllQs(p_));
        graph_.SetAllFreqs(AllFreqs(p_));
        graph_.update();
    }
    if (selectedChanged)
        area_.RefreshBandTable();
    area_.RefreshResetGainText();
}

// Bypasses every band of every output (each keeps its gain to come back), or brings them all
// back when everything is flat. The button names what it does next.
void EqEditing::BypassOrRestoreAll() {
    korvel::BypassOrRestoreAll(p_);
    area_.RefreshBandTable();
    area_.RefreshResetGainText();
}

void EqEditing::OnCurveOption(int output) {
    graph_.ToggleOverlay(output);
    p_.curveMask = static_cast<uint16_t>(graph_.OverlayMask());
    graph_.update();
    const OutputPage& page = area_.page(area_.currentPageIndex());
    if (output < static_cast<int>(page.curves.size()))
        SetCheckedSilently(page.curves[output], (graph_.OverlayMask() >> output) & 1u);
}

}  // namespace korvel::ui
