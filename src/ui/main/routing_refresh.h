#pragma once
// Refreshes of the routing matrix: options from the routing masks, captions of the current
// source on the 12-output page, and the caption colours of the last and current source.

#include "core/model/dsp_params.h"

namespace korvel::ui {

class MainClientArea;

class RoutingRefresh {
  public:
    RoutingRefresh(MainClientArea& area, const DspParams& params) : area_(area), p_(params) {}

    // Routing option of one output and bit (and the bridge partner's, when the pair is set).
    void RefreshRoutingBit(int output, int bit);
    void RefreshAllRouting();
    // Captions of currentSource and the caption colours; remembers currentSource as the last
    // source seen.
    void RefreshRoutingCaptions(int lastSource, int currentSource);
    // The same without remembering (the full refresh).
    void ApplyRoutingCaptions(int lastSource, int currentSource);
    int lastSourceSeen() const { return lastSourceSeen_; }

  private:
    void SetCaptionTone(unsigned bits, unsigned argb);

    MainClientArea& area_;
    const DspParams& p_;
    int lastSourceSeen_ = 1;
};

}  // namespace korvel::ui
