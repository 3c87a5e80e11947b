#pragma once
// The start area of the main window: the model picker and the loading page that follows the
// read of a connected processor (the fast tick). With a link that tells of its changes the fast
// timer runs only while it has something to follow: a read, a countdown, a page to switch.

#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "ui/shell/model_picker.h"

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class FrameLink;

class StartAreaController : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        // A picker option was adopted: the rest of the window takes the model and shows the
        // main page.
        std::function<void()> modelEntered;
        // A read completed: the settings are the processor's and the main page is shown.
        std::function<void()> readCompleted;
        // A device answered while the user worked offline: the status poll stops.
        std::function<void()> deviceTookOver;
    };

    // Finds its controls under root (tabRoot, whose page 0 BuildStartArea built); fastTimer is
    // the window's fast timer, which this class stops when idle and starts again.
    StartAreaController(DspParams& params, LinkState& state, const FrameLink& link,
                        QStackedWidget& root, QTimer& fastTimer, Hooks hooks);

    // Adopts the checked picker option without a device.
    void EnterModel();
    // Checks the picker option of the current model (no events).
    void MarkCurrentModel();
    // tabRoot page 0 with the picker.
    void ShowStartArea();
    // The picker is the page in view.
    bool PickerShown() const;

    // One tick of the fast timer.
    void OnFastTimer();
    // The link tells of every change: the fast timer may stop while there is nothing to follow.
    void SetLinkNotifies(bool notifies) { linkNotifies_ = notifies; }
    // A fast timer that stopped because it had nothing to follow runs again when the start
    // area would look different now.
    void WakeFastTimer();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Everything one fast tick looks at and changes; two equal looks around a tick mean the
    // next tick would do the same nothing.
    struct Look {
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
        bool operator==(const Look&) const = default;
    };
    Look LookAtStartArea() const;
    void FollowLinkState();

    DspParams& p_;
    LinkState& s_;
    const FrameLink& link_;
    QStackedWidget& tabRoot_;
    QTimer& fastTimer_;
    Hooks hooks_;
    QStackedWidget* tabStartup_ = nullptr;
    QPushButton* btnStartupClose_ = nullptr;
    QPushButton* btnMachineSel_ = nullptr;
    std::array<QAbstractButton*, kPickerOptionCount> optMachine_{};
    QLabel* labLoadState_ = nullptr;
    QProgressBar* proPro_ = nullptr;

    int lastLoadPhase_ = 0;
    // The read of this connection was abandoned: the picker stays until the device is found
    // again or a new transfer starts.
    bool readAbandoned_ = false;
    bool linkNotifies_ = false;
    // What the start area looked like when the fast timer stopped itself (empty while it runs,
    // or when it was never stopped by itself).
    std::optional<Look> idleLook_;
};

}  // namespace korvel::ui
