#pragma once
// Plays a scenario script on the running console, line by line on the event loop, through real
// input events. The questions the window asks (message and text windows) are answered from the
// answers the script queued; a secondary window that runs modally stays open for the lines
// that follow, as it would for a user.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ui/script/script_parser.h"

class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace korvel {
class ConsoleHost;
struct DspParams;
}  // namespace korvel

namespace korvel::ui {

// Exit status of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;     // a failing expectation or a line that could not run
inline constexpr int kScriptMalformed = 2;  // found before any line runs

struct ScriptTarget {
    QWidget* window = nullptr;          // the main window
    const DspParams* params = nullptr;  // for dump-model
    ConsoleHost* host = nullptr;        // for wait-sync; none: no link to a processor
};

class ScriptRunner : public QObject {
    Q_OBJECT
  public:
    ScriptRunner(std::vector<ScriptLine> lines, const ScriptTarget& target,
                 QObject* parent = nullptr);
    ~ScriptRunner() override;

    // Where print writes its lines and where the failure is told (stdout and stderr unless set).
    void SetOutput(std::function<void(const QString&)> out) { out_ = std::move(out); }
    void SetErrorOutput(std::function<void(const QString&)> err) { err_ = std::move(err); }

    // Runs the first line on the event loop, then the others.
    void Start();
    bool done() const { return done_; }
    int status() const { return status_; }

  signals:
    void finished(int status);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct QueuedAnswer {
        int line = 0;
        ScriptAnswer answer = ScriptAnswer::Yes;
        QString text;
    };

    // Flow (script_runner.cpp).
    void Schedule(int delayMs, std::function<void()> action);
    void NextLine(int delayMs);
    void OnTimer();
    bool MayProceed() const;
    bool AwaitsActivation() const;
    void Deliver(const std::function<void()>& send);
    bool Superseded(size_t next) const { return done_ || pc_ != next; }
    void Fail(const ScriptLine& line, const QString& expected, const QString& actual);
    void FailAt(int number, const QString& what, const QString& expected, const QString& actual);
    void Finish(int status);
    void CloseSecondaryWindows();
    void OnQuestionShown(QDialog* dialog);
    void AnswerWhenActive(QPointer<QDialog> dialog, const QueuedAnswer& answer, int triesLeft);
    void AnswerQuestion(QDialog* dialog, const QueuedAnswer& answer);

    // Commands (script_commands.cpp).
    void RunLine();
    void RunPointer(const ScriptLine& line);
    void RunType(const ScriptLine& line);
    void RunKey(const ScriptLine& line);
    void RunUndoKey(const ScriptLine& line);
    void RunAbKey();
    // Presses and releases key on the focused control of the window that takes the keyboard.
    void PressKey(int key, Qt::KeyboardModifiers mods, const QString& text);
    void RunSelect(const ScriptLine& line);
    void PickListItem(const ScriptLine& line, QWidget* list, int index, int column);
    void OpenMenuAndPick(const ScriptLine& line, QWidget* button, QMenu* menu, int index);
    void RunWaitSync(const ScriptLine& line);
    void PollSync(const ScriptLine& line, std::shared_ptr<QElapsedTimer> clock);
    void PollText(const ScriptLine& line, std::shared_ptr<QElapsedTimer> clock);
    void RunExpectation(const ScriptLine& line);
    void RunOutput(const ScriptLine& line);
    QWidget* Control(const ScriptLine& line);
    bool Reach(const ScriptLine& line, QWidget* control, QPoint pos);
    QWidget* FocusedWidget() const;

    std::vector<ScriptLine> lines_;
    ScriptTarget target_;
    size_t pc_ = 0;                        // the next line to run
    const ScriptLine* current_ = nullptr;  // the line run last
    QTimer timer_;
    std::function<void()> pending_;          // what the timer runs next
    std::vector<QPointer<QWidget>> inputs_;  // per input in delivery: the modal window in front
    std::deque<QueuedAnswer> answers_;
    std::vector<QPointer<QDialog>> questions_;
    std::function<void(const QString&)> out_;
    std::function<void(const QString&)> err_;
    bool done_ = false;
    int status_ = kScriptPassed;
    // The modal window that came up and is not yet the active one, since when.
    mutable QPointer<QWidget> awaited_;
    mutable QElapsedTimer awaitClock_;
};

}  // namespace korvel::ui
