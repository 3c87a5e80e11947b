#pragma once
// Editing from the output strips: connects every strip of every page set to its parts (levels
// with mute and phase, delays with the delay unit, link and bridge options, routing) as the
// page sets are built, and sets the Left/Right neighbours of the level and delay entries for
// the model shown. Each part changes DspParams through the editing rules of the core and
// redraws the controls concerned; the image synchronisation writes the change to the processor.

#include <QObject>

#include "core/model/dsp_params.h"
#include "ui/main/coupling_editing.h"
#include "ui/main/delay_editing.h"
#include "ui/main/level_editing.h"
#include "ui/main/live_strips.h"
#include "ui/main/routing_editing.h"

namespace korvel::ui {

class MainClientArea;

class StripEditing : public QObject {
    Q_OBJECT

  public:
    // Connects every strip of every page of area; a child of area.
    StripEditing(MainClientArea& area, DspParams& params);

  private:
    // Every control of one page set.
    void ConnectPage(int page);
    // Left/Right of the level and delay entries: the neighbouring outputs of the shown model,
    // wrapping from the first to the last output and back.
    void SetNeighbours(int page);

    MainClientArea& area_;
    LiveStrips live_;
    LevelEditing levels_;
    DelayEditing delays_;
    CouplingEditing couplings_;
    RoutingEditing routing_;
};

}  // namespace korvel::ui
