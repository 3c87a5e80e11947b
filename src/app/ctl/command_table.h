#pragma once
// Every korvelctl command, once: its name, its arguments and one line of help, and what runs
// it. The table both dispatches and prints the commands of --help.

#include <QString>
#include <QStringList>

#include <span>

#include "app/ctl/live_options.h"

namespace korvel {

struct CtlCommand {
    const char* name;
    const char* usage;  // the arguments after the name; empty when it takes none
    const char* help;
    int (*run)(const LiveOptions& options, const QString& name, const QStringList& args);
};

std::span<const CtlCommand> CtlCommands();
// The command of that name, or nothing.
const CtlCommand* FindCtlCommand(const QString& name);
// "  NAME USAGE   HELP" for every command, one line each, the help texts in one column.
QString CtlCommandHelp();

// The command's usage line on stderr ("usage: korvelctl [options] backup FILE.ini"); returns the
// status of bad arguments.
int CtlCommandUsage(const QString& name);

// What was wrong on stderr, then the short usage; returns the status of bad options.
int CtlUsageProblem(const QString& problem = {});

}  // namespace korvel
