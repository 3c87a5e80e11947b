/*
 * Spreads the selected output's stored bands to its coupled outputs first, then gives the graph
 * every Q, frequency and gain code, redraws it, and refreshes the band table and reset-gain text.
 */
#include "ui/main/stored_bands.h"

#include "core/edit/propagate.h"
#include "ui/graph/spectrum.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

void TakeStoredBands(MainClientArea& area, DspParams& p) {
    PropagateAllBands(p, p.selectedOutput);
    CSpectrum& graph = *area.graph();
    graph.SetAllQs(AllQs(p));
    graph.SetAllFreqs(AllFreqs(p));
    graph.SetAllGainCodes(AllGainCodes(p));
    graph.update();
    area.RefreshBandTable();
    area.RefreshResetGainText();
}

}  // namespace korvel::ui
