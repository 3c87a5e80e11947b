// The answer to a file dialog: the path typed into its file name entry and confirmed with
// Enter, or no (Escape), as a user would.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include "ui/script/script_controls.h"
#include "ui/script/script_input.h"
#include "ui/script/script_runner.h"

namespace korvel::ui {

void ScriptRunner::AnswerFileDialog(QFileDialog* dialog, const QueuedAnswer& answer) {
    ScriptLine line;
    line.number = answer.line;
    line.verb = "answer";
    QPointer<QFileDialog> guard(dialog);
    if (answer.answer == ScriptAnswer::No) {
        input::Key(dialog->windowHandle(), Qt::Key_Escape);
        return;
    }
    if (answer.answer != ScriptAnswer::File) {
        Fail(line, "a window asking yes or no, or for a text", "a file dialog");
        return;
    }
    auto* entry = dialog->findChild<QLineEdit*>("fileNameEdit");
    QString why;
    if (!entry || !ReachPoint(entry, entry->rect().center(), &why)) {
        Fail(line, "the file dialog's name entry reachable", entry ? why : "no entry");
        return;
    }
    input::Click(entry, entry->rect().center());
    if (!guard)
        return;
    // The path as the script's folder sees it, whatever folder the dialog shows.
    input::ReplaceText(dialog->windowHandle(), QFileInfo(answer.text).absoluteFilePath());
    // The entry's completion list may have opened over the dialog: it goes first.
    if (QWidget* popup = QApplication::activePopupWidget())
        input::Key(popup->windowHandle(), Qt::Key_Escape);
    if (guard)
        input::Key(dialog->windowHandle(), Qt::Key_Return);
}

}  // namespace korvel::ui
