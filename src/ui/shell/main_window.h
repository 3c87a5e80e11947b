#pragma once
// The main window: tabRoot with the start area (page 0) and the main page (page 1: the app bar
// over the client area). It never talks to the device except for the input source: every edit
// changes the model and the sync controller writes it.

#include <QSize>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "ui/base/secondary_window_owner.h"

class QAbstractButton;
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
class AppBarController;
class StartAreaController;
class MasterVolume;
class ToolButtons;

inline constexpr int kDesignWidth = 1328;
inline constexpr int kDesignHeight = 725;
inline constexpr int kFastTimerMs = 5;
inline constexpr int kStatusTimerMs = 200;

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
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildPages();
    void ApplyGraphScale(Qt::WindowStates states);
    void LookUpControls();
    void ConnectControls();

    // The start area adopted a picker option, or a read completed: the main page follows.
    void OnModelEntered();
    void OnReadCompleted();
    // The main page, with the focus in its first entry when it was outside the page.
    void ShowMainPage();

    DspParams& p_;
    LinkState& s_;
    FrameLink& link_;
    MainClientArea* client_ = nullptr;  // the main page below the app bar
    LinkNotice* linkNotice_ = nullptr;
    StatusNote* statusNote_ = nullptr;
    UndoController* undo_ = nullptr;
    AbController* ab_ = nullptr;
    std::unique_ptr<StartAreaController> startArea_;
    std::unique_ptr<AppBarController> appBar_;
    std::unique_ptr<ToolButtons> toolButtons_;
    std::unique_ptr<MasterVolume> masterVolume_;

    QStackedWidget* tabRoot_ = nullptr;

    QWidget* horAppbar_ = nullptr;
    QAbstractButton* maxbtn_ = nullptr;
    QAbstractButton* restorebtn_ = nullptr;

    CSpectrum* graph_ = nullptr;

    QSize initialSize_;
    QTimer fastTimer_;
    QTimer statusTimer_;
    bool inputResting_ = false;
    // The status poll was paused by the rest and runs again when it ends.
    bool statusPaused_ = false;
    // One look of the status poll after a link change while it is paused (0 ms, single shot:
    // several changes at once make one look).
    QTimer statusLook_;
};

}  // namespace korvel::ui
