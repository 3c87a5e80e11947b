/*
 * Builds the filter file button and its three-item menu, and runs import and export through a file
 * dialog. An import checks the size, reads the file, parses it, and only on success applies the
 * bands to the selected output, hands them to the page and lists the notes. An export formats the
 * selected output in one of two text formats and writes it with QSaveFile.
 */
#include "ui/main/eq_file_button.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QToolButton>

#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "host/link_advice.h"
#include "host/regular_file.h"
#include "ui/dialogs/file_dialog_look.h"
#include "ui/graph/spectrum.h"
#include "ui/main/control_factory.h"
#include "ui/main/dots_button.h"
#include "ui/main/main_client_area.h"
#include "ui/main/stored_bands.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Returns an empty string when the dialog is cancelled or yields no file; both callers stop on
// empty.
QString AskPath(QWidget* owner, bool save, const QString& title) {
    QFileDialog dialog(owner, title);
    dialog.setObjectName("dlgEqFilterFile");
    UseConsoleFileDialog(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The second filter lets any file be chosen.
    dialog.setNameFilters({Tr("idsEqFileFilter"), "(*.*)"});
    if (save)
        dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString Lines(const std::vector<std::string>& notes) {
    QStringList lines;
    for (const std::string& n : notes)
        lines << QString::fromStdString(n);
    return lines.join('\n');
}

}  // namespace

EqFileButton::EqFileButton(MainClientArea& area, DspParams& params) : area_(area), p_(params) {
    QWidget* corner = area_.bandTable().rowCaptions[0];
    // The button is a child of the first row caption and sits at its top-left corner.
    auto* button = new DotsButton(corner);
    button->setObjectName("btnEqFile");
    TextTable::SetToolTipTextId(button, "idsEqFileTip");
    button->setFocusPolicy(kKeyboardFocus);

    button->move(0, 0);
    // The menu is a child of the button, so it is destroyed with it.
    auto* menu = new QMenu(button);
    QAction* import = menu->addAction(QString());
    import->setObjectName("actEqImport");
    QAction* apo = menu->addAction(QString());
    apo->setObjectName("actEqExportApo");
    QAction* rew = menu->addAction(QString());
    rew->setObjectName("actEqExportRew");
    // The items are named in the current language each time the menu opens.
    const auto name = [import, apo, rew] {
        import->setText(Tr("idsEqImport") + "...");
        apo->setText(Tr("idsEqExportApo") + "...");
        rew->setText(Tr("idsEqExportRew") + "...");
    };
    name();
    connect(menu, &QMenu::aboutToShow, menu, name);
    connect(import, &QAction::triggered, this, &EqFileButton::ImportEqFile);
    connect(apo, &QAction::triggered, this, [this] { ExportEqFile(false); });
    connect(rew, &QAction::triggered, this, [this] { ExportEqFile(true); });
    // The menu opens without a nested event loop (a scenario script goes on with its keys).
    connect(button, &QToolButton::clicked, menu,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

void EqFileButton::ImportEqFile() {
    QWidget* owner = area_.window();
    const QString path = AskPath(owner, false, Tr("idsEqImport"));
    if (path.isEmpty())
        return;
    EqImport import;
    QByteArray bytes;
    QString readError;
    const QFileInfo info(path);
    // An existing file over the limit is refused by its size before any read, with its own
    // message.
    if (info.isFile() && info.size() > kMaxFilterFileBytes) {
        import.error = Tr("idsEqFileTooLong").toStdString();
    } else if (!ReadRegularFile(path, kMaxFilterFileBytes, "a filter file", &bytes, &readError)) {
        import.error = FillIn(Tr("idsEqFileUnreadable"), {readError}).toStdString();
    } else {
        import = ParseEqText(std::string_view(bytes.constData(), bytes.size()));
    }
    // Any refusal, whether from size, reading or parsing, returns here before ApplyEqImport, so
    // the model is untouched.
    if (!import.ok()) {
        QMessageBox::warning(
            owner, Tr("idsEqImport"),
            FillIn(Tr("idsEqImportRefused"),
                   {QFileInfo(path).fileName(), QString::fromStdString(import.error)}) +
                "\n" + Tr("idsNothingImported"));
        return;
    }
    // The model is changed first; TakeStoredBands then runs on the changed model.
    ApplyEqImport(p_, p_.selectedOutput, import);
    TakeStoredBands(area_, p_);
    // The notes box counts the imported bands and lists one note per line.
    if (!import.notes.empty()) {
        QMessageBox::information(
            owner, Tr("idsEqImport"),
            FillIn(Tr("idsEqImportNotes"), {QString::number(import.bands.size())}) + "\n" +
                Lines(import.notes));
    }
}

void EqFileButton::ExportEqFile(bool rew) {
    QWidget* owner = area_.window();
    const QString path = AskPath(owner, true, Tr(rew ? "idsEqExportRew" : "idsEqExportApo"));
    if (path.isEmpty())
        return;
    const int s = p_.selectedOutput;
    const std::string text = rew ? ExportRewText(p_, s) : ExportApoText(p_, s);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    // A short write counts as a failure just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        QMessageBox::warning(owner, Tr("idsEqExportTitle"),
                             FillIn(Tr("idsEqFileNotWritten"), {path, file.errorString()}));
    }
}

}  // namespace korvel::ui
