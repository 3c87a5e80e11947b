#pragma once
// The setup window: the processor's settings that belong to no output (high-level mix volume,
// auto mute, power save), the language, the entry to the firmware update, the factory reset
// and the About page. What it changes goes into the model (the sync writes the high-level mix
// volume) or is sent at once (the setup word, the factory reset).
//
// Pages of tabSetup: 0 settings, 1 firmware update running, 2 factory reset question,
// 3 About, 4 factory reset running. Pages 1 and 4 have no way out: the window closes itself
// when the processor leaves the bus to restart.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "ui/dialogs/skin_dialog.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class FrameLink;

inline constexpr const char* kSoftwareVersion = "20_02_240118V1";
inline constexpr int kSetupTimerMs = 50;
// A factory reset after which the processor has not left the bus this long did not happen.
inline constexpr int kResetRestartTimeoutMs = 15000;

class CSetupWnd : public SkinDialog {
    Q_OBJECT
  public:
    enum Page { kPageSettings = 0, kPageUpdate, kPageResetAsk, kPageAbout, kPageResetRunning };

    // chooseFirmwareImage: the image dialog and its checks; true when the update started.
    CSetupWnd(DspParams& params, LinkState& state, FrameLink& link,
              std::function<bool(QWidget* owner)> chooseFirmwareImage, QWidget* owner);

    // The 50 ms timer's step (tests tick it by hand).
    void OnTimer();
    // The firmware update never began (the processor did not enter its boot loader).
    void OnUpdateNotStarted();
    // The backup before the update moves: the update page shows it.
    void OnBackupProgress(int blocks, int total);
    QTimer& timer() { return timer_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Pages (setup_pages.cpp).
    QWidget* BuildSettingsPage();
    QWidget* BuildRunningPage(const char* titleId, const char* name);
    QWidget* BuildResetAskPage();
    QWidget* BuildAboutPage();
    void FillLists();

    // Entries and options (setup_entries.cpp).
    void ShowHighLevelMix();
    void CommitHighLevelMix();
    bool StepHighLevelMix(bool up);
    void ShowPowerSave();
    void CommitPowerSave();
    bool StepPowerSave(bool up);
    void OnPowerSaveOption(bool on);
    void OnAutoMute(int index);
    void SendSetupWord();

    void LoadFromModel();
    void ShowPage(Page page, const char* titleId, bool closable);
    void OnUpdate();
    void OnFactoryReset();
    void BackToSettings(const QString& messageId);

    DspParams& p_;
    LinkState& st_;
    FrameLink& link_;
    std::function<bool(QWidget*)> chooseFirmwareImage_;

    int autoMute_ = 0;
    bool powerSave_ = false;
    int powerSaveSeconds_ = 0;

    QStackedWidget* tabSetup_ = nullptr;
    QAbstractButton* closebtn_ = nullptr;
    QLineEdit* edtHLMVol_ = nullptr;
    QLineEdit* edtAmpStb_ = nullptr;
    QComboBox* comLan_ = nullptr;
    QComboBox* comNoSigMute_ = nullptr;
    QAbstractButton* optAmpStb_ = nullptr;
    QLabel* labSwVer_ = nullptr;
    QLabel* labFwVer_ = nullptr;
    QLabel* labMdVer_ = nullptr;
    QLabel* labBackup_ = nullptr;
    QTimer timer_;
    QElapsedTimer resetClock_;
};

}  // namespace korvel::ui
