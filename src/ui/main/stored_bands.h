#pragma once
// Every band of the selected output stored at once (a filter file imported, a fit applied): the
// bands follow its link group or bridge partner as typed values do, and the graph, the band
// table and the bypass text show them. The image synchronisation writes them.

#include "core/model/dsp_params.h"

namespace korvel::ui {

class MainClientArea;

void TakeStoredBands(MainClientArea& area, DspParams& p);

}  // namespace korvel::ui
