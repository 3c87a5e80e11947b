#pragma once
// Refreshes of the output strips from the model: levels, mutes, phases, link badges, delay
// units and their delay-group colours, delays, and the bridge options above the strips.
// Controls of outputs the current model lacks are never touched.

#include "core/model/dsp_params.h"

namespace korvel::ui {

class MainClientArea;

class StripRefresh {
  public:
    StripRefresh(MainClientArea& area, const DspParams& params) : area_(area), p_(params) {}

    // Level entry, slider and mute option of one output.
    void RefreshStripLevel(int output);
    // Delay entry of one output in the area's delay unit.
    void RefreshStripDelay(int output);
    void RefreshPhase(int output);
    void RefreshLinkBadge(int output);
    void RefreshDelayUnitCaptions();
    void RefreshDelayGroupColours();
    void RefreshBridgeOptions();

  private:
    MainClientArea& area_;
    const DspParams& p_;
};

}  // namespace korvel::ui
