#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTextStream>

#include "app/ctl/exit_status.h"
#include "app/ctl/link_watch.h"
#include "app/ctl/live_options.h"
#include "app/ctl/output_files.h"
#include "host/console_host.h"
#include "host/edit_writer.h"
#include "host/model_json.h"
#include "host/regular_file.h"
#include "host/wait_until.h"
#include "link/hid_backend.h"

namespace korvel {

namespace {

QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

QString Seconds(double s) {
    return QString::number(s) + " s";
}

}  // namespace

int RunLiveCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    const bool apply = command == "apply";
    if (apply ? args.size() != 1 : !args.isEmpty()) {
        Err() << (apply ? "usage: korvelctl [options] apply EDIT.json\n"
                        : "korvelctl " + command + " takes no arguments\n");
        return kExitBadInput;
    }
    QString error;
    auto backend = MakeBackend(options, error);
    if (!backend) {
        Err() << "korvelctl: " << error << "\n";
        return kExitBadInput;
    }
    // From here on every exit saves the simulated processor's images (--sim-save), failures
    // included.
    link::HidBackend& backendRef = *backend;
    auto finish = [&](int status) {
        QString saveError;
        if (!SaveSimImages(backendRef, options, saveError)) {
            Err() << "korvelctl: " << saveError << "\n";
            if (status == kExitOk)
                status = kExitOutputFailed;
        }
        Err().flush();
        return status;
    };

    QByteArray edit;
    if (apply) {
        QString readError;
        if (!ReadRegularFile(args[0], kMaxModelJsonBytes, "an edit", &edit, &readError)) {
            Err() << "korvelctl: " << readError << "\n";
            return finish(kExitBadInput);
        }
    }

    ConsoleHost host(std::move(backend));
    const LinkWatch watch(host);
    QObject::connect(&host, &ConsoleHost::alert,
                     [](const QString& text) { Err() << text << "\n"; });
    LinkState& st = host.state();
    // As the window does once it has shown a read: after a removal the next connection must
    // deliver every part again.
    QObject::connect(&host, &ConsoleHost::deviceRemoved, [&st] { st.completionBits = 0; });
    host.Start();
    const QDeadlineTimer deadline = DeadlineAfter(options.timeoutSeconds);

    auto timedOut = [&](const QString& what, const QString& consequence = {}) {
        Err() << "korvelctl: " << what << " within " << Seconds(options.timeoutSeconds) << "\n";
        if (!consequence.isEmpty())
            Err() << "korvelctl: " << consequence << "\n";
        return finish(kExitNoAnswer);
    };
    auto print = [&](const QJsonObject& json) {
        QString writeError;
        if (!WriteStdout(QJsonDocument(json).toJson(), &writeError)) {
            Err() << "korvelctl: " << writeError << "\n";
            return finish(kExitOutputFailed);
        }
        return finish(kExitOk);
    };

    const auto gone = [&] {
        return host.linkMark().connections == 0 ? "no processor was found"
                                                : "the processor went away and did not come back";
    };
    WaitUntil(deadline, [&] { return st.infoReceived || watch.blocked(); });
    if (!st.infoReceived && watch.blocked())
        return finish(watch.ReportBlocked());
    if (!st.infoReceived)
        return timedOut(host.connected() ? "the processor did not answer" : gone());
    if (command == "info")
        return print(ModelInfoToJson(host.params()));
    if (command == "dump") {
        if (!WaitUntil(deadline, [&] { return WholeReadDone(st) && !host.removalPending(); }))
            return timedOut(host.connected() ? "the processor did not complete the read" : gone());
        return print(ModelToJson(host.params()));
    }

    const long before = host.reportsWritten();
    const EditWriteResult result = WriteEditToProcessor(
        host, edit, deadline, [](const QString& line) { Err() << "korvelctl: " << line << "\n"; });
    switch (result.status) {
        case EditWriteResult::Status::Refused:
            Err() << args[0] << ": " << result.message << "\n";
            return finish(kExitBadInput);
        case EditWriteResult::Status::TimedOut:
            return timedOut(result.message, "the edit was not written whole");
        case EditWriteResult::Status::Written:
            break;
    }
    Err() << "korvelctl: edit written (" << (host.reportsWritten() - before)
          << " reports sent meanwhile, polls included)\n";
    return finish(kExitOk);
}

}  // namespace korvel
