#pragma once
// The sub-channel window: up to four of the model's outputs marked as sub channels. OK (or
// Enter) stores the SubChannelMask and gives the other marked outputs the level of the lowest
// one; closing stores nothing.

#include <array>

#include "core/tools/sub_channel_selection.h"
#include "ui/dialogs/skin_dialog.h"

class QPushButton;

namespace korvel::ui {

class CSubChSelWnd : public SkinDialog {
    Q_OBJECT
  public:
    CSubChSelWnd(DspParams& params, QWidget* owner);

    const SubChannelSelection& selection() const { return selection_; }
    // After OK: the outputs whose level the confirmation changed.
    OutputSet levelsChanged() const { return levelsChanged_; }

  protected:
    void OnAccept() override;

  private:
    void Render();

    DspParams& p_;
    SubChannelSelection selection_;
    OutputSet levelsChanged_ = 0;
    std::array<QPushButton*, kMaxOutputs> options_{};  // optSubCh<k>
};

struct SubChannelAnswer {
    bool accepted = false;
    OutputSet levelsChanged = 0;
};

// Opens the window over owner and runs it modally.
SubChannelAnswer OpenSubChannels(QWidget* owner, DspParams& params);

}  // namespace korvel::ui
