#pragma once
// The filter file button in the band table's corner (btnEqFile): the selected output's
// equaliser exported as filter text for other tuning programs, and their peaking filters
// imported into its bands. An import is all or nothing: a refused file changes no value, and
// what was trimmed or skipped is shown after the bands were taken. The imported bands follow
// the selected output's link group or bridge partner as typed values do; the image
// synchronisation writes them.

#include <QObject>

#include "core/model/dsp_params.h"

namespace korvel::ui {

class MainClientArea;

class EqFileButton : public QObject {
    Q_OBJECT

  public:
    // Puts the button with its menu into the band table's corner.
    EqFileButton(MainClientArea& area, DspParams& params);

  private:
    void ImportEqFile();
    void ExportEqFile(bool rew);

    MainClientArea& area_;
    DspParams& p_;
};

}  // namespace korvel::ui
