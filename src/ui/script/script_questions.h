#pragma once
// The windows that a script answers with its queued answers: the console's message window
// (yes or no) and text window (a text, or yes for the text offered), and Qt's own dialogs that
// the console opens: a file dialog takes a path typed into its file name entry ("answer text
// PATH"; "answer yes" takes the name offered, "answer no" cancels it), a message box (the file
// dialog's question before it replaces a file) takes yes or no.

#include <QString>

class QAbstractButton;
class QDialog;
class QLineEdit;
class QObject;

namespace korvel::ui {

// The window watched is a question (shown: it waits for an answer).
QDialog* AsQuestion(QObject* window);
// What the question shows, for a failure message.
QString QuestionText(QDialog* question);

struct QuestionControls {
    QLineEdit* entry = nullptr;      // where a text answer is typed; none: no text is asked for
    QAbstractButton* yes = nullptr;  // accepts (with the text typed)
    QAbstractButton* no = nullptr;   // declines
};
// The controls of a question (a file dialog's name entry loses its completion pop-up).
QuestionControls ControlsOf(QDialog* question);

}  // namespace korvel::ui
