/*
 * Runs the preset manager dialog. It builds the pages, wires the buttons by name, fills the slot
 * lists from the model, and polls for the processor's answers on a timer. Buttons move between the
 * pages of tabFile. Actions that need the processor send packets through link_, and their outcomes
 * come back as LinkState flags (deleteDone, saveDone) and transfer polls, which OnTimer handles.
 * Results are left in flags that OpenPresetManager reads after exec returns.
 */
#include "ui/presets/file_wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

#include "core/model/dsp_params.h"
#include "core/model/name_code_page.h"
#include "core/preset/device_file.h"
#include "core/preset/preset_slots.h"
#include "core/protocol/commands.h"
#include "core/sync/link_state.h"
#include "ui/base/frame_link.h"
#include "ui/base/secondary_window_owner.h"
#include "ui/dialogs/dialog_keys.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {
constexpr int kFileWindowWidth = 600;
constexpr int kHeight = 320;
// Presses inside this many pixels from the top drag the window. It matches the title strip height
// used when the pages are built.
constexpr int kDragHeight = 32;
// The delete and whole-device rows are shown only when p_.firmwareDate is strictly greater than
// this value.
constexpr int kFirmwareWithoutDeviceFiles = 190910;  // this date and older: no delete, no files
}  // namespace

// The order matters. The pages must exist before focus, the connections and the filling can find
// their controls, and clock_ is running before the first tick polls the transfer.
CFileWnd::CFileWnd(DspParams& params, LinkState& state, FrameLink& link, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), p_(params), s_(state), link_(link) {
    setObjectName("FileWnd");
    setProperty("role", "skindialog");
    setModal(true);
    setFixedSize(kFileWindowWidth, kHeight);
    TextTable::SetTitleTextId(this, "idsFileManage");
    BuildPages();
    FocusFirstControl(this, {closebtn_});  // not on the button that closes the window
    ConnectControls();
    FillFromModel();
    // clock_ supplies the elapsed milliseconds the transfer uses for its starts and polls.
    clock_.start();
    timer_.setInterval(kFileWndTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CFileWnd::OnTimer);
    timer_.start();
}

CFileWnd::~CFileWnd() {
    // A transfer never outlives its window: nothing more is sent or written.
    transfer_.Cancel(s_);
}

