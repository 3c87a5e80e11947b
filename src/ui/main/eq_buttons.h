#pragma once
// The equaliser buttons of the side column: parametric or graphic mode, reset of the selected
// or every output's equaliser, and bypass or restore of every band.

#include <QObject>

#include "core/model/dsp_params.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class MainClientArea;

class EqButtons : public QObject {
    Q_OBJECT

  public:
    EqButtons(MainClientArea& area, DspParams& params);

  private:
    void ToggleEqMode();
    void ResetEq();
    void BypassOrRestoreAll();

    MainClientArea& area_;
    DspParams& p_;
    CSpectrum& graph_;
};

}  // namespace korvel::ui
