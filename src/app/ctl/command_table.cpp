/*
 * Holds the single table of korvelctl commands. Lookup by name, the --help listing and each
 * command's usage line all walk kCommands, so one row makes a command both dispatchable and
 * listed. Rows whose runner has a different signature are wrapped in lambdas without captures,
 * which convert to the plain function pointer that CtlCommand holds. Both usage helpers write to
 * stderr and return kExitBadInput.
 */
#include "app/ctl/command_table.h"

#include <QTextStream>

#include <algorithm>
#include <array>

#include "app/ctl/autoeq_command.h"
#include "app/ctl/ctl_console.h"
#include "app/ctl/curve_command.h"
#include "app/ctl/eq_file_commands.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/file_commands.h"
#include "app/ctl/maintenance_commands.h"
#include "app/ctl/replay_command.h"
#include "app/ctl/response_command.h"
#include "app/ctl/slot_commands.h"
#include "app/ctl/udev_rule.h"

namespace korvel {

namespace {

// The help texts start in this column, or two spaces after a longer name and usage.
constexpr int kHelpColumn = 25;

// The rule text is printed as it is; any argument is refused with the short usage.
int RunUdevRule(const LiveOptions&, const QString& name, const QStringList& args) {
    if (!args.isEmpty())
        return CtlUsageProblem(name + " takes no arguments");
    QTextStream(stdout) << kUdevRuleText;
    return kExitOk;
}

// The array's type and size are deduced from the rows, and their order is the order of the --help
// listing. A lambda here must capture nothing, or it could not become the run pointer.
constexpr std::array kCommands = {
    CtlCommand{"info", "", "print the processor's model fields as JSON", &RunLiveCommand},
    CtlCommand{"dump", "", "read the whole processor and print its model as JSON", &RunLiveCommand},
    CtlCommand{"apply", "EDIT.json", "merge an edit into the model and write it to the processor",
               &RunLiveCommand},
    CtlCommand{"firmware", "FILE.img", "update the firmware (a backup first; --no-backup skips it)",
               [](const LiveOptions& o, const QString&, const QStringList& a) {
                   return RunFirmwareCommand(o, a);
               }},
    CtlCommand{"factory-reset", "--yes", "restore the processor's factory settings",
               [](const LiveOptions& o, const QString&, const QStringList& a) {
                   return RunFactoryResetCommand(o, a);
               }},
    CtlCommand{"save-preset", "FILE.txt", "save the current settings to a single-preset file",
               &RunFileCommand},
    CtlCommand{"load-preset", "FILE.txt", "load a single-preset file into the processor",
               &RunFileCommand},
    CtlCommand{"backup", "FILE.ini", "save the processor's whole preset memory to a file",
               &RunFileCommand},
    CtlCommand{"restore", "FILE.ini", "write a whole-device file into the processor",
               &RunFileCommand},
    CtlCommand{"preset-store", "SLOT NAME",
               "store the current settings into slot 0..6 (0 the default) by name",
               &RunSlotCommand},
    CtlCommand{"preset-load", "SLOT", "take a preset slot (0..6) into use", &RunSlotCommand},
    CtlCommand{"preset-delete", "SLOT...", "delete preset slots (1..6)", &RunSlotCommand},
    CtlCommand{"replay", "STREAM", "run the console's protocol logic on a recorded conversation",
               [](const LiveOptions&, const QString&, const QStringList& a) {
                   return RunReplayCommand(a);
               }},
    CtlCommand{"curve", "CHANNEL.json", "print the response curve of one channel",
               [](const LiveOptions&, const QString&, const QStringList& a) {
                   return RunCurveCommand(a);
               }},
    CtlCommand{"response", "CHANNEL.json [HZ...]",
               "print the filters' true response in dB at each frequency",
               [](const LiveOptions&, const QString&, const QStringList& a) {
                   return RunResponseCommand(a);
               }},
    CtlCommand{"eq-export", "OUTPUT FILE [--rew]",
               "write an output's equaliser as filter text (APO or REW)", &RunEqFileCommand},
    CtlCommand{"eq-import", "OUTPUT FILE",
               "take the peaking filters of a filter text into an output", &RunEqFileCommand},
    CtlCommand{"autoeq", "MEASUREMENT [OPTIONS]",
               "fit equaliser bands to a measurement (autoeq --help: its options)",
               &RunAutoEqCommand},
    CtlCommand{"sim-stream", "SPEC", "record a whole conversation with the simulated processor",
               [](const LiveOptions&, const QString&, const QStringList& a) {
                   return RunSimStreamCommand(a);
               }},
    CtlCommand{"udev-rule", "", "print the udev rule that gives the logged-in user the processor",
               &RunUdevRule},
};

}  // namespace

std::span<const CtlCommand> CtlCommands() {
    return kCommands;
}

// A linear scan with exact, case-sensitive comparison; if two rows shared a name, the first would
// always win.
const CtlCommand* FindCtlCommand(const QString& name) {
    for (const CtlCommand& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QString CtlCommandHelp() {
    QString text;
    for (const CtlCommand& command : kCommands) {
        QString call = command.name;
        // A command without arguments gets no trailing space, so the padding below starts right
        // after its name.
        if (*command.usage != '\0')
            call += QStringLiteral(" ") + command.usage;
        // Pads to column 25, or two spaces past a longer call. "backup FILE.ini" (15 characters)
        // is padded to 25; "eq-export OUTPUT FILE [--rew]" (29 characters) is padded to 31.
        text += QStringLiteral("  ") +
                call.leftJustified(std::max<qsizetype>(kHelpColumn, call.size() + 2)) +
                command.help + QStringLiteral("\n");
    }
    return text;
}

// The name is printed even when it is unknown, only without a usage. The flush is needed because
// CtlErr is one long-lived buffered stream.
int CtlCommandUsage(const QString& name) {
    const CtlCommand* command = FindCtlCommand(name);
    CtlErr() << "usage: korvelctl [options] " << name;
    if (command && *command->usage != '\0')
        CtlErr() << " " << command->usage;
    CtlErr() << "\n";
    CtlErr().flush();
    return kExitBadInput;
}

int CtlUsageProblem(const QString& problem) {
    // A local stream that flushes when it is destroyed at return, separate from the CtlErr buffer.
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "korvelctl: " << problem << "\n";
    err << "usage: korvelctl [OPTIONS] COMMAND [ARGS] (korvelctl --help lists them)\n";
    return kExitBadInput;
}

}  // namespace korvel
