#pragma once
// The editing rules' questions answered by the message window: every yes/no question and
// refusal of the main page is shown with ShowMessage under the title "idsPrompt".

#include <QPointer>
#include <QWidget>

#include "core/edit/user_questions.h"

namespace korvel::ui {

class MessageQuestions : public UserQuestions {
  public:
    // anchor: any widget of the window the message belongs to (it is centred on that window).
    explicit MessageQuestions(QWidget* anchor) : anchor_(anchor) {}

    bool AskYesNo(std::string_view textId, const std::string& first,
                  const std::string& second) override;
    void Tell(std::string_view textId) override;

  private:
    QWidget* owner() const;

    QPointer<QWidget> anchor_;
};

// The language text of textId with its first two "%s" replaced, in order, by first and second.
// The names are inserted literally: a '%' in a name is never read as a placeholder.
QString FillNames(const QString& text, const QString& first, const QString& second);

}  // namespace korvel::ui
