/*
 * Runs the setup window as a dialog whose pages sit in one stacked widget. ShowPage sets the page,
 * the title and whether the close button shows, and that button's visibility also decides whether
 * Escape works. A 50 ms timer watches the running pages: it closes the window when the link drops
 * and gives up on a reset that takes too long. The firmware flow's callbacks move between the
 * update and settings pages.
 */
#include "ui/setup/setup_wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/model/dsp_params.h"
#include "core/setup/factory_reset.h"
#include "core/sync/link_state.h"
#include "ui/base/frame_link.h"
#include "ui/base/language.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {
// One standard wheel notch in angleDelta units (eighths of a degree).
constexpr int kWheelNotch = 120;
}

CSetupWnd::CSetupWnd(DspParams& params, LinkState& state, FrameLink& link,
                     std::function<bool(QWidget*)> chooseFirmwareImage, QWidget* owner)
    : SkinDialog("SetupWnd", "idsSetup", QSize(600, 320), owner, Buttons::None),
      p_(params),
      st_(state),
      link_(link),
      chooseFirmwareImage_(std::move(chooseFirmwareImage)) {
    setProperty("windowClass", "DUISetupWnd");
    closebtn_ = findChild<QAbstractButton*>("closebtn");
    tabSetup_ = new QStackedWidget(this);
    tabSetup_->setObjectName("tabSetup");
    // Pages are added in the order of the Page enum, so each enum value is its stack index.
    tabSetup_->addWidget(BuildSettingsPage());
    tabSetup_->addWidget(BuildRunningPage("idsUpdata", "verSetupUpdate"));
    tabSetup_->addWidget(BuildResetAskPage());
    tabSetup_->addWidget(BuildAboutPage());
    tabSetup_->addWidget(BuildRunningPage("idsFactoryReset", "verSetupResetRunning"));
    body()->addWidget(tabSetup_, 1);

    // The lists are filled before the language index and LoadFromModel select items in them.
    FillLists();
    {
        const QSignalBlocker block(comLan_);
        comLan_->setCurrentIndex(Language::Instance().index());
    }
    LoadFromModel();
    labSwVer_->setText(kSoftwareVersion);
    labFwVer_->setText(QString::fromLatin1(p_.identification.data()));
    labMdVer_->clear();

    for (QLineEdit* entry : {edtHLMVol_, edtAmpStb_})
        entry->installEventFilter(this);
    connect(edtHLMVol_, &QLineEdit::editingFinished, this, &CSetupWnd::CommitHighLevelMix);
    connect(edtAmpStb_, &QLineEdit::editingFinished, this, &CSetupWnd::CommitPowerSave);
    connect(optAmpStb_, &QAbstractButton::clicked, this, &CSetupWnd::OnPowerSaveOption);
    connect(comNoSigMute_, &QComboBox::activated, this, &CSetupWnd::OnAutoMute);
    connect(comLan_, &QComboBox::activated, this,
            [](int index) { Language::Instance().SwitchLanguage(index); });
    connect(&Language::Instance(), &Language::switched, this, &CSetupWnd::FillLists);

    ShowPage(kPageSettings, "idsSetup", true);
    timer_.setInterval(kSetupTimerMs);
    connect(&timer_, &QTimer::timeout, this, &CSetupWnd::OnTimer);
    timer_.start();
}

void CSetupWnd::ShowPage(Page page, const char* titleId, bool closable) {
    TextTable::SetTextId(titleLabel(), titleId);
    closebtn_->setVisible(closable);
    tabSetup_->setCurrentIndex(page);
}

void CSetupWnd::OnUpdate() {
    // An empty callback counts as not started.
    const bool started = chooseFirmwareImage_ && chooseFirmwareImage_(this);
    labBackup_->hide();
    if (started)
        ShowPage(kPageUpdate, "idsUpdata", false);
    else
        ShowPage(kPageSettings, "idsSetup", true);  // back from a backup that did not complete
}

void CSetupWnd::OnBackupProgress(int blocks, int total) {
    // The first progress report moves to the update page, without a close button, so the block
    // count shows while the backup runs.
    if (tabSetup_->currentIndex() != kPageUpdate)
        ShowPage(kPageUpdate, "idsUpdata", false);
    labBackup_->setText(QString("%1 %2 / %3").arg(Tr("idsBackupRunning")).arg(blocks).arg(total));
    labBackup_->show();
}

void CSetupWnd::OnFactoryReset() {
    const auto command = FactoryReset(p_, st_);
    if (!command)
        return;  // no device information on this connection yet
    link_.SendPacket(*command);
    // Started with the send; OnTimer compares it with kResetRestartTimeoutMs.
    resetClock_.start();
    ShowPage(kPageResetRunning, "idsFactoryReset", false);
}

void CSetupWnd::OnTimer() {
    const int page = tabSetup_->currentIndex();
    // Other pages ignore the ticks, and the timer keeps running.
    if (page != kPageUpdate && page != kPageResetRunning)
        return;
    // The processor restarts: into its boot loader, or after the factory reset.
    if (!link_.connected()) {
        timer_.stop();
        reject();
        return;
    }
    // For example, still connected 15001 ms after the reset: restartExpected is cleared and the
    // settings page returns with the idsNoRestart message.
    if (page == kPageResetRunning && resetClock_.elapsed() > kResetRestartTimeoutMs) {
        st_.restartExpected = false;
        BackToSettings("idsNoRestart");
    }
}

void CSetupWnd::OnUpdateNotStarted() {
    // Ignored unless the update page shows, for example when the window has already returned to
    // settings.
    if (tabSetup_->currentIndex() == kPageUpdate)
        BackToSettings("idsNoRestart");
}

void CSetupWnd::BackToSettings(const QString& messageId) {
    ShowPage(kPageSettings, "idsSetup", true);
    ShowMessage(messageId, "idsPrompt", this);
}

bool CSetupWnd::eventFilter(QObject* watched, QEvent* event) {
    auto* entry = qobject_cast<QLineEdit*>(watched);
    // Only the two numeric entries are handled here; everything else goes to the base filter.
    if (!entry || (entry != edtHLMVol_ && entry != edtAmpStb_))
        return SkinDialog::eventFilter(watched, event);
    const auto step = [this, entry](bool up) {
        const bool moved = entry == edtHLMVol_ ? StepHighLevelMix(up) : StepPowerSave(up);
        // Selecting after each step lets the next typed value replace the stepped one.
        entry->selectAll();
        return moved;
    };
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up);
                return true;
            }
            break;
        }
        case QEvent::Wheel: {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Only a delta of exactly one notch steps; 240 or a touchpad's 30 does nothing. The
            // wheel is consumed either way, so it never reaches the entry.
            if (delta == kWheelNotch || delta == -kWheelNotch)
                step(delta > 0);
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A click into the entry selects its whole text.
            QTimer::singleShot(0, entry, [entry] { entry->selectAll(); });
            break;
        default:
            break;
    }
    return SkinDialog::eventFilter(watched, event);
}

void CSetupWnd::keyPressEvent(QKeyEvent* event) {
    // While the processor restarts there is no way out of the window.
    if (event->key() == Qt::Key_Escape && closebtn_->isHidden()) {
        event->accept();
        return;
    }
    SkinDialog::keyPressEvent(event);
}

}  // namespace korvel::ui
