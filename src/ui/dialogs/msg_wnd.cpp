/*
 * Builds the message window from text ids or plain texts with yes/no buttons; ShowMessage runs it
 * and returns whether it was accepted.
 */
#include "ui/dialogs/msg_wnd.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/text/text_table.h"

namespace korvel::ui {

CMsgWnd::CMsgWnd(const QString& text, const QString& title, QWidget* owner)
    : SkinDialog("MsgWnd", "idsPrompt", QSize(480, 280), owner) {
    // The title goes both to the skin's title label and to the window's own title.
    TextTable::SetTextId(titleLabel(), title);
    TextTable::SetTitleTextId(this, title);
    auto* label = new QLabel(this);
    label->setObjectName("labText");
    label->setProperty("role", "message");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    TextTable::SetTextId(label, text);
    body()->addWidget(label, 1);
    SetQuestion(Question::YesNo);
}

bool ShowMessage(const QString& text, const QString& title, QWidget* owner) {
    CMsgWnd wnd(text, title, owner);
    return wnd.Run();
}

}  // namespace korvel::ui
