#pragma once
// The routing matrix of the output strips: an option or its caption flips one input of one
// output; the bridge partner follows.

#include <QObject>

#include "core/model/dsp_params.h"
#include "ui/main/live_strips.h"

namespace korvel::ui {

class MainClientArea;
struct StripControls;

class RoutingEditing : public QObject {
    Q_OBJECT

  public:
    RoutingEditing(MainClientArea& area, DspParams& params, LiveStrips live);

    // Routing options and captions of output (0-based) of page.
    void Connect(int page, int output, const StripControls& strip);

  private:
    void OnRouting(int page, int output, int bit);

    MainClientArea& area_;
    DspParams& p_;
    LiveStrips live_;
};

}  // namespace korvel::ui
