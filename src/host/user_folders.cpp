#include "host/user_folders.h"

#include <QSettings>
#include <QStandardPaths>

namespace korvel {

namespace {
constexpr const char* kFolderName = "/korvel";
}

QString UserConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kFolderName;
}

QString UserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kFolderName;
}

QString UserSettingsFile() {
    return UserConfigFolder() + "/korvel.conf";
}

void KeepQtSettingsInUserConfigFolder() {
    // QSettings made from an organisation name (Qt's own "QtProject") in the user scope.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, UserConfigFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, UserConfigFolder());
}

}  // namespace korvel
