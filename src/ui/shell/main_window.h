#pragma once
// The main window: tabRoot with the start area (page 0) and the main page (page 1: the app bar
// over the client area). It never talks to the device except for the input source: every edit
// changes the model and the sync controller writes it.

#include <QSize>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "ui/base/secondary_window_owner.h"
#include "ui/shell/source_list.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace korvel {
struct DspParams;
struct LinkState;
class CSpectrum;
}  // namespace korvel

namespace korvel::ui {

class LinkNotice;
class StatusNote;
class MainClientArea;
class UndoController;
class AbController;
class FrameLink;

inline constexpr int kDesignWidth = 1328;
inline constexpr int kDesignHeight = 725;
inline constexpr int kFastTimerMs = 5;
inline constexpr int kStatusTimerMs = 200;
inline constexpr int kSliderMax = 60;  // master volume slider: 60 - volume

class CDuiFrameWnd : public QWidget, public SecondaryWindowOwner {
    Q_OBJECT
  public:
    CDuiFrameWnd(DspParams& params, LinkState& state, FrameLink& link, QWidget* parent = nullptr);
    ~CDuiFrameWnd() override;

    QWidget& ownerWidget() override { return *this; }
    // Copies every displayed value from the model into the controls.
    void RefreshAll() override;
    // Adopts the checked picker option without a device and shows the main page.
    void EnterModel();
    // Checks the picker option of the current model (no events).
    void MarkCurrentModel() override;
    // Start area with the picker.
    void ShowStartArea() override;
    // Master mute option: toggles the mute and redisplays the master volume.
    void ToggleMasterMute();

    // Timer ticks (also driven directly by tests).
    void OnFastTimer();
    void OnStatusTimer();
    // The status poll starts (paused while the user rests) or stops.
    void StartStatusPoll();
    void StopStatusPoll();
    // The link state or the pages may have changed: a fast timer that stopped because it had
    // nothing to follow runs again (a timer stopped by someone else stays stopped).
    void WakeFastTimer();
    // The user rests (true) or gives input again. During the rest the status poll pauses: what
    // it follows changes only by the user's edits or by the link, so while paused it looks once
    // after each link change instead; the next input starts the poll again.
    void SetInputResting(bool resting);

    // Keys and wheel handed over by the host window before the focused control sees them.
    // key: Qt::Key_Enter/Return/Left/Right/Up/Down; down: key down (else key up).
    void OnRoutedKey(int key, bool down);
    // True when the focused control is a value entry (the wheel is its, whatever the delta).
    bool OnRoutedWheel(int angleDelta);

    // Caption band: a press here moves the host window (app bar and start title strip, outside
    // buttons, options, lists and entries).
    bool IsCaptionPoint(QPoint pos) const;

    CSpectrum* graph() const { return graph_; }
    MainClientArea* clientArea() const { return client_; }
    // The status line at the foot of the window.
    LinkNotice* linkNotice() const { return linkNotice_; }
    // Undo and redo of the user's edits.
    UndoController* undo() const { return undo_; }
    // A/B compare of two whole sets of the user's edits.
    AbController* ab() const { return ab_; }
    QTimer& fastTimer() { return fastTimer_; }
    QTimer& statusTimer() { return statusTimer_; }
    QSize initialSize() const { return initialSize_; }
    // The host window was maximised, restored or minimised.
    void OnHostStateChanged(Qt::WindowStates states);

  signals:
    void closeRequested();
    void minimiseRequested();
    void maximiseRequested();
    void restoreRequested();
    // A press on the caption band: the host starts moving its window.
    void captionPressed(QPoint globalPos);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildPages();
    void ApplyGraphScale(Qt::WindowStates states);
    void LookUpControls();
    void ConnectControls();

    // App bar (app_bar_logic.cpp).
    void RefreshAppBar();
    void RefreshModelName();
    void RefreshConnectionLabel();
    void RebuildSourceList();
    void TranslateSourceItems();
    void ShowSourceItem(SourcePosition pos);
    // A source chosen by the user (a click in the list, a key, a wheel turn).
    void OnSourcePicked(int index);
    void RefreshMixerRow();
    void OnMixerOptionClicked(bool checked);
    void OnMixerButtonClicked();
    void RefreshPresetLabel();

