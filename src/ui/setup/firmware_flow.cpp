/*
 * Runs the console's firmware update dialogs over a FirmwareSession. ChooseFirmwareImage asks for
 * an image, has the session check it, offers a presets backup and only then starts the session.
 * OnBootLoaderFound answers the host's bootLoaderFound signal: it tells the user, then asks for an
 * image until one is accepted, refused by name, or the dialog is cancelled. Both paths share
 * AskImagePath and the session, and prompting_ keeps the boot loader prompt from running twice at
 * once.
 */
#include "ui/setup/firmware_flow.h"

#include <QDir>
#include <QFileDialog>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

#include "host/console_host.h"
#include "host/firmware_backup.h"
#include "ui/base/window_title.h"
#include "ui/dialogs/file_dialog_look.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

FirmwareFlow::FirmwareFlow(ConsoleHost& host, QWidget* window)
    : host_(host), window_(window), session_(host) {
    connect(&host_, &ConsoleHost::bootLoaderFound, this, &FirmwareFlow::OnBootLoaderFound);
}

// Returns the chosen existing file, or an empty string when the dialog is cancelled or nothing is
// selected; callers treat empty as cancel.
QString FirmwareFlow::AskImagePath(QWidget* owner) const {
    QFileDialog dialog(owner);
    dialog.setObjectName("dlgFirmwareImage");
    UseConsoleFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"(*.img)", "(*.*)"});
    dialog.setDefaultSuffix("img");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool FirmwareFlow::ChooseFirmwareImage(QWidget* owner) {
    const QString path = AskImagePath(owner);
    if (path.isEmpty())
        return false;
    // Check only judges the image; any verdict outside the three cases falls through to false.
    switch (session_.Check(path, UpdateEntry::RunningProcessor)) {
        case ImageVerdict::Accepted:
            return BackUpFirst(owner) && session_.Start();
        case ImageVerdict::WrongName:
            ShowMessage("idsUpdataFileErr", "idsPrompt", owner);
            return false;
        case ImageVerdict::BadChecksum:
            ShowMessage("idsUpdataCheckErr", "idsPrompt", owner);
            return false;
    }
    return false;
}

bool FirmwareFlow::BackUpFirst(QWidget* owner) {
    if (!ShowMessage("idsBackupAsk", "idsPrompt", owner))
        return true;  // no backup wanted
    // Progress of the dump is forwarded as backupProgress, which the setup window shows on its
    // update page.
    const FirmwareBackup backup =
        BackUpPresets(host_, [this](int blocks, int total) { emit backupProgress(blocks, total); });
    if (!backup.ok) {
        ShowMessage("idsBackupFailed", "idsPrompt", owner);
        return false;
    }
    ShowMessage(Tr("idsBackupSaved").replace("%s", QDir::toNativeSeparators(backup.path)),
                "idsPrompt", owner);
    return true;
}

void FirmwareFlow::OnBootLoaderFound() {
    if (prompting_)
        return;  // the prompt already runs (the loader was plugged in again meanwhile)
    // Set before the modal prompt and dialogs, whose event loops can deliver bootLoaderFound
    // again; it is cleared on every way out of the loop below.
    prompting_ = true;
    {
        // A message box with the program's caption and a single OK button.
        CMsgWnd prompt("idsImportUpgrade", kHostTitle, window_);
        if (auto* cancel = prompt.findChild<QPushButton*>("btnCancel"))
            cancel->hide();
        prompt.Run();
    }
    for (;;) {
        const QString path = AskImagePath(window_);
        if (path.isEmpty()) {
            CloseConsole();  // the processor stays in its boot loader
            break;
        }
        const ImageVerdict verdict = session_.Offer(path, UpdateEntry::BootLoaderPrompt);
        if (verdict == ImageVerdict::Accepted)
            break;
        if (verdict == ImageVerdict::WrongName) {
            ShowMessage("idsUpdataFileErr", "idsPrompt", window_);
            CloseConsole();
            break;
        }
        // A bad sum is told too, and the user chooses again (or cancels, which ends the console).
        ShowMessage("idsUpdataCheckErr", "idsPrompt", window_);
    }
    prompting_ = false;
}

void FirmwareFlow::CloseConsole() {
    // Queued, so the window closes after this slot has returned from its dialogs; without a window
    // nothing happens.
    if (window_)
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace korvel::ui
