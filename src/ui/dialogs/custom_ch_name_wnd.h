#pragma once
// The channel name window: asks for a new name of one output, starting from its shown name.

#include <QString>

#include "ui/dialogs/skin_dialog.h"

class QLineEdit;

namespace korvel {
struct DspParams;
}

namespace korvel::ui {

class CCustomChNameWnd : public SkinDialog {
    Q_OBJECT
  public:
    // output: 0-based output whose shown name fills the entry.
    CCustomChNameWnd(const DspParams& params, int output, QWidget* owner);
    QString text() const { return text_; }

  protected:
    void OnAccept() override;

  private:
    QLineEdit* entry_ = nullptr;
    QString text_;
};

struct ChannelNameAnswer {
    bool accepted = false;
    QString text;
};

// Opens the window for output (0-based); the caller stores the text as the output's name.
ChannelNameAnswer AskChannelName(QWidget* owner, const DspParams& params, int output);

}  // namespace korvel::ui