    // Start area (start_area_logic.cpp). Everything one fast tick looks at and changes; two
    // equal looks around a tick mean the next tick would do the same nothing.
    struct StartAreaLook {
        bool infoReceived = false;
        int transferKind = 0;
        int progress = 0;
        int failureCountdown = 0;
        int completionBits = 0;
        bool firmwareAbandoned = false;
        bool bootLoader = false;
        bool readAbandoned = false;
        int lastLoadPhase = 0;
        int rootPage = 0;
        int startupPage = 0;
        bool operator==(const StartAreaLook&) const = default;
    };
    StartAreaLook LookAtStartArea() const;
    void FollowLinkState();

    // Master volume and tool buttons (master_volume_ui.cpp, tool_buttons.cpp).
    void RefreshMasterVolume();
    void OnMasterVolumeEntry();
    void OnMasterVolumeSlider(int value);
    bool StepMasterVolume(bool up);
    void RefreshToolButtons();

    DspParams& p_;
    LinkState& s_;
    FrameLink& link_;
    MainClientArea* client_ = nullptr;  // the main page below the app bar
    LinkNotice* linkNotice_ = nullptr;
    StatusNote* statusNote_ = nullptr;
    UndoController* undo_ = nullptr;
    AbController* ab_ = nullptr;

    QStackedWidget* tabRoot_ = nullptr;
    QStackedWidget* tabStartup_ = nullptr;
    QPushButton* btnStartupClose_ = nullptr;
    QPushButton* btnMachineSel_ = nullptr;
    std::array<QAbstractButton*, 10> optMachine_{};
    QLabel* labLoadState_ = nullptr;
    QProgressBar* proPro_ = nullptr;

    QWidget* horAppbar_ = nullptr;
    QWidget* horStartTitle_ = nullptr;
    QLabel* labMachineName_ = nullptr;
    QLabel* labUsbCon_ = nullptr;
    QLabel* labCurIndex_ = nullptr;
    QComboBox* comSrcSel_ = nullptr;
    QWidget* horHLMixer_ = nullptr;
    QAbstractButton* optHLMixer_ = nullptr;
    QAbstractButton* btnHLMixer_ = nullptr;
    QAbstractButton* btnSetup_ = nullptr;
    QAbstractButton* minbtn_ = nullptr;
    QAbstractButton* maxbtn_ = nullptr;
    QAbstractButton* restorebtn_ = nullptr;
    QAbstractButton* closebtn_ = nullptr;

    CSpectrum* graph_ = nullptr;
    QLineEdit* edtSysVol_ = nullptr;
    QSlider* sliSysVol_ = nullptr;
    QAbstractButton* optSysVol_ = nullptr;
    QAbstractButton* btnInVol_ = nullptr;
    QAbstractButton* btnInVol2_ = nullptr;
    QAbstractButton* btnSubSet_ = nullptr;
    QAbstractButton* btnDelayCale_ = nullptr;
    QAbstractButton* btnDlyCalc2_ = nullptr;
    QAbstractButton* btnDelayGroup_ = nullptr;

    QSize initialSize_;
    int lastLoadPhase_ = 0;
    int lastPresetShown_ = 255;
    std::string lastPresetNameShown_;
    uint8_t lastSourceSeen_ = 1;
    bool lastConnected_ = false;
    // The read of this connection was abandoned: the picker stays until the device is found
    // again or a new transfer starts.
    bool readAbandoned_ = false;
    QTimer fastTimer_;
    QTimer statusTimer_;
    bool inputResting_ = false;
    // The status poll was paused by the rest and runs again when it ends.
    bool statusPaused_ = false;
    // One look of the status poll after a link change while it is paused (0 ms, single shot:
    // several changes at once make one look).
    QTimer statusLook_;
    // The link tells of every change: the fast timer may stop while there is nothing to follow.
    bool linkNotifies_ = false;
    // What the start area looked like when the fast timer stopped itself (empty while it runs,
    // or when it was never stopped by itself).
    std::optional<StartAreaLook> idleLook_;
};

}  // namespace korvel::ui
