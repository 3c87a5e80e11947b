#pragma once
// Link and bridge options of the output strips: the questions, the refusal of a guarded output
// and the controls redrawn after a group or pair changed.

#include <QObject>

#include "core/model/dsp_params.h"
#include "ui/main/live_strips.h"
#include "ui/main/message_questions.h"

namespace korvel::ui {

class LevelEditing;
class MainClientArea;
struct StripControls;

class CouplingEditing : public QObject {
    Q_OBJECT

  public:
    // levels redraws the levels a new bridge pair copied.
    CouplingEditing(MainClientArea& area, DspParams& params, LiveStrips live, LevelEditing& levels);

    // Link option of output (0-based) of page.
    void Connect(int page, int output, const StripControls& strip);
    // Bridge options above the strips of page.
    void ConnectBridges(int page);

  private:
    void OnLink(int page, int output);
    void OnBridge(int page, int pair);

    MainClientArea& area_;
    DspParams& p_;
    LiveStrips live_;
    LevelEditing& levels_;
    MessageQuestions questions_;
};

}  // namespace korvel::ui
