#pragma once
// The backup taken before a firmware update: the processor's whole preset memory, dumped as the
// preset manager saves the whole device, into a whole-device file in the per-user data folder
// named with the model and the date and time ("R12_20240118_153012.ini").

#include <QDateTime>
#include <QString>

#include <functional>

namespace korvel {

class ConsoleHost;
struct DspParams;

// The folder of the backups: "backups" in the user's data folder (host/user_folders.h).
QString FirmwareBackupFolder();
QString FirmwareBackupPath(const DspParams& p, const QDateTime& when);

struct FirmwareBackup {
    bool ok = false;
    QString path;   // the file written (when ok)
    QString error;  // why there is none (when not ok)
};

// Runs the calling (window) thread's event loop until the processor's presets are dumped and
// the file written whole, or the processor stopped sending (3 s without a block) or went away;
// then no file is written. progress(blocks, total) follows the dump. The processor must be
// connected and read.
FirmwareBackup BackUpPresets(ConsoleHost& host,
                             const std::function<void(int blocks, int total)>& progress = {});

}  // namespace korvel
