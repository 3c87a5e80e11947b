#include "app/ctl/preset_session.h"

#include <QDateTime>
#include <QObject>
#include <QTextStream>

#include "app/ctl/exit_status.h"
#include "app/ctl/link_watch.h"
#include "app/ctl/live_options.h"
#include "host/console_host.h"
#include "host/wait_until.h"
#include "link/hid_backend.h"

namespace korvel {

namespace {

constexpr qint64 kProgressEveryMs = 50;

QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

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
    return kExitNoAnswer;
}

}  // namespace

int RunPresetJob(const LiveOptions& options, const PresetJob& job, const QString& done) {
    QString error;
    auto backend = MakeBackend(options, error);
    if (!backend) {
        Err() << "korvelctl: " << error << "\n";
        return kExitBadInput;
    }
    link::HidBackend& backendRef = *backend;
    ConsoleHost host(std::move(backend));
    const LinkWatch watch(host);
    QObject::connect(&host, &ConsoleHost::alert,
                     [](const QString& text) { Err() << text << "\n"; });
    host.Start();
    const QDeadlineTimer deadline = DeadlineAfter(options.timeoutSeconds);
    // A processor that is plugged in but cannot be used ends the command before the job.
    const LinkState& st = host.state();
    WaitUntil(deadline, [&] { return st.infoReceived || watch.blocked(); });
    int status = kExitOk;
    if (!st.infoReceived && watch.blocked()) {
        status = watch.ReportBlocked();
    } else {
        const PresetJobResult result = job(host, deadline);
        status = ExitStatus(result.status);
        Err() << "korvelctl: " << (result.ok() ? done : result.message) << "\n";
    }
    if (!SaveSimImages(backendRef, options, error)) {
        Err() << "korvelctl: " << error << "\n";
        if (status == kExitOk)
            status = kExitOutputFailed;
    }
    Err().flush();
    return status;
}

ProgressLine::~ProgressLine() {
    if (shown_) {
        Err() << "\n";
        Err().flush();
    }
}

void ProgressLine::operator()(int blocks, int total) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool last = blocks >= total;
    if (complete_ || (!last && lastMs_ >= 0 && now - lastMs_ < kProgressEveryMs))
        return;
    lastMs_ = now;
    complete_ = last;
    shown_ = true;
    Err() << "\rkorvelctl: " << what_ << " " << blocks << "/" << total << " blocks";
    Err().flush();
}

int UsageError(const QString& usage) {
    Err() << "usage: korvelctl [options] " << usage << "\n";
    Err().flush();
    return kExitBadInput;
}

}  // namespace korvel
