#pragma once
// The delay-group editor: the model's outputs as options, the groups 1..G of the model as a
// list (one current at a time, each showing its members' names) with a delete button each.
// OK stores the 16 DelayGroup masks and the current group; closing stores nothing.

#include <array>

#include "core/tools/delay_group_editor.h"
#include "ui/dialogs/skin_dialog.h"

class QPushButton;

namespace korvel::ui {

class CDelayGroupWnd : public SkinDialog {
    Q_OBJECT
  public:
    CDelayGroupWnd(DspParams& params, ChannelToolMemory& memory, QWidget* owner);

    const DelayGroupEditor& editor() const { return editor_; }

  protected:
    void OnAccept() override;

  private:
    QWidget* BuildOutputs();
    QWidget* BuildGroups();
    QString GroupLabel(int group) const;
    void Render();

    DspParams& p_;
    ChannelToolMemory& memory_;
    DelayGroupEditor editor_;
    std::array<QPushButton*, kMaxOutputs> outputs_{};  // optDlyCh<k>
    std::array<QPushButton*, kMaxOutputs> groups_{};   // optDlyGroup<g>
};

// Opens the editor over owner, runs it modally; true when it was confirmed (the masks and the
// current group are then stored).
bool OpenDelayGroups(QWidget* owner, DspParams& params, ChannelToolMemory& memory);

}  // namespace korvel::ui
