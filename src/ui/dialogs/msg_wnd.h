#pragma once
// The message window: every error and yes/no question of the console. Enter accepts.

#include <QString>

#include "ui/dialogs/skin_dialog.h"

namespace korvel::ui {

class CMsgWnd : public SkinDialog {
    Q_OBJECT
  public:
    // text and title: text ids or ready-made texts.
    CMsgWnd(const QString& text, const QString& title, QWidget* owner);
};

// Shows text with title (both resolved when they are text ids); true when accepted.
bool ShowMessage(const QString& text, const QString& title = "idsPrompt", QWidget* owner = nullptr);

}  // namespace korvel::ui
