#pragma once
// The console rests once no key, mouse button, drag or wheel was used for a while: the text caret
// of the focused entry stops blinking (shown without blinking) and the window's polls of what
// only the user or the link can change pause: the status poll looks once after each link change
// instead, and offline the graph tick stops. A console left open in a car wakes nobody for them.
// The next input ends the rest.

#include <QObject>
#include <QTimer>

namespace korvel {
class ConsoleHost;
}

namespace korvel::ui {

class HostWindow;

inline constexpr int kInputRestMs = 5000;

class InputRest : public QObject {
    Q_OBJECT
  public:
    explicit InputRest(int restMs = kInputRestMs, QObject* parent = nullptr);
    ~InputRest() override;

    bool resting() const { return resting_; }

  signals:
    // The rest began (true) or the user's input ended it (false).
    void restingChanged(bool resting);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Rest();
    void Wake();

    QTimer timer_;
    int flashTime_;  // the application's own caret period, given back on input
    bool resting_ = false;
};

// The host's graph tick (offline) and the window's status poll pause while the console rests.
void ConnectInputRest(InputRest& rest, ConsoleHost& host, HostWindow& window);

}  // namespace korvel::ui
