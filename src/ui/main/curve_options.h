#pragma once
// The curve options at the right of the graph: each shows or hides one output's curve over the
// selected one; the overlay mask is kept in the model.

#include <QObject>

#include "core/model/dsp_params.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class MainClientArea;

class CurveOptions : public QObject {
    Q_OBJECT

  public:
    CurveOptions(MainClientArea& area, DspParams& params);

    // The curve options of one page set.
    void Connect(int page);

  private:
    void OnCurveOption(int output);

    MainClientArea& area_;
    DspParams& p_;
    CSpectrum& graph_;
};

}  // namespace korvel::ui
