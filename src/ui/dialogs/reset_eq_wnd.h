#pragma once
// The reset window: resets the equaliser of the selected output or of all outputs.

#include "ui/dialogs/skin_dialog.h"

class QAbstractButton;

namespace korvel::ui {

class CResetEqWnd : public SkinDialog {
    Q_OBJECT
  public:
    explicit CResetEqWnd(QWidget* owner);
    // True when the single-output option is selected.
    bool single() const;

  private:
    QAbstractButton* single_ = nullptr;
    QAbstractButton* all_ = nullptr;
};

struct ResetScopeAnswer {
    bool accepted = false;
    bool single = true;  // the selected output only; false: all 16 outputs
};

ResetScopeAnswer AskResetScope(QWidget* owner);

}  // namespace korvel::ui
