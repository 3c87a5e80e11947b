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
#include "app/ctl/udev_rule.h"

namespace {

constexpr double kMaxTimeoutSeconds = 1e6;

// Every option and command, one line each.
constexpr char kHelp[] =
    "usage: korvelctl [OPTIONS] COMMAND [ARGS]\n"
    "The KORVEL console's command-line tool: talks to a processor (real or simulated) or works on\n"
    "files and recordings.\n"
    "\n"
    "options (before the command; for the commands that talk to a processor):\n"
    "  --device auto|sim:SPEC   the real processor over USB (default) or a simulated one "
    "(sim:R12)\n"
    "  --sim-images DIR         start the simulated processor from DIR/*.bin\n"
    "  --sim-save DIR           write the simulated processor's memory to DIR/*.bin on every exit\n"
    "  --sim-faults LIST        simulated faults: drop=P,corrupt=P,unplug=N,seed=S,slow=MS,...\n"
    "  --timeout SECONDS        give up after this long (0 < SECONDS <= 1000000, default 30)\n"
    "  -h, --help               print this help and exit\n"
    "  --version                print the version and exit\n"
    "\n"
    "commands:\n"
    "  info                     print the processor's model fields as JSON\n"
    "  dump                     read the whole processor and print its model as JSON\n"
    "  apply EDIT.json          merge an edit into the model and write it to the processor\n"
    "  firmware FILE.img        update the firmware (a backup first; --no-backup skips it)\n"
    "  factory-reset --yes      restore the processor's factory settings\n"
    "  save-preset FILE.txt     save the current settings to a single-preset file\n"
    "  load-preset FILE.txt     load a single-preset file into the processor\n"
    "  backup FILE.ini          save the processor's whole preset memory to a file\n"
    "  restore FILE.ini         write a whole-device file into the processor\n"
    "  preset-store SLOT NAME   store the current settings into slot 0..6 (0 the default) by name\n"
    "  preset-load SLOT         take a preset slot (0..6) into use\n"
    "  preset-delete SLOT...    delete preset slots (1..6)\n"
    "  replay STREAM            run the console's protocol logic on a recorded conversation\n"
    "  curve CHANNEL.json       print the response curve of one channel\n"
    "  response CHANNEL.json [HZ...]  print the filters' true response in dB at each frequency\n"
    "  eq-export OUTPUT FILE [--rew]  write an output's equaliser as filter text (APO or REW)\n"
    "  eq-import OUTPUT FILE    take the peaking filters of a filter text into an output\n"
    "  sim-stream SPEC          record a whole conversation with the simulated processor\n"
    "  udev-rule                print the udev rule that gives the logged-in user the processor\n"
    "\n"
    "exit status: 0 done; 2 bad options or input; 3 the processor did not answer or stopped;\n"
    "4 an output file could not be written; 5 the processor did not take an update or reset;\n"
    "6 a processor is plugged in but cannot be used (no access to it: the line printed names\n"
    "the command that installs the udev rule; or USB HID access could not start).\n";

constexpr char kShortUsage[] =
    "usage: korvelctl [OPTIONS] COMMAND [ARGS] (korvelctl --help lists them)\n";

// A short usage on stderr, after what was wrong; the status of bad options.
int Usage(const QString& problem = {}) {
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "korvelctl: " << problem << "\n";
    err << kShortUsage;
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
        return Usage("a command is needed");
    korvel::LiveOptions live;
    while (!args.isEmpty() && args.first().startsWith("-")) {
        const QString option = args.takeFirst();
        if (option == "-h" || option == "--help") {
            QTextStream(stdout) << kHelp;
            return korvel::kExitOk;
        }
        if (option == "--version") {
            QTextStream(stdout) << "korvelctl " << KORVEL_VERSION << "\n";
            return korvel::kExitOk;
        }
        static const QStringList kWithValue = {"--device", "--sim-images", "--sim-save",
                                               "--sim-faults", "--timeout"};
        if (!kWithValue.contains(option))
            return Usage("unknown option " + option);
        if (args.isEmpty())
            return Usage(option + " needs a value");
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
        }
    }
    if (args.isEmpty())
        return Usage("a command is needed");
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
    if (command == "udev-rule" && args.isEmpty()) {
        QTextStream(stdout) << korvel::kUdevRuleText;
        return korvel::kExitOk;
    }
    if (command == "udev-rule")
        return Usage("udev-rule takes no arguments");
    return Usage("unknown command " + command);
}
