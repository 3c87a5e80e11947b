/*
 * Finds the windows a script may answer and the controls used to answer them. AsQuestion picks out
 * a SkinDialog with a question set, a non-native QFileDialog, or any QMessageBox, and returns null
 * for every other window. ControlsOf finds each kind's text entry and yes and no buttons, mostly
 * by object name. QuestionText describes the window for failure messages.
 */
#include "ui/script/script_questions.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "ui/dialogs/skin_dialog.h"

namespace korvel::ui {

namespace {

// The first button of a box in one of the roles given.
template <typename Box>
QAbstractButton* ButtonInRole(Box* box, std::initializer_list<QDialogButtonBox::ButtonRole> roles) {
    // The order of the box's buttons decides which button is returned: the first button whose role
    // is any of roles, whatever order roles lists them in.
    for (QAbstractButton* b : box->buttons()) {
        for (auto role : roles) {
            // Compared as ints so one template serves both QMessageBox and QDialogButtonBox, whose
            // role enums are different types with matching values.
            if (static_cast<int>(box->buttonRole(b)) == static_cast<int>(role))
                return b;
        }
    }
    return nullptr;
}

}  // namespace

QDialog* AsQuestion(QObject* window) {
    if (auto* skin = qobject_cast<SkinDialog*>(window))
        return skin->question() != SkinDialog::Question::None ? skin : nullptr;
    if (auto* files = qobject_cast<QFileDialog*>(window))
        return files->testOption(QFileDialog::DontUseNativeDialog) ? files : nullptr;
    return qobject_cast<QMessageBox*>(window);
}

QString QuestionText(QDialog* question) {
    if (auto* box = qobject_cast<QMessageBox*>(question))
        return "a message box saying: " + box->text();
    if (auto* files = qobject_cast<QFileDialog*>(question)) {
        // Calling ControlsOf here also removes the entry's completer. With no entry found, the
        // name offered is empty.
        const QString name = ControlsOf(question).entry ? ControlsOf(question).entry->text() : "";
        return QString("a file dialog to %1, offering: %2")
            .arg(files->acceptMode() == QFileDialog::AcceptSave ? "save" : "open", name);
    }
    // A labText label is checked before the SkinDialog entry, so a dialog that has both is
    // described by its label.
    if (auto* label = question->findChild<QLabel*>("labText"))
        return question->objectName() + " saying: " + label->text();
    if (auto* skin = qobject_cast<SkinDialog*>(question); skin && skin->answerEntry())
        return question->objectName() +
               " asking for a text, offering: " + skin->answerEntry()->text();
    return question->objectName();
}

QuestionControls ControlsOf(QDialog* question) {
    QuestionControls c;
    if (auto* box = qobject_cast<QMessageBox*>(question)) {
        // Falls back to AcceptRole and RejectRole, so an Ok/Cancel box answers yes and no too.
        c.yes = ButtonInRole(box, {QDialogButtonBox::YesRole, QDialogButtonBox::AcceptRole});
        c.no = ButtonInRole(box, {QDialogButtonBox::NoRole, QDialogButtonBox::RejectRole});
    } else if (qobject_cast<QFileDialog*>(question)) {
        c.entry = question->findChild<QLineEdit*>("fileNameEdit");
        // Typed as an answer, a path needs no completion (whose pop-up would take the click
        // meant for the dialog's button).
        if (c.entry)
            c.entry->setCompleter(nullptr);
        if (auto* box = question->findChild<QDialogButtonBox*>("buttonBox")) {
            c.yes = ButtonInRole(box, {QDialogButtonBox::AcceptRole});
            c.no = ButtonInRole(box, {QDialogButtonBox::RejectRole});
        }
    } else if (auto* skin = qobject_cast<SkinDialog*>(question)) {
        c.entry = skin->answerEntry();
        c.yes = skin->findChild<QAbstractButton*>("btnOk");
        c.no = skin->findChild<QAbstractButton*>("btnCancel");
    }
    return c;
}

}  // namespace korvel::ui
