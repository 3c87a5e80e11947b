#include "ui/shell/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace korvel::ui {

SingleInstance::SingleInstance(const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    path_ = dir + "/korvel.lock";
    lock_ = std::make_unique<QLockFile>(path_);
    // A running console may hold the lock for days: only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::TryAcquire() {
    if (!held_)
        held_ = lock_->tryLock(0);
    return held_;
}

}  // namespace korvel::ui
