#pragma once
// Refuses a second running console: a lock file in the user's runtime folder, held for the life
// of the process. A lock left by a process that no longer runs is taken over.
//
// The console that holds the lock also listens on a local socket beside it; a second start asks
// it there to bring its window to the front (showRequested), and ends.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace korvel::ui {

inline constexpr const char* kAlreadyRunningText = "The software is running!";

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // folder: where the lock and the socket live; empty means the runtime folder
    // (XDG_RUNTIME_DIR).
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance() override;

    // True when this process now holds the lock (or already held it). The holder listens for a
    // second start from then on.
    bool TryAcquire();
    // For a start that did not get the lock: asks the running console to show its window.
    // True once it confirmed; false when none answers within timeoutMs. Blocks the calling
    // thread (any thread) meanwhile. A console still starting answers once its window is up.
    bool AskRunningToShow(int timeoutMs = 10000) const;

    QString lockPath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

  signals:
    // A second start asked for the window (on the thread that acquired the lock).
    void showRequested();

  private:
    void Listen();
    void OnConnection();

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool held_ = false;
};

}  // namespace korvel::ui
