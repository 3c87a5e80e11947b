#pragma once
// The text caret of the focused entry blinks while the user works and rests, shown without
// blinking, once no key, mouse button or wheel was used for a while: a console left open in a
// car wakes nobody twice a second for a caret. The next input makes it blink again.

#include <QObject>
#include <QTimer>

namespace korvel::ui {

inline constexpr int kCaretRestMs = 5000;

class CaretRest : public QObject {
    Q_OBJECT
  public:
    explicit CaretRest(int restMs = kCaretRestMs, QObject* parent = nullptr);
    ~CaretRest() override;

    bool resting() const { return resting_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Rest();
    void Wake();

    QTimer timer_;
    int flashTime_;  // the application's own caret period, given back on input
    bool resting_ = false;
};

}  // namespace korvel::ui
