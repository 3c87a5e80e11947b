// The preset manager's files: the single-preset file saved and loaded here, and the whole-device
// transfers with their progress page.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

#include "core/model/dsp_params.h"
#include "core/preset/device_file.h"
#include "core/preset/single_preset_file.h"
#include "core/sync/link_state.h"
#include "host/presets/preset_file_io.h"
#include "ui/base/frame_link.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/presets/file_wnd.h"
#include "ui/presets/preset_file_dialogs.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

void CFileWnd::ShowError(const QString& text) {
    // The timer waits while the message is up: it must not act twice on one event.
    timer_.stop();
    ShowMessage(text, "idsPrompt", this);
    timer_.start();
}

// An empty path means the dialog was cancelled: false with no message. A write failure shows the
// reason and also returns false.
bool CFileWnd::SaveSinglePresetFile() {
    const QString path = AskPresetFileToSave(this, PresetFileKind::SinglePreset);
    if (path.isEmpty())
        return false;
    QString error;
    // The bytes are built from the current model.
    if (!WritePresetFile(path, SinglePresetFileBytes(p_), &error)) {
        ShowError(Tr("idsFileWriteError") + "\n" + error);
        return false;
    }
    return true;
}

void CFileWnd::OnSavePc() {
    // The saved page appears only after a successful write; a cancel stays on the root page.
    if (SaveSinglePresetFile())
        ShowPage(kPageSavedPc, "idsSaveFileToPc");
}

void CFileWnd::OnImportPc() {
    const QString path = AskPresetFileToOpen(this, PresetFileKind::SinglePreset);
    if (path.isEmpty())
        return;
    std::vector<uint8_t> bytes;
    QString error;
    // Reading and loading must both succeed; then loadedFromPc_ tells the opener to refresh every
    // control.
    if (ReadSinglePresetFile(path, &bytes, &error) &&
        LoadSinglePresetFile(path.toStdString(), bytes, p_).ok()) {
        loadedFromPc_ = true;
        accept();
        return;
    }
    // The model is as it was: a file that fails loads nothing.
    ShowPage(kPagePcError, "idsLoadFileFromPc");
}

QString CFileWnd::ChooseDeviceFileToSave() {
    return AskPresetFileToSave(this, PresetFileKind::WholeDevice);
}

void CFileWnd::OnSaveModeAll() {
    const QString path = ChooseDeviceFileToSave();
    if (path.isEmpty())
        return;
    // StartSave keeps the path for when the transfer completes and returns the first request.
    const Payload dump = transfer_.StartSave(s_, path.toStdString(), clock_.elapsed());
    // The progress page is shown before the packet goes out, so the first poll finds it ready.
    StartProgress("idsSaveModeAll");
    link_.SendPacket(dump);
}

void CFileWnd::OnLoadModeAll() {
    const QString path = AskPresetFileToOpen(this, PresetFileKind::WholeDevice);
    if (path.isEmpty())
        return;
    std::vector<uint8_t> bytes;
    QString error;
    if (!ReadDeviceFile(path, &bytes, &error)) {
        ShowError("idsPcFileError");
        return;
    }
    // The whole file is checked before anything is sent.
    const DeviceFileCheck file = CheckDeviceFileToLoad(path.toStdString(), bytes, p_.firmwareDate);
    if (!file.ok()) {
        ShowError("idsPcFileError");
        return;
    }
    // StartLoad takes the checked file and returns the first packet. Later steps are driven by
    // Poll in OnTimer.
    const Payload first = transfer_.StartLoad(s_, file, path.toStdString(), clock_.elapsed());
    StartProgress("idsLoadModeAll");
    link_.SendPacket(first);
}

void CFileWnd::StartProgress(const char* titleId) {
    ShowProgress(0);
    ShowPage(kPageProgress, titleId);
    // With closebtn hidden, and Escape ignored while a transfer runs, only btnCancelPro can leave
    // the page.
    closebtn_->hide();
}

void CFileWnd::ShowProgress(int blocks) {
    // The count is clamped to the bar's maximum, so an overshoot shows a full bar.
    proPro_->setValue(std::min(blocks, proPro_->maximum()));
}

void CFileWnd::OnTransferCompleted() {
    tabFile_->setCurrentIndex(kPageRoot);  // the title stays
    closebtn_->show();
    // An empty path means there is nothing to write, as after a load. A save hands over the
    // collected bytes for its chosen path.
    const DeviceTransfer::SavedFile file = transfer_.TakeSavedFile();
    if (file.path.empty())
        return;
    QString error;
    if (!WritePresetFile(QString::fromStdString(file.path), file.bytes, &error))
        ShowError(Tr("idsFileWriteError") + "\n" + error);
}

void CFileWnd::OnTransferStopped(const char* causeId, DeviceTransferKind kind) {
    const bool save = kind == DeviceTransferKind::Save;
    // Cancelling first means the next poll reports nothing more for the stopped transfer.
    transfer_.Cancel(s_);
    ShowProgress(0);
    ShowPage(kPageRoot, "idsFileManage");
    closebtn_->show();
    // The message gives the cause, then which kind of transfer was left incomplete.
    ShowError(Tr(causeId) + "\n" + Tr(save ? "idsSaveAllIncomplete" : "idsLoadAllIncomplete"));
}

}  // namespace korvel::ui
