#pragma once
// Real input for window tests: mouse clicks at a control's centre, typing into an entry, keys
// to the focused widget and wheel notches over an entry; and the answers to the questions the
// window asks through its message window.

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>

class QTimer;

namespace korvel::test {

// A left click at the control's centre.
void Click(QWidget* w);
// Clicks into the entry and checks that it took the focus.
void Focus(QLineEdit* entry);
enum class Finish { kEnter, kTab };
// Clicks into the entry, selects and deletes its text, types text key by key, then presses
// Enter or leaves the entry with Tab.
void Type(QLineEdit* entry, const QString& text, Finish how = Finish::kEnter);
// Press and release of key on the focused widget.
void Key(int key);
// A wheel turn of angleDelta over the entry, which has the focus, as the window system
// delivers it (a control that ignores it passes it on to its containers).
void Wheel(QLineEdit* entry, int angleDelta);
// Makes window the active window again (what a window manager does when a modal closes).
void Activate(QWidget* window);

// Answers the message window's questions of owner's window from a queue: true = OK, false =
// Cancel. Every question is recorded; one that finds no answer queued is cancelled and counts
// as unexpected.
class QuestionAnswerer {
  public:
    explicit QuestionAnswerer(QWidget* owner);
    ~QuestionAnswerer();
    void Answer(bool yes) { answers_.push_back(yes); }
    const QStringList& asked() const { return asked_; }
    int unexpected() const { return unexpected_; }
    int unused() const { return static_cast<int>(answers_.size()); }

  private:
    void Poll();

    QPointer<QWidget> owner_;
    QTimer* timer_;
    std::deque<bool> answers_;
    QStringList asked_;
    int unexpected_ = 0;
};

}  // namespace korvel::test
