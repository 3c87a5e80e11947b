// korvelctl: the console's command-line tool.

#include <QCoreApplication>
#include <QTextStream>

#include <cmath>

#include "app/ctl/curve_command.h"
#include "app/ctl/eq_file_commands.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/file_commands.h"
#include "app/ctl/live_options.h"
#include "app/ctl/maintenance_commands.h"
#include "app/ctl/replay_command.h"
#include "app/ctl/response_command.h"
#include "app/ctl/slot_commands.h"

namespace {

constexpr double kMaxTimeoutSeconds = 1e6;

int Usage() {
    QTextStream(stderr)
        << "usage: korvelctl [OPTIONS] COMMAND [ARGS]\n"
           "options (for info, dump, apply, firmware, factory-reset, eq-export, eq-import and the "
           "preset\n"
           "commands):\n"
           "  --device auto|sim:SPEC   real processor (default) or simulated one\n"
           "  --sim-images DIR         start the simulated processor from DIR/*.bin\n"
           "  --sim-save DIR           write its memory to DIR/*.bin on every exit\n"
           "  --sim-faults LIST        drop=P,corrupt=P,unplug=N,seed=S,slow=MS\n"
           "  --timeout SECONDS        give up after this long (0 < SECONDS <= 1000000, default "
           "30)\n"
           "commands:\n"
           "  info\n"
           "  dump\n"
           "  apply EDIT.json\n"
           "  firmware FILE.img [--no-backup]\n"
           "  factory-reset --yes\n"
           "  save-preset FILE.txt | load-preset FILE.txt\n"
           "  backup FILE.ini | restore FILE.ini\n"
           "  preset-store SLOT NAME | preset-load SLOT | preset-delete SLOT...\n"
           "  replay STREAM [--apply EDIT.json] [--model-json OUT.json]\n"
           "  curve CHANNEL.json\n"
           "  response CHANNEL.json [HZ...]\n"
           "  eq-export OUTPUT FILE [--rew] | eq-import OUTPUT FILE\n"
           "  sim-stream SPEC [EDIT.json]\n";
    return korvel::kExitBadInput;
}

// Seconds above 0 and at most kMaxTimeoutSeconds; not a number, infinity or anything else is
// refused, as it would never time out.
bool ParseTimeout(const QString& text, double& seconds) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value > kMaxTimeoutSeconds)
        return false;
    seconds = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    korvel::LiveOptions live;
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return Usage();
        const QString value = args.takeFirst();
        if (option == "--device") {
            live.device = value;
        } else if (option == "--sim-images") {
            live.simImages = value;
        } else if (option == "--sim-save") {
            live.simSave = value;
        } else if (option == "--sim-faults") {
            live.simFaults = value;
        } else if (option == "--timeout") {
            if (!ParseTimeout(value, live.timeoutSeconds)) {
                QTextStream(stderr)
                    << "korvelctl: --timeout needs seconds above 0 and at most "
                    << QString::number(kMaxTimeoutSeconds, 'f', 0) << ", found '" << value << "'\n";
                return korvel::kExitBadInput;
            }
        } else {
            return Usage();
        }
    }
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (command == "info" || command == "dump" || command == "apply") {
        return korvel::RunLiveCommand(live, command, args);
    }
    if (command == "firmware")
        return korvel::RunFirmwareCommand(live, args);
    if (command == "factory-reset")
        return korvel::RunFactoryResetCommand(live, args);
    if (korvel::IsFileCommand(command))
        return korvel::RunFileCommand(live, command, args);
    if (korvel::IsSlotCommand(command))
        return korvel::RunSlotCommand(live, command, args);
    if (command == "replay")
        return korvel::RunReplayCommand(args);
    if (command == "curve")
        return korvel::RunCurveCommand(args);
    if (command == "response")
        return korvel::RunResponseCommand(args);
    if (command == "eq-export" || command == "eq-import")
        return korvel::RunEqFileCommand(live, command, args);
    if (command == "sim-stream")
        return korvel::RunSimStreamCommand(args);
    return Usage();
}
