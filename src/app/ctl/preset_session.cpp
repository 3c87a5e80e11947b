/*
 * Runs one preset job inside a console session and draws block-transfer progress lines.
 * RunPresetJob waits for the processor's info, calls the job synchronously with the same deadline,
 * maps its status to an exit code, and ends through console->Finish.
 */
#include "app/ctl/preset_session.h"

#include <QDateTime>
#include <QObject>
#include <QTextStream>

#include "app/ctl/ctl_console.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/live_options.h"
#include "host/console_host.h"
#include "host/wait_until.h"

namespace korvel {

namespace {

constexpr qint64 kProgressEveryMs = 50;

int ExitStatus(PresetJobResult::Status status) {
    switch (status) {
        case PresetJobResult::Status::Done:
            return kExitOk;
        case PresetJobResult::Status::Refused:
            return kExitBadInput;
        case PresetJobResult::Status::NoAnswer:
            return kExitNoAnswer;
        case PresetJobResult::Status::WriteFailed:
            return kExitOutputFailed;
    }
    // Reached only for a status value none of the cases names.
    return kExitNoAnswer;
}

}  // namespace

int RunPresetJob(const LiveOptions& options, const PresetJob& job, const QString& done) {
    auto console = CtlConsole::Open(options);
    if (!console)
        return kExitBadInput;
    const QDeadlineTimer deadline = DeadlineAfter(options.timeoutSeconds);
    // A processor that is plugged in but cannot be used ends the command before the job.
    int status = console->WaitForInfo(deadline);
    if (status == kExitOk) {
        // The job gets the deadline the info wait already used, so both share one time budget.
        const PresetJobResult result = job(console->host(), deadline);
        status = ExitStatus(result.status);
        // Success prints the caller's done text; any other result prints the job's own message.
        CtlErr() << "korvelctl: " << (result.ok() ? done : result.message) << "\n";
    }
    // Finish runs whether or not the job ran, so the simulated images are saved on every outcome
    // after Open.
    return console->Finish(status);
}

ProgressLine::~ProgressLine() {
    // The line feed is printed only if a progress line was drawn.
    if (shown_) {
        CtlErr() << "\n";
        CtlErr().flush();
    }
}

void ProgressLine::operator()(int blocks, int total) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool last = blocks >= total;
    // lastMs_ of -1 lets the first call through. With calls at 0, 30 and 60 ms, the one at 30 is
    // skipped; the final call (blocks >= total) always shows, and nothing shows after it.
    if (complete_ || (!last && lastMs_ >= 0 && now - lastMs_ < kProgressEveryMs))
        return;
    lastMs_ = now;
    complete_ = last;
    shown_ = true;
    CtlErr() << "\rkorvelctl: " << what_ << " " << blocks << "/" << total << " blocks";
    CtlErr().flush();
}

int UsageError(const QString& usage) {
    CtlErr() << "usage: korvelctl [options] " << usage << "\n";
    CtlErr().flush();
    return kExitBadInput;
}

}  // namespace korvel
