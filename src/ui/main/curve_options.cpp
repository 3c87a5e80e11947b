/*
 * Turns a page's curve buttons into overlay toggles: a click flips that output's bit in the
 * graph's overlay mask, copies the mask into the model's curveMask and repaints, so the model and
 * the graph hold the same mask.
 */
#include "ui/main/curve_options.h"

#include <QPushButton>

#include "ui/graph/spectrum.h"
#include "ui/main/band_view.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

CurveOptions::CurveOptions(MainClientArea& area, DspParams& params)
    : area_(area), p_(params), graph_(*area.graph()) {}

void CurveOptions::Connect(int page) {
    const std::vector<QPushButton*>& curves = area_.page(page).curves;
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        // Each lambda captures its own index i, so button i toggles output i.
        connect(curves[i], &QAbstractButton::clicked, this, [this, i] { OnCurveOption(i); });
    }
}

void CurveOptions::OnCurveOption(int output) {
    graph_.ToggleOverlay(output);
    p_.curveMask = static_cast<uint16_t>(graph_.OverlayMask());
    graph_.update();
    const OutputPage& page = area_.page(area_.currentPageIndex());
    // Only the shown page's button is rechecked, and only if that page has a button for this
    // output.
    if (output < static_cast<int>(page.curves.size()))
        SetCheckedSilently(page.curves[output], (graph_.OverlayMask() >> output) & 1u);
}

}  // namespace korvel::ui
