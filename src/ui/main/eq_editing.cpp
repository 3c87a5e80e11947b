/*
 * Owns the upper-half editing parts and connects the per-page parts of each page set, both for
 * pages already built and for those built later through PageBuilt.
 */
#include "ui/main/eq_editing.h"

#include "ui/main/graph_sync.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

// Members are built in declaration order, so bands_ and crossover_ exist before keys_ takes
// references to them. The area as parent ties this object's lifetime to it.
EqEditing::EqEditing(MainClientArea& area, DspParams& params)
    : QObject(&area),
      sync_(std::make_unique<GraphSync>(area, params)),
      bands_(area, params),
      crossover_(area, params),
      buttons_(area, params),
      fileButton_(area, params),
      keys_(area, params, bands_, crossover_),
      curves_(area, params),
      selection_(area, params, LiveStrips(area)) {
    for (int page = 0; page < kLayoutPageCount; ++page) {
        if (area.pageBuilt(page))
            ConnectPage(page);
    }
    connect(&area, &MainClientArea::PageBuilt, this, &EqEditing::ConnectPage);
}

// Defined here, where GraphSync is a complete type, so the unique_ptr can delete it.
EqEditing::~EqEditing() = default;

void EqEditing::ConnectPage(int page) {
    curves_.Connect(page);
    selection_.Connect(page);
}

void EqEditing::GraphSyncTick() {
    sync_->Tick();
}

void EqEditing::GraphLoaded() {
    sync_->GraphLoaded();
}

}  // namespace korvel::ui