// Centres on the owner's top-level frame, or on the primary screen when there is no owner. exec
// blocks until accept or reject.
void CFileWnd::Run() {
    if (QWidget* owner = parentWidget())
        move(owner->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    exec();
}

// The combo index is the slot itself: 0 is the default entry and 1 to 6 are the numbered slots.
int CFileWnd::slotToLoad() const {
    return comImportDsp_->currentIndex();
}

void CFileWnd::FillFromModel() {
    // Pending whole-device paths of an earlier window are forgotten.
    transfer_.Cancel(s_);
    // Rows are shown only for firmware newer than kFirmwareWithoutDeviceFiles.
    const bool fileRows = p_.firmwareDate > kFirmwareWithoutDeviceFiles;
    for (QWidget* row : optionalRows_)
        row->setVisible(fileRows);
    // A presetIndex outside the slot range falls back to slot 0, so both combos start on a valid
    // entry.
    const int slot = p_.presetIndex < kPresetCount ? p_.presetIndex : 0;
    comImportDsp_->setCurrentIndex(slot);
    comSaveDsp_->setCurrentIndex(slot);
    // The names are filled here directly, because setting the index a combo already has emits no
    // currentIndexChanged.
    ShowSlotName(slot, false);
    ShowSlotName(slot, true);
    // The bar's maximum is the firmware's whole-device block total, and ShowProgress clamps to it.
    proPro_->setRange(0, DeviceBlockTotal(p_.firmwareDate));
    ShowPage(kPageRoot, "idsFileManage");
}

// Negative or too-large slots are ignored; a combo reports -1 when it has no current item. Names
// are decoded byte for byte as Latin-1.
void CFileWnd::ShowSlotName(int slot, bool intoEntry) {
    if (slot < 0 || slot >= kPresetCount)
        return;
    const QString name = QString::fromLatin1(NameText(p_.presetNames[slot]).c_str());
    if (intoEntry)
        edtNameStr_->setText(name);
    else
        labNameStr_->setText(name);
}

// The title and the page change together, so the strip always names the current step.
void CFileWnd::ShowPage(int page, const char* titleId) {
    TextTable::SetTextId(labTitle_, titleId);
    tabFile_->setCurrentIndex(page);
}

// Buttons are found among the dialog's children by object name. The assert catches a name here
// that BuildPages never created.
void CFileWnd::ConnectControls() {
    auto on = [this](const char* name, auto&& action) {
        auto* b = findChild<QAbstractButton*>(name);
        Q_ASSERT(b);
        connect(b, &QAbstractButton::clicked, this, action);
    };
    // Both buttons close with no result flag set, so the opener does nothing.
    on("closebtn", [this] { reject(); });
    on("btnOkSaveDspPro", [this] { reject(); });
    on("btnImportDsp", [this] { ShowPage(kPageImportDsp, "idsLoadFileFromDsp"); });
    on("btnSaveDsp", [this] { ShowPage(kPageSaveDsp, "idsSaveFileToDsp"); });
    on("btnDelectDsp", [this] { ShowPage(kPageDeleteDsp, "idsDelectDspFile"); });
    // Going back from the delete confirmation returns to the slot choice, not to the root page.
    on("btnBackDeletDspPro", [this] { ShowPage(kPageDeleteDsp, "idsDelectDspFile"); });
    // Every one of these back buttons returns to the root page.
    for (const char* back : {"btnBackImportDsp", "btnBackSaveDsp", "btnBackDeletDsp",
                             "btnBackSavePc", "btnBackImportPc", "btnBackSaveDspPro"}) {
        on(back, [this] { ShowPage(kPageRoot, "idsFileManage"); });
    }
    // The slot is not loaded here. The flag and accept let OpenPresetManager request the load once
    // the dialog has closed.
    on("btnOkImportDsp", [this] {
        loadFromDevice_ = true;
        accept();
    });
    on("btnOkSaveDsp", [this] { OnStoreIntoSlot(); });
    on("btnOkDeletDsp", [this] { OnDeleteAsked(); });
    on("btnOkDeletDspPro", [this] { OnDeleteSlots(); });
    on("btnDelAll", [this] { OnDeleteAll(); });
    on("btnSavePc", [this] { OnSavePc(); });
    on("btnImportPc", [this] { OnImportPc(); });
    // These two acknowledgements only record the press and close the dialog.
    on("btnOkSavePc", [this] {
        ackSavePc_ = true;
        accept();
    });
    on("btnOkImportPc", [this] {
        ackPcError_ = true;
        accept();
    });
    on("btnSaveModeAll", [this] { OnSaveModeAll(); });
    on("btnLoadModeAll", [this] { OnLoadModeAll(); });
    // The kind is read before OnTransferStopped cancels, so the message can still say whether a
    // save or a load was left incomplete.
    on("btnCancelPro", [this] { OnTransferStopped("idsTransferCancelled", transfer_.kind()); });
    // The shown name follows the combo: a read-only label on the import page, an editable entry on
    // the store page.
    connect(comImportDsp_, &QComboBox::currentIndexChanged, this,
            [this](int slot) { ShowSlotName(slot, false); });
    connect(comSaveDsp_, &QComboBox::currentIndexChanged, this,
            [this](int slot) { ShowSlotName(slot, true); });
}

void CFileWnd::OnStoreIntoSlot() {
    const int slot = comSaveDsp_->currentIndex();
    // The entry's UTF-8 text is converted to the name code page. The result is empty when any
    // character cannot be encoded.
    const auto name = NameBytesFromUtf8(edtNameStr_->text().toStdString());
    if (!name) {
        // A name the code page cannot hold is not stored garbled.
        ShowError(Tr("idsNameNotEncodable"));
        return;
    }
    // StoreIntoSlot builds the name command for the slot from the model and the link state. It can
    // leave s_.storePresetPending set for the processor's reply.
    const Payload nameCommand = StoreIntoSlot(p_, s_, slot, *name);
    link_.SendPacket(nameCommand);
    // Without a processor nothing was sent: no store may wait for the next one.
    if (!link_.connected())
        s_.storePresetPending = false;
    // The entry is reloaded from p_.presetNames, so it shows the name the model now holds for that
    // slot.
    edtNameStr_->setText(QString::fromLatin1(NameText(p_.presetNames[slot]).c_str()));
    // The step page keeps the wait text until OnTimer sees saveDone.
    TextTable::SetTextId(labSaveDspPro_, "idsUpdateLoad");
    ShowPage(kPageStoreDsp, "idsSaveFileToDsp");
}

// The confirmation page opens only when at least one slot box is ticked; otherwise the user is
// prompted.
void CFileWnd::OnDeleteAsked() {
    for (QAbstractButton* o : optDel_) {
        if (o->isChecked()) {
            TextTable::SetTextId(labDeletDspPro_, "idsIsDelDsp");
            ShowPage(kPageDeleteDspPro, "idsDelectDspFile");
            return;
        }
    }
    ShowMessage("idsPleaseCheck", "idsPrompt", this);
}

void CFileWnd::OnDeleteSlots() {
    // optDel_[i] is slot i+1, and it is read by index, so kNumberedSlots cannot exceed the six
    // boxes.
    std::array<bool, kNumberedSlots> selected{};
    for (int i = 0; i < kNumberedSlots; ++i)
        selected[i] = optDel_[i]->isChecked();
    TextTable::SetTextId(labDeletDspPro_, "idsUpdateLoad");
    // All ticked slots go out as one mask in one packet. Success is shown when OnTimer sees
    // deleteDone.
    link_.SendPacket(DeleteSlots(s_, DeleteMask(selected)));
}

// All toggles the boxes: when every box is ticked they are all cleared, otherwise they are all
// ticked. For example, 2 of 6 ticked becomes all 6; pressing again clears all 6.
void CFileWnd::OnDeleteAll() {
    bool all = true;
    for (QAbstractButton* o : optDel_)
        all = all && o->isChecked();
    for (QAbstractButton* o : optDel_)
        o->setChecked(!all);
}

// Each tick clears a flag before acting on it, so each answer from the processor is handled once.
void CFileWnd::OnTimer() {
    if (s_.deleteDone) {
        s_.deleteDone = false;
        TextTable::SetTextId(labDeletDspPro_, "idsSuccess");
        // The deleted slots went back to their factory names on the processor: its names are
        // asked for again, so that the app bar and the slot lists show what it holds.
        link_.SendPacket(cmd::NamesRequest());
    }
    // The kind is taken before Poll, which may end the transfer, so a stall still reports whether
    // it was a save or a load.
    const DeviceTransferKind kind = transfer_.kind();
    const TransferUpdate u = transfer_.Poll(s_, p_.firmwareDate, clock_.elapsed());
    switch (u.event) {
        case TransferUpdate::Event::Progress:
            ShowProgress(u.blocks);
            break;
        // Completed sets the bar to the final count first, then restores the root page and writes
        // any saved file.
        case TransferUpdate::Event::Completed:
            ShowProgress(u.blocks);
            OnTransferCompleted();
            break;
        case TransferUpdate::Event::Stalled:
            OnTransferStopped("idsTransferStalled", kind);
            break;
        case TransferUpdate::Event::None:
            break;
    }
    if (s_.saveDone) {
        s_.saveDone = false;
        TextTable::SetTextId(labSaveDspPro_, "idsSuccess");
    }
}

void CFileWnd::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button and closes nothing by itself; Escape closes only what
    // closebtn could close (not a transfer, which is left with btnCancelPro).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The focused button is pressed here and the event is not passed on, so QDialog's own Enter
    // handling cannot close the dialog.
    if (enter)
        PressFocusedButton(this);
    if (enter || (event->key() == Qt::Key_Escape && transfer_.running()))
        return;
    QDialog::keyPressEvent(event);
}

