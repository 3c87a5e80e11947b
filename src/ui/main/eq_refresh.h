#pragma once
// Refreshes of the upper half of the main page from the model: graph channel, band table,
// crossover panel, curve options, bypass/restore text and channel selectors. Controls of
// outputs the current model lacks are never touched.

#include "core/model/dsp_params.h"

namespace korvel::ui {

class MainClientArea;

class EqRefresh {
  public:
    EqRefresh(MainClientArea& area, DspParams& params) : area_(area), p_(params) {}

    void LoadGraphChannel();
    void RefreshBandTable();
    // Also keeps the overlay mask within the model's outputs.
    void RefreshCurveOptions();
    void RefreshResetGainText();
    void RefreshChannelSelectors();

  private:
    // True when output is shown together with the selected one (itself, its bridge partner or
    // a member of its link group).
    bool IsTied(int output) const;

    MainClientArea& area_;
    DspParams& p_;
};

}  // namespace korvel::ui
