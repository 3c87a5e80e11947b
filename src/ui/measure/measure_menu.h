#pragma once
// What the items of the graph's measurement menu (btnMeasure) do for the selected output: load a
// measurement file, set the target (flat, a house curve from its window, or a target file), open
// the fit window, or clear the output's measurement and target. A file is read whole and checked
// before anything is taken: a refused file changes nothing and the message window names the
// file, the line and why. Measurements stay with their output for the session.

#include <QObject>
#include <optional>

#include "core/measure/measured_response.h"
#include "core/model/dsp_params.h"

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class MainClientArea;

class MeasureMenu : public QObject {
    Q_OBJECT
  public:
    // Connects the graph's menu; lives as long as area.
    MeasureMenu(DspParams& params, MainClientArea& area);

  private:
    void EnableItems();
    void LoadMeasurement();
    void SetTargetFlat();
    void AskHouseCurve();
    void LoadTargetFile();
    void OpenFit();
    void Clear();
    // Asks for a file and reads it; nothing when the dialog was cancelled or the file refused
    // (after the message window said why).
    std::optional<MeasuredResponse> ReadFile(const QString& titleId);

    DspParams& p_;
    MainClientArea& area_;
    CSpectrum& graph_;
};

// Gives the main page's graph its measurement menu.
void InstallMeasureMenu(DspParams& params, MainClientArea& area);

}  // namespace korvel::ui
