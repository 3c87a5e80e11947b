// korvelctl: the console's command-line tool.

#include <QCoreApplication>
#include <QTextStream>

#include <cmath>

#include "app/ctl/command_table.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/live_options.h"

namespace {

// This is the upper bound for --timeout; its whole-number text also appears in the error message.
constexpr double kMaxTimeoutSeconds = 1e6;

// Every option, one line each; the commands follow from their table.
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
    "commands:\n";

// After the commands.
constexpr char kHelpEnd[] =
    "\n"
    "exit status: 0 done; 2 bad options or input; 3 the processor did not answer or stopped;\n"
    "4 an output file could not be written; 5 the processor did not take an update or reset;\n"
    "6 a processor is plugged in but cannot be used (no access to it: the line printed names\n"
    "the command that installs the udev rule; or USB HID access could not start).\n";

// Seconds above 0 and at most kMaxTimeoutSeconds; not a number, infinity or anything else is
// refused, as it would never time out.
bool ParseTimeout(const QString& text, double& seconds) {
    // Values like "0", "-1", "1e7", "inf" and "nan" are refused, while "0.5" and "1e6" are
    // accepted. On refusal, seconds is left unchanged.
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
    // The program name is dropped, so args holds only options, the command and its arguments.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return korvel::CtlUsageProblem("a command is needed");
    korvel::LiveOptions live;
    // Options are read only before the command; the first argument without a leading dash ends
    // them. In "korvelctl --timeout 5 response ch.json", the timeout becomes 5, the command is
    // response and its arguments are [ch.json]. A dash argument after the command goes to the
    // command unread.
    while (!args.isEmpty() && args.first().startsWith("-")) {
        const QString option = args.takeFirst();
        // Help returns at once, so options after it are never checked.
        if (option == "-h" || option == "--help") {
            QTextStream(stdout) << kHelp << korvel::CtlCommandHelp() << kHelpEnd;
            return korvel::kExitOk;
        }
        if (option == "--version") {
            QTextStream(stdout) << "korvelctl " << KORVEL_VERSION << "\n";
            return korvel::kExitOk;
        }
        static const QStringList kWithValue = {"--device", "--sim-images", "--sim-save",
                                               "--sim-faults", "--timeout"};
        // Any other dash option is refused. A value-taking option consumes the next argument even
        // when it starts with a dash, so "--device --timeout" sets the device to "--timeout".
        if (!kWithValue.contains(option))
            return korvel::CtlUsageProblem("unknown option " + option);
        if (args.isEmpty())
            return korvel::CtlUsageProblem(option + " needs a value");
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
            // A bad timeout gets its own message and kExitBadInput instead of the general usage
            // problem. A repeated option keeps its last value.
            if (!ParseTimeout(value, live.timeoutSeconds)) {
                QTextStream(stderr)
                    << "korvelctl: --timeout needs seconds above 0 and at most "
                    << QString::number(kMaxTimeoutSeconds, 'f', 0) << ", found '" << value << "'\n";
                return korvel::kExitBadInput;
            }
        }
    }
    // Options given without any command end here.
    if (args.isEmpty())
        return korvel::CtlUsageProblem("a command is needed");
    const QString name = args.takeFirst();
    const korvel::CtlCommand* command = korvel::FindCtlCommand(name);
    if (!command)
        return korvel::CtlUsageProblem("unknown command " + name);
    // The command receives its own name and the remaining arguments; the live options are passed
    // on unchecked, apart from the timeout.
    return command->run(live, name, args);
}