void CFileWnd::mousePressEvent(QMouseEvent* event) {
    // The window system is asked to move the window first. Without a window handle, or when it
    // refuses, the drag is done by hand in mouseMoveEvent.
    if (event->button() == Qt::LeftButton && event->position().y() < kDragHeight) {
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        // The offset keeps the grab point under the cursor: a press 40 px right of the frame's
        // left edge keeps the window 40 px left of the cursor.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CFileWnd::mouseMoveEvent(QMouseEvent* event) {
    // The event still reaches the base class after the move.
    if (dragging_)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

void CFileWnd::mouseReleaseEvent(QMouseEvent* event) {
    // Any button release ends a manual drag.
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void OpenPresetManager(SecondaryWindowOwner& frame, DspParams& params, LinkState& state,
                       FrameLink& link) {
    // The dialog lives on the stack, so it and any transfer it started (its destructor cancels)
    // are gone before the results are acted on.
    CFileWnd wnd(params, state, link, &frame.ownerWidget());
    wnd.Run();
    // A device load is checked first. The preset index is set before the load is requested, then
    // the start area is shown.
    if (wnd.loadFromDeviceConfirmed()) {
        // The cast cannot lose data, since the combo holds seven entries.
        params.presetIndex = static_cast<uint8_t>(wnd.slotToLoad());
        link.RequestPresetLoad(params.presetIndex);
        frame.ShowStartArea();
    } else if (wnd.loadedFromPc()) {
        frame.MarkCurrentModel();
        frame.RefreshAll();
    }
}

// Without the button nothing is connected. The lambda captures by reference, so frame, params,
// state and link must outlive the button.
void ConnectPresetManager(SecondaryWindowOwner& frame, DspParams& params, LinkState& state,
                          FrameLink& link) {
    auto* button = frame.ownerWidget().findChild<QAbstractButton*>("btnFileSet");
    if (!button)
        return;
    QObject::connect(
        button, &QAbstractButton::clicked, &frame.ownerWidget(),
        [&frame, &params, &state, &link] { OpenPresetManager(frame, params, state, link); });
}

}  // namespace korvel::ui
