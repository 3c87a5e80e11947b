#pragma once
// The output strips' delays: the entry of each strip (its delay group and bridge partner follow
// through the core's editing rules) and the delay unit shared by every strip. Enter, the arrows
// and the wheel of the delay entries are registered in the page's key table.

#include <QObject>

#include "core/edit/couplings.h"
#include "core/model/dsp_params.h"
#include "ui/main/live_strips.h"

namespace korvel::ui {

class MainClientArea;
struct StripControls;

class DelayEditing : public QObject {
    Q_OBJECT

  public:
    DelayEditing(MainClientArea& area, DspParams& params, LiveStrips live);

    // Delay entry and delay unit button of output (0-based) of page.
    void Connect(int page, int output, const StripControls& strip);

  private:
    void CommitDelay(int page, int output);
    bool StepDelay(int page, int output, bool up);
    void OnDelayUnit(int page);
    void RefreshDelays(int output, OutputSet written);

    MainClientArea& area_;
    DspParams& p_;
    LiveStrips live_;
};

}  // namespace korvel::ui
