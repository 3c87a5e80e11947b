#pragma once
// The editing rules' questions and messages, answered by the user through the message window
// (title "idsPrompt"), over the main window.

#include <QPointer>
#include <QWidget>

#include "core/edit/user_questions.h"

namespace korvel::ui {

class WindowQuestions : public UserQuestions {
  public:
    explicit WindowQuestions(QWidget* owner) : owner_(owner) {}

    // The language text of textId with its two "%s" filled by the names (single-byte text).
    bool AskYesNo(std::string_view textId, const std::string& first,
                  const std::string& second) override;
    void Tell(std::string_view textId) override;

    // The text a question shows: the language text of textId with its first two "%s" replaced
    // in order by first and second.
    static QString Fill(std::string_view textId, const std::string& first,
                        const std::string& second);

  private:
    QPointer<QWidget> owner_;
};

}  // namespace korvel::ui
