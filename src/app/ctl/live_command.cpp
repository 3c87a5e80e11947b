#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>

#include <functional>

#include "app/ctl/live_options.h"
#include "host/console_host.h"
#include "host/model_json.h"
#include "link/hid_backend.h"

namespace korvel {

namespace {

QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

// Runs the event loop until done() holds or the time runs out. Returns false on time-out.
bool RunUntil(QElapsedTimer& clock, double timeoutSeconds, const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    bool ok = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        } else if (clock.elapsed() > timeoutSeconds * 1000) {
            loop.quit();
        }
    });
    check.start(5);
    loop.exec();
    return ok;
}

}  // namespace

int RunLiveCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    QByteArray edit;
    if (command == "apply") {
        if (args.size() != 1) {
            Err() << "usage: korvelctl [options] apply EDIT.json\n";
            return 2;
        }
        QFile f(args[0]);
        if (!f.open(QIODevice::ReadOnly)) {
            Err() << "cannot read " << args[0] << ": " << f.errorString() << "\n";
            return 2;
        }
        edit = f.readAll();
    } else if (!args.isEmpty()) {
        Err() << "korvelctl " << command << " takes no arguments\n";
        return 2;
    }

    QString error;
    auto backend = MakeBackend(options, error);
    if (!backend) {
        Err() << "korvelctl: " << error << "\n";
        return 2;
    }
    link::HidBackend& backendRef = *backend;
    ConsoleHost host(std::move(backend));
    bool foreign = false;
    QObject::connect(&host, &ConsoleHost::foreignDevice, [&] { foreign = true; });
    QObject::connect(&host, &ConsoleHost::alert,
                     [](const QString& text) { Err() << text << "\n"; });
    host.Start();
    QElapsedTimer clock;
    clock.start();

    auto finish = [&](int status) {
        QString saveError;
        if (!SaveSimImages(backendRef, options, saveError)) {
            Err() << "korvelctl: " << saveError << "\n";
            if (status == 0)
                status = 2;
        }
        Err().flush();
        return status;
    };
    auto timedOut = [&](const char* what) {
        if (foreign) {
            Err() << "USBD_PID_FS: a device of the vendor with an unknown product ID was found\n";
        } else if (!host.connected()) {
            Err() << "korvelctl: no processor found within " << options.timeoutSeconds << " s\n";
        } else {
            Err() << "korvelctl: the processor did not " << what << " within "
                  << options.timeoutSeconds << " s\n";
        }
        return finish(3);
    };

    LinkState& st = host.state();
    if (!RunUntil(clock, options.timeoutSeconds, [&] { return st.infoReceived || foreign; }) ||
        foreign) {
        return timedOut("answer");
    }
    if (command == "info") {
        QTextStream(stdout) << QJsonDocument(ModelInfoToJson(host.params())).toJson();
        return finish(0);
    }
    const bool read = RunUntil(clock, options.timeoutSeconds, [&] { return WholeReadDone(st); });
    if (!read)
        return timedOut("complete the read");
    if (command == "dump") {
        QTextStream(stdout) << QJsonDocument(ModelToJson(host.params())).toJson();
        return finish(0);
    }
    const QString fault = ApplyModelEdit(host.params(), edit);
    if (!fault.isEmpty()) {
        Err() << args[0] << ": " << fault << "\n";
        return finish(2);
    }
    host.ResetQuietTicks();
    const long before = host.reportsWritten();
    const bool written = RunUntil(clock, options.timeoutSeconds, [&] {
        return host.quietSyncTicks() >= 1 && host.TransmitIdle();
    });
    if (!written)
        return timedOut("take the edit");
    Err() << "korvelctl: edit written (" << (host.reportsWritten() - before)
          << " reports sent meanwhile, polls included)\n";
    return finish(0);
}

}  // namespace korvel
