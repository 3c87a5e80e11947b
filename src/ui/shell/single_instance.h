#pragma once
// Refuses a second running console: a lock file in the user's runtime folder, held for the life
// of the process. A lock left by a process that no longer runs is taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace korvel::ui {

inline constexpr const char* kAlreadyRunningText = "The software is running!";

class SingleInstance {
  public:
    // folder: where the lock lives; empty means the runtime folder (XDG_RUNTIME_DIR).
    explicit SingleInstance(const QString& folder = {});
    // True when this process now holds the lock (or already held it).
    bool TryAcquire();
    QString lockPath() const { return path_; }

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

}  // namespace korvel::ui
