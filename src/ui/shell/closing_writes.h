#pragma once
// The console ends only once the processor holds what was changed: whatever ends it (the
// window's close button, the window manager, a quit of the application, a script's end), the
// changes still owed are written first, at the processor's pace, with a small box that shows
// how many are left. A second close request (the box's button or closing the box) or a lost
// processor ends the wait at once, and a note says how many changes were not written. Offline,
// or with nothing owed, the console ends at once.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

namespace korvel {
class ConsoleHost;
}

namespace korvel::ui {

class HostWindow;

class ClosingWrites : public QObject {
    Q_OBJECT
  public:
    enum class Outcome {
        kNothingOwed,    // offline, or everything had been written already
        kWritten,        // the processor took every change owed
        kAbandoned,      // a second close request, or the processor took nothing for long
        kProcessorLost,  // the processor went away before it had them all
    };

    ClosingWrites(ConsoleHost& host, HostWindow& window, QObject* parent = nullptr);
    ~ClosingWrites() override;

    // Where the note of changes not written goes: the console's message window unless set
    // (script runs: stderr).
    void SetNoteOutput(std::function<void(const QString&)> note) { note_ = std::move(note); }

    // Takes the focused entry's text as leaving the entry does, then runs the event loop until
    // the processor holds every change owed (or the wait ends early, see above).
    Outcome Finish();
    // The changes not written when Finish returned.
    int notWritten() const { return notWritten_; }
    // The box shown while the wait lasts (for tests); null before and after.
    QProgressDialog* box() const { return box_; }

  private:
    void Poll();
    void End(Outcome outcome, int notWritten);
    void ShowProgress(int owed);

    ConsoleHost& host_;
    HostWindow& window_;
    std::function<void(const QString&)> note_;
    QPointer<QProgressDialog> box_;
    Outcome outcome_ = Outcome::kNothingOwed;
    int total_ = 0;
    int lastOwed_ = 0;
    int notWritten_ = 0;
    QElapsedTimer clock_;  // since the wait began
    qint64 lastProgressMs_ = 0;
    bool running_ = false;
};

}  // namespace korvel::ui
