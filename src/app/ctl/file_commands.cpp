/*
 * Dispatches korvelctl's four file commands to preset jobs. Each command takes exactly one path,
 * and the chosen job runs through RunPresetJob along with the line stderr shows on success. Any
 * command other than save-preset, load-preset or backup falls through to restore.
 */
#include "app/ctl/file_commands.h"

#include <QTextStream>

#include <memory>

#include "app/ctl/command_table.h"
#include "app/ctl/preset_session.h"

namespace korvel {

int RunFileCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    if (args.size() != 1)
        return CtlCommandUsage(command);
    // The lambdas capture path by reference, which holds because RunPresetJob calls the job before
    // this function returns.
    const QString path = args[0];
    if (command == "save-preset") {
        return RunPresetJob(
            options,
            [&](ConsoleHost& host, auto& deadline) { return SavePresetFile(host, path, deadline); },
            "the processor's settings were saved to " + path);
    }
    if (command == "load-preset") {
        return RunPresetJob(
            options,
            [&](ConsoleHost& host, auto& deadline) {
                // Each line LoadPresetFile hands to this callback goes to stderr with the
                // korvelctl prefix.
                return LoadPresetFile(host, path, deadline, [](const QString& line) {
                    QTextStream(stderr) << "korvelctl: " << line << "\n";
                });
            },
            path + " was loaded and the processor holds it");
    }
    if (command == "backup") {
        return RunPresetJob(
            options,
            [&](ConsoleHost& host, auto& deadline) {
                ProgressLine progress("backup");
                // std::ref passes this one ProgressLine rather than a copy. Its throttle state
                // therefore carries over between calls, and its destructor ends the line when the
                // lambda returns.
                return BackupToFile(host, path, deadline, std::ref(progress));
            },
            "every preset of the processor was saved to " + path);
    }
    // Reached for restore and for any command not matched above.
    return RunPresetJob(
        options,
        [&](ConsoleHost& host, auto& deadline) {
            ProgressLine progress("restore");
            return RestoreFromFile(host, path, deadline, std::ref(progress));
        },
        path + " was loaded into the processor's preset memory");
}

}  // namespace korvel
