#pragma once
// Where the console keeps what belongs to the user, the same for the window program and the
// command-line tool whatever their program names: settings (the language file, the last
// folders, the window's place) in "korvel" of the XDG config folder ($XDG_CONFIG_HOME, else
// ~/.config), automatic backups in "korvel" of the XDG data folder ($XDG_DATA_HOME, else
// ~/.local/share). Nothing is written anywhere else. Under QStandardPaths' test mode both move
// below ~/.qttest.

#include <QString>

namespace korvel {

QString UserConfigFolder();
QString UserDataFolder();
// The console's settings file (QSettings, ini format) in the config folder.
QString UserSettingsFile();
// Settings that Qt keeps for itself (its file dialogs' last state) go into the config folder
// too, not beside it. Call once at start, before the first QSettings.
void KeepQtSettingsInUserConfigFolder();

}  // namespace korvel
