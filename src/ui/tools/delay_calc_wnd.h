#pragma once
// The delay calculator: the distance of every output's loudspeaker from the listening position,
// in the current delay unit; btnCalc gives every output the delay that makes all arrivals
// coincide with the farthest loudspeaker. The window changes only the model and the memory of
// the channel tools; it stays open after a calculation.

#include <array>
#include <functional>

#include "core/edit/couplings.h"
#include "core/tools/delay_calculator.h"
#include "ui/dialogs/skin_dialog.h"

class QLabel;
class QLineEdit;

namespace korvel::ui {

class ToolEntryKeys;

class CDelayCalcWnd : public SkinDialog {
    Q_OBJECT
  public:
    // unit: the delay unit shown (kDelayMs, kDelayCm, kDelayIn). delaysChanged: told the
    // outputs whose delay a calculation changed, so that the main window shows them at once.
    CDelayCalcWnd(DspParams& params, ChannelToolMemory& memory, int unit,
                  std::function<void(OutputSet)> delaysChanged, QWidget* owner);
    ~CDelayCalcWnd() override;

    const Distances& distances() const { return distance_; }

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void BuildCells();
    void Commit(int output);
    bool Step(int output, bool up);
    void Wheel(int angleDelta);
    void Show(int output);
    int FocusedOutput() const;
    void Calculate();
    void Reset();

    DspParams& p_;
    ChannelToolMemory& memory_;
    const int unit_;
    std::function<void(OutputSet)> delaysChanged_;
    Distances distance_{};
    std::array<QLineEdit*, kMaxOutputs> entries_{};
    ToolEntryKeys* keys_ = nullptr;
};

// Opens the calculator over owner and runs it modally.
void OpenDelayCalculator(QWidget* owner, DspParams& params, ChannelToolMemory& memory, int unit,
                         std::function<void(OutputSet)> delaysChanged);

}  // namespace korvel::ui
