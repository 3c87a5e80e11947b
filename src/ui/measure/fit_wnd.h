#pragma once
// The fit window: the bands of the selected output's equaliser chosen so that its measurement
// plus the equaliser follows the target. Entries: the number of bands (edtFitBands), the range
// (edtFitLow, edtFitHigh; clipped to the crossovers' passband) and the largest boost
// (edtFitBoost). The fit runs when the window opens and on btnFitRun, on a thread of its own
// (a fit of 31 bands takes some tenths of a second); labFitStatus says whether it runs or is
// done, labFitResult the bands in use, the error before and after and the range used. While the
// window is open the graph previews the proposed bands as the predicted result. Apply (btnOk)
// stores them into the output the fit was made for, all bands at once (unused ones flat), and
// they follow its link group or bridge partner; the window from its opening to its closing is
// one undo step. Cancel or closing changes nothing.

#include <optional>
#include <thread>

#include "core/fit/output_fit.h"
#include "ui/dialogs/skin_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class MainClientArea;

class CFitWnd : public SkinDialog {
    Q_OBJECT
  public:
    CFitWnd(DspParams& params, MainClientArea& area, QWidget* owner);
    ~CFitWnd() override;

  protected:
    bool CanAccept() const override;
    void OnAccept() override;

  private:
    struct Inputs {
        OutputFitOptions options;
        FitRange range;
    };
    // The entries' values; nothing while one is not a number within its limits.
    std::optional<Inputs> ReadEntries() const;
    void StartFit();
    void TakeResult(int generation, std::optional<FitResult> result);
    void EntriesChanged();
    void ShowState(const QString& statusId);

    DspParams& p_;
    MainClientArea& area_;
    CSpectrum& graph_;
    const int output_;  // the output the window fits, and the only one Apply writes
    QLineEdit* bands_ = nullptr;
    QLineEdit* low_ = nullptr;
    QLineEdit* high_ = nullptr;
    QLineEdit* boost_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* run_ = nullptr;

    std::thread worker_;  // at most one fit at a time; joined before the next and on closing
    int generation_ = 0;  // of the fit started last; a result of another one is dropped
    bool running_ = false;
    std::optional<FitResult> fit_;  // the result previewed (for the entries as they are)
    FitRange used_;                 // the range it was made over
};

// Opens the window over owner for the selected output and runs it modally.
void OpenFitWindow(QWidget* owner, DspParams& params, MainClientArea& area);

}  // namespace korvel::ui
