/*
 * Drives page 0 of tabRoot from the shared DspParams and LinkState, finding its widgets by object
 * name under root. A picker option is adopted through the select button or a double click on the
 * option. Each fast tick runs FollowLinkState, which moves from the picker to the loading page
 * when a device or boot loader appears, and shows the phase, failure countdown and progress. When
 * the read completes it resets LinkState's transfer fields and calls readCompleted. OnFastTimer
 * compares a Look before and after the tick to stop an idle timer, and WakeFastTimer restarts it
 * only when the current Look differs from the one it stopped at.
 */
#include "ui/shell/start_area_controller.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <utility>

#include "core/model/dsp_params.h"
#include "core/sync/link_state.h"
#include "ui/base/frame_link.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

StartAreaController::StartAreaController(DspParams& params, LinkState& state, const FrameLink& link,
                                         QStackedWidget& root, QTimer& fastTimer, Hooks hooks)
    : p_(params),
      s_(state),
      link_(link),
      tabRoot_(root),
      fastTimer_(fastTimer),
      hooks_(std::move(hooks)),
      tabStartup_(root.findChild<QStackedWidget*>("tabStartup")),
      btnStartupClose_(root.findChild<QPushButton*>("btnStartupClose")),
      btnMachineSel_(root.findChild<QPushButton*>("btnMachineSel")),
      labLoadState_(root.findChild<QLabel*>("labLoadState")),
      proPro_(root.findChild<QProgressBar*>("proPro")) {
    // Options named optMachine1, optMachine2 and so on fill slots 0, 1 and so on, so a 1-based
    // option number n is slot n-1 here and in MarkCurrentModel.
    for (int n = 1; n <= kPickerOptionCount; ++n)
        optMachine_[n - 1] = root.findChild<QAbstractButton*>(QString("optMachine%1").arg(n));
    connect(btnMachineSel_, &QAbstractButton::clicked, this, &StartAreaController::EnterModel);
    for (QAbstractButton* o : optMachine_)
        o->installEventFilter(this);  // a double click enters the model
}

bool StartAreaController::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the double click, so the option never handles it itself; every other
    // event passes on unchanged.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QAbstractButton* o : optMachine_) {
            if (watched == o) {
                o->setChecked(true);
                EnterModel();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool StartAreaController::PickerShown() const {
    return tabRoot_.currentIndex() == 0 && tabStartup_->currentIndex() == 0;
}

void StartAreaController::EnterModel() {
    int n = 0;
    // The loop stops at the first checked option and n is 1-based, so the third option checked
    // gives n=3 and 0 means none is checked.
    for (int i = 0; i < kPickerOptionCount && n == 0; ++i) {
        if (optMachine_[i]->isChecked())
            n = i + 1;
    }
    if (n == 0)
        return;
    // The firmware date stays: the last device's, or the start value offering current features.
    ApplyPickerOption(n, p_);
    // ApplyPickerOption sets modelIndex first, so DefaultRouting routes for the newly chosen
    // model.
    DefaultRouting(p_, p_.modelIndex);
    ResetGroupBlock(p_);
    // Called only after the params hold the new model.
    hooks_.modelEntered();
}

void StartAreaController::MarkCurrentModel() {
    const int n = PickerOptionForModel(p_);
    if (n == 0)
        return;
    QAbstractButton* o = optMachine_[n - 1];
    // Marking the option emits none of its signals; the blocker lifts when it goes out of scope.
    const QSignalBlocker block(o);
    o->setChecked(true);
}

void StartAreaController::ShowStartArea() {
    tabRoot_.setCurrentIndex(0);
    // The loading page hides the close button, so it is shown again here.
    btnStartupClose_->setVisible(true);
    tabStartup_->setCurrentIndex(0);
    MarkCurrentModel();
}

StartAreaController::Look StartAreaController::LookAtStartArea() const {
    return {.infoReceived = s_.infoReceived,
            .transferKind = s_.transferKind,
            .progress = s_.progress,
            .failureCountdown = s_.failureCountdown,
            .completionBits = s_.completionBits,
            .firmwareAbandoned = s_.firmwareAbandoned,
            .bootLoader = link_.bootLoaderConnected(),
            .readAbandoned = readAbandoned_,
            .lastLoadPhase = lastLoadPhase_,
            .rootPage = tabRoot_.currentIndex(),
            .startupPage = tabStartup_->currentIndex()};
}

void StartAreaController::OnFastTimer() {
    const Look before = LookAtStartArea();
    FollowLinkState();
    // Without link notifications the timer simply keeps ticking, and a timer already stopped
    // during the tick gets no idle snapshot.
    if (!linkNotifies_ || !fastTimer_.isActive())
        return;
    const Look after = LookAtStartArea();
    // A running countdown and a completion not yet taken are work for the next ticks; any
    // other tick that changed nothing is repeated by the next one until the link says more.
    if (after == before && after.failureCountdown == 0 && after.completionBits <= 2) {
        fastTimer_.stop();
        idleLook_ = after;
    }
}

void StartAreaController::WakeFastTimer() {
    // Nothing to do if the timer was not stopped by OnFastTimer, or if the start area still looks
    // as it did then.
    if (!idleLook_ || *idleLook_ == LookAtStartArea())
        return;
    idleLook_.reset();
    fastTimer_.start();
}

void StartAreaController::FollowLinkState() {
    // Any sign of new activity (no info yet, a transfer kind set, nonzero progress) lifts the
    // abandoned read, so the picker may switch to loading again.
    if (!s_.infoReceived || s_.transferKind != kTransferNone || s_.progress != 0)
        readAbandoned_ = false;
    if (tabStartup_->currentIndex() == 0 && !readAbandoned_) {
        bool showLoading = true;
        // Without device info only a boot loader opens the loading page; otherwise the picker
        // stays.
        if (!s_.infoReceived) {
            if (link_.bootLoaderConnected())
                TextTable::SetTextId(labLoadState_, "idsUpdata");
            else
                showLoading = false;
        } else if (tabRoot_.currentIndex() == 1) {
            // A device answered while the user worked offline: it takes over.
            hooks_.deviceTookOver();
            // Page 0 of tabRoot holds the loading page, so it must be in view.
            tabRoot_.setCurrentIndex(0);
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
        // The label text is set only when its textId differs, not again on every tick.
        if (labLoadState_->property("textId").toString() != QLatin1String(state))
            TextTable::SetTextId(labLoadState_, state);
        btnStartupClose_->setVisible(s_.firmwareAbandoned);
        proPro_->setValue(s_.progress);
        return;
    }
    // The phase name is set only on a change of phase, so the failure text set below stays on
    // later ticks of the same phase.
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
        // One step per tick: the fail text appears on the first tick at kFailureCountdownStart,
        // and once the count reaches 0 the picker returns. readAbandoned_ then keeps it there
        // while infoReceived is still true.
        if (--s_.failureCountdown == 0) {
            readAbandoned_ = true;
            ShowStartArea();
        }
    }
    proPro_->setValue(s_.progress);
    if (s_.completionBits > 2) {
        // Zeroing lastLoadPhase_ makes the next read's first phase name show again; clearing the
        // shared fields keeps the next tick from completing twice.
        lastLoadPhase_ = 0;
        s_.transferKind = kTransferNone;
        s_.progress = 0;
        s_.completionBits = 0;
        hooks_.readCompleted();
    }
}

}  // namespace korvel::ui
