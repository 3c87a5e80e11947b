/*
 * Answers the editing rules through the message window. Fill turns a text id into its translation
 * with up to two names substituted, AskYesNo shows that text and returns the window's answer, and
 * Tell shows a message with the prompt title.
 */
#include "ui/main/window_questions.h"

#include "ui/dialogs/msg_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Uses the view's size rather than a terminator, since a string_view need not be null-terminated.
QString Id(std::string_view textId) {
    return QString::fromLatin1(textId.data(), static_cast<qsizetype>(textId.size()));
}

}  // namespace

QString WindowQuestions::Fill(std::string_view textId, const std::string& first,
                              const std::string& second) {
    QString text = Tr(Id(textId));
    qsizetype from = 0;
    for (const std::string* name : {&first, &second}) {
        // Each search starts after the last inserted name. For "Copy %s to %s?" with first "A",
        // the first %s is found at 5 and the search resumes from 6. Missing placeholders end the
        // loop early.
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        const QString value = QString::fromLatin1(name->c_str());
        text.replace(at, 2, value);
        from = at + value.size();  // a name holding "%s" is not filled again
    }
    return text;
}

bool WindowQuestions::AskYesNo(std::string_view textId, const std::string& first,
                               const std::string& second) {
    return ShowMessage(Fill(textId, first, second), Id(kTextPrompt), owner_);
}

void WindowQuestions::Tell(std::string_view textId) {
    ShowMessage(Id(textId), Id(kTextPrompt), owner_);
}

}  // namespace korvel::ui
