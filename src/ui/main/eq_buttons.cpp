#include "ui/main/eq_buttons.h"

#include <QPushButton>

#include "core/edit/eq_edits.h"
#include "ui/dialogs/reset_eq_wnd.h"
#include "ui/graph/spectrum.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

EqButtons::EqButtons(MainClientArea& area, DspParams& params)
    : area_(area), p_(params), graph_(*area.graph()) {
    const SideColumn& side = area_.sideColumn();
    connect(side.eqType, &QAbstractButton::clicked, this, &EqButtons::ToggleEqMode);
    connect(side.resetEq, &QAbstractButton::clicked, this, &EqButtons::ResetEq);
    connect(side.resetGain, &QAbstractButton::clicked, this, &EqButtons::BypassOrRestoreAll);
}

// Graphic mode: only gains are edited (frequency and Q rows are off, the graph drags bands
// up and down only). The button names the mode in force.
void EqButtons::ToggleEqMode() {
    const bool parametric = !area_.parametricMode();
    area_.SetParametricMode(parametric);
    const BandTable& table = area_.bandTable();
    table.freqRow->setEnabled(parametric);
    table.qRow->setEnabled(parametric);
    graph_.SetParamMode(parametric);
    graph_.update();
    TextTable::SetTextId(area_.sideColumn().eqType, parametric ? "idsEqPara" : "idsEqG");
}

void EqButtons::ResetEq() {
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
void EqButtons::BypassOrRestoreAll() {
    korvel::BypassOrRestoreAll(p_);
    area_.RefreshBandTable();
    area_.RefreshResetGainText();
}

}  // namespace korvel::ui
