/*
 * Wires each strip's controls to the level, delay, coupling and routing parts, and keeps the
 * Left/Right key neighbours of level and delay entries matched to the outputs in use. Pages built
 * before construction are connected in the constructor loop, later ones through PageBuilt, and a
 * page switch recomputes neighbours.
 */
#include "ui/main/strip_editing.h"

#include <QStackedWidget>
#include <algorithm>

#include "ui/main/main_client_area.h"

namespace korvel::ui {

// Members are built in declaration order, so levels_ exists before couplings_ receives it.
StripEditing::StripEditing(MainClientArea& area, DspParams& params)
    : QObject(&area),
      area_(area),
      live_(area),
      levels_(area, params, live_),
      delays_(area, params, live_),
      couplings_(area, params, live_, levels_),
      routing_(area, params, live_) {
    for (int pg = 0; pg < kLayoutPageCount; ++pg) {
        if (area_.pageBuilt(pg))
            ConnectPage(pg);
    }
    connect(&area_, &MainClientArea::PageBuilt, this, &StripEditing::ConnectPage);
    // Each model has its own page: a new page means a new number of outputs to wrap across.
    connect(area_.outputPages(), &QStackedWidget::currentChanged, this,
            [this](int pg) { SetNeighbours(pg); });
}

void StripEditing::ConnectPage(int pg) {
    const OutputPage& page = area_.page(pg);
    for (int i = 0; i < static_cast<int>(page.strips.size()); ++i) {
        const StripControls& strip = page.strips[i];
        levels_.Connect(pg, i, strip);
        delays_.Connect(pg, i, strip);
        couplings_.Connect(pg, i, strip);
        routing_.Connect(pg, i, strip);
    }
    couplings_.ConnectBridges(pg);
    // Runs after the page's strips are connected, once the page's strips are known.
    SetNeighbours(pg);
}

void StripEditing::SetNeighbours(int pg) {
    if (pg < 0 || pg >= kLayoutPageCount)
        return;
    const OutputPage& page = area_.page(pg);
    const int strips = static_cast<int>(page.strips.size());
    // The shown page uses the live model's output count, and other pages use their layout's count.
    // Both are capped at the strip count so every index below stays inside page.strips.
    const int outputs = pg == area_.currentPageIndex() ? std::min(live_.ModelOutputs(), strips)
                                                       : std::min(page.layout->outputs, strips);
    for (int i = 0; i < strips; ++i) {
        const StripControls& s = page.strips[i];
        // Strips past the output count get no neighbours. When outputs is 0, every strip takes
        // this branch, so the modulo below never divides by zero.
        if (i >= outputs) {
            area_.entryKeys().SetNeighbours(s.level, nullptr, nullptr);
            area_.entryKeys().SetNeighbours(s.delay, nullptr, nullptr);
            continue;
        }
        // Wraps around both ends: with 4 outputs, i=0 gets left (0+3)%4=3 and right 1, and i=3
        // gets left 2 and right 0. With 1 output, both neighbours are the strip itself.
        const StripControls& left = page.strips[(i + outputs - 1) % outputs];
        const StripControls& right = page.strips[(i + 1) % outputs];
        area_.entryKeys().SetNeighbours(s.level, left.level, right.level);
        area_.entryKeys().SetNeighbours(s.delay, left.delay, right.delay);
    }
}

}  // namespace korvel::ui
