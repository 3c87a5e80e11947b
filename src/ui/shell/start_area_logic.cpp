// The start area of the main window: the model picker and the loading page that follows the
// read of a connected processor (fast timer). With a link that tells of its changes the fast
// timer runs only while it has something to follow: a read, a countdown, a page to switch.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "core/model/dsp_params.h"
#include "core/sync/link_state.h"
#include "ui/base/frame_link.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/ab_controller.h"
#include "ui/shell/main_window.h"
#include "ui/shell/model_picker.h"
#include "ui/shell/undo_controller.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// The main page, with the focus in its first entry when it was outside the page: the start
// page's focus went on to the next control in Tab order (the app bar's), and typing starts in
// the page's first entry instead.
void ShowMainPage(QStackedWidget& root, MainClientArea& client) {
    root.setCurrentIndex(1);
    QWidget* focused = QApplication::focusWidget();
    if (root.window()->isVisible() && !(focused && client.isAncestorOf(focused)))
        client.bandTable().bands[0].freq->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void CDuiFrameWnd::EnterModel() {
    int n = 0;
    for (int i = 0; i < kPickerOptionCount && n == 0; ++i) {
        if (optMachine_[i]->isChecked())
            n = i + 1;
    }
    if (n == 0)
        return;
    // The firmware date stays: the last device's, or the start value offering current features.
    ApplyPickerOption(n, p_);
    DefaultRouting(p_, p_.modelIndex);
    ResetGroupBlock(p_);
    // The A/B slots start from the chosen model's settings (the undo history clears itself).
    ab_->ResetForModel();
    RefreshAll();
    ShowMainPage(*tabRoot_, *client_);
    StartStatusPoll();
}

void CDuiFrameWnd::MarkCurrentModel() {
    const int n = PickerOptionForModel(p_);
    if (n == 0)
        return;
    QAbstractButton* o = optMachine_[n - 1];
    const QSignalBlocker block(o);
    o->setChecked(true);
}

void CDuiFrameWnd::ShowStartArea() {
    tabRoot_->setCurrentIndex(0);
    btnStartupClose_->setVisible(true);
    tabStartup_->setCurrentIndex(0);
    MarkCurrentModel();
}

CDuiFrameWnd::StartAreaLook CDuiFrameWnd::LookAtStartArea() const {
    return {.infoReceived = s_.infoReceived,
            .transferKind = s_.transferKind,
            .progress = s_.progress,
            .failureCountdown = s_.failureCountdown,
            .completionBits = s_.completionBits,
            .firmwareAbandoned = s_.firmwareAbandoned,
            .bootLoader = link_.bootLoaderConnected(),
            .readAbandoned = readAbandoned_,
            .lastLoadPhase = lastLoadPhase_,
            .rootPage = tabRoot_->currentIndex(),
            .startupPage = tabStartup_->currentIndex()};
}

void CDuiFrameWnd::OnFastTimer() {
    const StartAreaLook before = LookAtStartArea();
    FollowLinkState();
    if (!linkNotifies_ || !fastTimer_.isActive())
        return;
    const StartAreaLook after = LookAtStartArea();
    // A running countdown and a completion not yet taken are work for the next ticks; any
    // other tick that changed nothing is repeated by the next one until the link says more.
    if (after == before && after.failureCountdown == 0 && after.completionBits <= 2) {
        fastTimer_.stop();
        idleLook_ = after;
    }
}

void CDuiFrameWnd::SetInputResting(bool resting) {
    inputResting_ = resting;
    if (resting && statusTimer_.isActive()) {
        statusTimer_.stop();
        statusPaused_ = true;
    } else if (!resting && statusPaused_) {
        statusPaused_ = false;
        statusTimer_.start();
    }
}

void CDuiFrameWnd::StartStatusPoll() {
    if (inputResting_)
        statusPaused_ = true;
    else
        statusTimer_.start();
}

void CDuiFrameWnd::StopStatusPoll() {
    statusTimer_.stop();
    statusPaused_ = false;
}

void CDuiFrameWnd::WakeFastTimer() {
    if (!idleLook_ || *idleLook_ == LookAtStartArea())
        return;
    idleLook_.reset();
    fastTimer_.start();
}

void CDuiFrameWnd::FollowLinkState() {
    if (!s_.infoReceived || s_.transferKind != kTransferNone || s_.progress != 0)
        readAbandoned_ = false;
    if (tabStartup_->currentIndex() == 0 && !readAbandoned_) {
        bool showLoading = true;
        if (!s_.infoReceived) {
            if (link_.bootLoaderConnected())
                TextTable::SetTextId(labLoadState_, "idsUpdata");
            else
                showLoading = false;
        } else if (tabRoot_->currentIndex() == 1) {
            // A device answered while the user worked offline: it takes over.
            StopStatusPoll();
            tabRoot_->setCurrentIndex(0);
        }
        if (showLoading) {
            btnStartupClose_->setVisible(false);
            tabStartup_->setCurrentIndex(1);
        }
    }
    if (tabStartup_->currentIndex() != 1)
        return;

    if (link_.bootLoaderConnected() || (s_.firmwareAbandoned && !s_.infoReceived)) {
        // A transfer the boot loader abandoned says so (and the console may be closed) until
        // the loader is found again and takes a new image.
        const char* state = s_.firmwareAbandoned ? "idsUpdataAbandoned" : "idsUpdata";
        if (labLoadState_->property("textId").toString() != QLatin1String(state))
            TextTable::SetTextId(labLoadState_, state);
        btnStartupClose_->setVisible(s_.firmwareAbandoned);
        proPro_->setValue(s_.progress);
        return;
    }
    if (s_.transferKind != lastLoadPhase_) {
        lastLoadPhase_ = s_.transferKind;
        // These three phase names are shown as they are in every language.
        switch (s_.transferKind) {
            case kTransferChannel:
                TextTable::SetTextId(labLoadState_, "Sound Channel");
                break;
            case kTransferSystem:
                TextTable::SetTextId(labLoadState_, "Mixer Route");
                break;
            case kTransferGroup:
                TextTable::SetTextId(labLoadState_, "Link Group");
                break;
            default:
                break;
        }
    }
    if (s_.failureCountdown != 0) {
        if (s_.failureCountdown == kFailureCountdownStart)
            TextTable::SetTextId(labLoadState_, "idsLoadFail");
        if (--s_.failureCountdown == 0) {
            readAbandoned_ = true;
            ShowStartArea();
        }
    }
    proPro_->setValue(s_.progress);
    if (s_.completionBits > 2) {
        lastLoadPhase_ = 0;
        s_.transferKind = kTransferNone;
        s_.progress = 0;
        s_.completionBits = 0;
        // A completed read means a connected device: an unplug before the first status tick
        // must still bring back the picker.
        lastConnected_ = true;
        // The settings are the processor's now: the steps before lead nowhere.
        undo_->ClearAfterRead();
        ab_->ResetAfterRead();
        RefreshAll();
        ShowMainPage(*tabRoot_, *client_);
        StartStatusPoll();
    }
}

}  // namespace korvel::ui
