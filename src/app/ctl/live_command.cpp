/*
 * Runs info, dump and apply against a real or simulated processor. Each opens a console and waits
 * for the processor's info under one deadline. It then prints the info or the whole model as JSON
 * on stdout, or writes the edit file. Every exit after Open goes through finish, so the console's
 * Finish sees the status.
 */
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTextStream>

#include "app/ctl/command_table.h"
#include "app/ctl/ctl_console.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/live_options.h"
#include "app/ctl/output_files.h"
#include "host/console_host.h"
#include "host/edit_writer.h"
#include "host/model_json.h"
#include "host/regular_file.h"
#include "host/wait_until.h"

namespace korvel {

namespace {

QString Seconds(double s) {
    return QString::number(s) + " s";
}

}  // namespace

int RunLiveCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    const bool apply = command == "apply";
    // apply needs exactly one argument; info and dump take none.
    if (apply ? args.size() != 1 : !args.isEmpty()) {
        if (apply)
            return CtlCommandUsage(command);
        return CtlUsageProblem(command + " takes no arguments");
    }
    auto console = CtlConsole::Open(options);
    if (!console)
        return kExitBadInput;
    // From here on every exit saves the simulated processor's images (--sim-save), failures
    // included.
    auto finish = [&](int status) { return console->Finish(status); };

    // The edit is read before any wait, so an unreadable or oversized file fails at once.
    QByteArray edit;
    if (apply) {
        QString readError;
        if (!ReadRegularFile(args[0], kMaxModelJsonBytes, "an edit", &edit, &readError)) {
            CtlErr() << "korvelctl: " << readError << "\n";
            return finish(kExitBadInput);
        }
    }

    ConsoleHost& host = console->host();
    LinkState& st = host.state();
    // As the window does once it has shown a read: after a removal the next connection must
    // deliver every part again.
    QObject::connect(&host, &ConsoleHost::deviceRemoved, [&st] { st.completionBits = 0; });
    // One deadline covers the info wait, the whole read and the edit write together.
    const QDeadlineTimer deadline = DeadlineAfter(options.timeoutSeconds);

    // Prints what did not happen in time and, when given, its consequence, then exits with
    // kExitNoAnswer.
    auto timedOut = [&](const QString& what, const QString& consequence = {}) {
        CtlErr() << "korvelctl: " << what << " within " << Seconds(options.timeoutSeconds) << "\n";
        if (!consequence.isEmpty())
            CtlErr() << "korvelctl: " << consequence << "\n";
        return finish(kExitNoAnswer);
    };
    // A failed write to stdout turns an otherwise successful command into kExitOutputFailed.
    auto print = [&](const QJsonObject& json) {
        QString writeError;
        if (!WriteStdout(QJsonDocument(json).toJson(), &writeError)) {
            CtlErr() << "korvelctl: " << writeError << "\n";
            return finish(kExitOutputFailed);
        }
        return finish(kExitOk);
    };

    if (const int status = console->WaitForInfo(deadline); status != kExitOk)
        return finish(status);
    // An OK status without info still times out. The message tells a connected but silent
    // processor apart from a missing one.
    if (!st.infoReceived)
        return timedOut(host.connected() ? QString("the processor did not answer")
                                         : console->Missing());
    if (command == "info")
        return print(ModelInfoToJson(host.params()));
    if (command == "dump") {
        // dump also waits until no removal is pending, so params are not printed while a removal
        // is under way.
        if (!WaitUntil(deadline, [&] { return WholeReadDone(st) && !host.removalPending(); }))
            return timedOut(host.connected() ? QString("the processor did not complete the read")
                                             : console->Missing());
        return print(ModelToJson(host.params()));
    }

    // The count of reports written is sampled before the write; e.g. 120 before and 134 after
    // reports 14.
    const long before = host.reportsWritten();
    const EditWriteResult result = WriteEditToProcessor(
        host, edit, deadline,
        [](const QString& line) { CtlErr() << "korvelctl: " << line << "\n"; });
    switch (result.status) {
        case EditWriteResult::Status::Refused:
            // A refused edit is reported under the edit file's path.
            CtlErr() << args[0] << ": " << result.message << "\n";
            return finish(kExitBadInput);
        case EditWriteResult::Status::TimedOut:
            return timedOut(result.message, "the edit was not written whole");
        case EditWriteResult::Status::Written:
            break;
    }
    CtlErr() << "korvelctl: edit written (" << (host.reportsWritten() - before)
             << " reports sent meanwhile, polls included)\n";
    return finish(kExitOk);
}

}  // namespace korvel
