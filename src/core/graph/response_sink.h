#pragma once
// Receiver of what the response synthesis draws for one channel.

#include <span>

#include "core/graph/curve_types.h"

namespace korvel {

class ResponseSink {
  public:
    virtual ~ResponseSink() = default;
    // One visible piece of the summed curve, left to right (one point per column). It is drawn as
    // a cardinal spline of tension 0.5 with a 2-pixel anti-aliased pen in the channel's colour; a
    // run of fewer than two points draws nothing.
    virtual void OnRun(std::span<const CurvePoint> points) = 0;
    // The highlight of the selected band (78 points) or filter (41 points), filled with the
    // alternate rule in kHighlightArgb.
    virtual void OnPolygon(std::span<const CurvePoint> points) = 0;
};

}  // namespace korvel
