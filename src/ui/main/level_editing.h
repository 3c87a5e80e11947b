#pragma once
// The output strips' levels: entry and slider, mute with the level it gives back, and phase.
// Each edit changes DspParams through the core's editing rules (with the outputs that follow
// through a link group, bridge pair or the sub-channel selection) and redraws the strips
// concerned. Enter, the arrows and the wheel of the level entries are registered in the page's
// key table.

#include <QObject>
#include <array>
#include <cstdint>

#include "core/edit/couplings.h"
#include "core/model/dsp_params.h"
#include "ui/main/live_strips.h"

namespace korvel::ui {

class MainClientArea;
struct StripControls;

class LevelEditing : public QObject {
    Q_OBJECT

  public:
    LevelEditing(MainClientArea& area, DspParams& params, LiveStrips live);

    // Level entry, slider, mute and phase of output (0-based) of page.
    void Connect(int page, int output, const StripControls& strip);

    // After a level was stored: the strips of the outputs written, then the sub-channel
    // outputs that share the level.
    void RefreshLevels(int output, OutputSet written);

  private:
    void CommitLevel(int page, int output);
    bool StepLevel(int page, int output, bool up);
    void OnLevelSlider(int page, int output, int value);
    void OnMute(int page, int output);
    void OnPhase(int page, int output);

    MainClientArea& area_;
    DspParams& p_;
    LiveStrips live_;
    // The level each output returns to when its mute is released (console only).
    std::array<uint16_t, kMaxOutputs> savedLevels_{};
};

}  // namespace korvel::ui
