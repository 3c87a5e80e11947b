/*
 * Implements the editing rules' questions on top of the message window. AskYesNo looks the text id
 * up through Tr, fills its first two "%s" with the names and returns the answer of ShowMessage.
 * Tell passes the text id itself to ShowMessage. Both use the prompt title and the anchor's window
 * as owner.
 */
#include "ui/main/message_questions.h"

#include "ui/dialogs/msg_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

const QString kPlaceholder = QStringLiteral("%s");

QString Id(std::string_view textId) {
    return QString::fromLatin1(textId.data(), static_cast<qsizetype>(textId.size()));
}

}  // namespace

QString FillNames(const QString& text, const QString& first, const QString& second) {
    QString out = text;
    qsizetype from = 0;
    for (const QString& name : {first, second}) {
        const qsizetype at = out.indexOf(kPlaceholder, from);
        // With fewer than two placeholders, the remaining names are dropped and the rest of the
        // text stays as it is.
        if (at < 0)
            break;
        out.replace(at, kPlaceholder.size(), name);
        // The search resumes after the inserted name, so a "%s" inside first is never taken for
        // the second slot. For example, "%s-%s" with first "a%s" becomes "a%s-%s", from is 3, and
        // second replaces the "%s" at 4.
        from = at + name.size();
    }
    return out;
}

QWidget* MessageQuestions::owner() const {
    // QPointer clears itself when the anchor is destroyed, so a dead anchor gives no owner instead
    // of a dangling window.
    return anchor_ ? anchor_->window() : nullptr;
}

bool MessageQuestions::AskYesNo(std::string_view textId, const std::string& first,
                                const std::string& second) {
    // Output names are single-byte text.
    const QString text = FillNames(Tr(Id(textId)), QString::fromLatin1(first.c_str()),
                                   QString::fromLatin1(second.c_str()));
    return ShowMessage(text, QString::fromLatin1(kTextPrompt.data(), kTextPrompt.size()), owner());
}

void MessageQuestions::Tell(std::string_view textId) {
    ShowMessage(Id(textId), QString::fromLatin1(kTextPrompt.data(), kTextPrompt.size()), owner());
}

}  // namespace korvel::ui
