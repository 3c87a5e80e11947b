#include "app/ctl/replay_command.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <deque>
#include <memory>

#include "core/protocol/commands.h"
#include "core/protocol/report_stream.h"
#include "core/sync/replayer.h"
#include "host/model_json.h"
#include "sim/sim_processor.h"

namespace korvel {

namespace {

QTextStream& Out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

int Usage(const QString& why) {
    Err() << "korvelctl replay: " << why << "\n"
          << "usage: korvelctl replay STREAM [--apply EDIT.json] [--model-json OUT.json]\n";
    Err().flush();
    return 2;
}

bool ReadFile(const QString& path, QByteArray& bytes, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QString("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    bytes = f.readAll();
    return true;
}

void Print(const std::vector<HidReport>& sent) {
    for (const auto& r : sent)
        Out() << QString::fromStdString(FormatStreamLine('>', r)) << "\n";
}

}  // namespace

int RunReplayCommand(const QStringList& args) {
    QString streamPath, editPath, jsonPath;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--apply" || a == "--model-json") {
            if (i + 1 >= args.size())
                return Usage(a + " needs a file name");
            (a == "--apply" ? editPath : jsonPath) = args[++i];
        } else if (a.startsWith("--")) {
            return Usage("unknown option " + a);
        } else if (streamPath.isEmpty()) {
            streamPath = a;
        } else {
            return Usage("more than one stream given");
        }
    }
    if (streamPath.isEmpty())
        return Usage("no stream given");

    QByteArray text, edit;
    QString error;
    if (!ReadFile(streamPath, text, error))
        return Usage(error);
    if (!editPath.isEmpty() && !ReadFile(editPath, edit, error))
        return Usage(error);

    std::vector<StreamLine> lines;
    std::string parseError;
    if (!ParseReportStream(text.toStdString(), lines, parseError)) {
        Err() << streamPath << ": " << QString::fromStdString(parseError) << "\n";
        return 2;
    }

    auto replayer = std::make_unique<Replayer>();
    for (const auto& line : lines) {
        if (line.direction != '<')
            continue;  // the console's own side of a recording
        Print(replayer->Feed(line.report));
    }
    if (!editPath.isEmpty()) {
        const QString fault = ApplyModelEdit(replayer->core().params, edit);
        if (!fault.isEmpty()) {
            Err() << editPath << ": " << fault << "\n";
            return 2;
        }
        if (!replayer->core().state.timer4Running) {
            Err() << "note: the system image was never received, so the console writes nothing\n";
        }
        Print(replayer->SyncUntilQuiet());
    }
    if (!jsonPath.isEmpty()) {
        QFile f(jsonPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Err() << "cannot write " << jsonPath << ": " << f.errorString() << "\n";
            return 2;
        }
        f.write(QJsonDocument(ModelToJson(replayer->core().params)).toJson());
    }
    Out().flush();
    return 0;
}

int RunSimStreamCommand(const QStringList& args) {
    if (args.isEmpty() || args.size() > 2) {
        Err() << "usage: korvelctl sim-stream SPEC [EDIT.json]\n";
        return 2;
    }
    std::string specError;
    const auto spec = sim::ParseSimSpec(args[0].toStdString(), &specError);
    if (!spec) {
        Err() << "korvelctl sim-stream: " << QString::fromStdString(specError) << "\n";
        return 2;
    }
    QByteArray edit;
    QString error;
    if (args.size() == 2 && !ReadFile(args[1], edit, error)) {
        Err() << error << "\n";
        return 2;
    }
    sim::SimProcessor device(*spec);
    auto console = std::make_unique<Replayer>();
    std::deque<HidReport> toDevice;
    toDevice.push_back(sim::MakeReport(cmd::DeviceInfoRequest()));
    auto converse = [&] {
        while (!toDevice.empty()) {
            const HidReport r = toDevice.front();
            toDevice.pop_front();
            Out() << QString::fromStdString(FormatStreamLine('>', r)) << "\n";
            for (const auto& reply : device.Handle(r)) {
                Out() << QString::fromStdString(FormatStreamLine('<', reply)) << "\n";
                for (const auto& sent : console->Feed(reply))
                    toDevice.push_back(sent);
            }
        }
    };
    Out() << "# conversation of the console with a simulated " << args[0] << "\n";
    converse();
    if (!edit.isEmpty()) {
        const QString fault = ApplyModelEdit(console->core().params, edit);
        if (!fault.isEmpty()) {
            Err() << args[1] << ": " << fault << "\n";
            return 2;
        }
        Out() << "# after an edit\n";
        for (const auto& sent : console->SyncUntilQuiet())
            toDevice.push_back(sent);
        converse();
    }
    Out().flush();
    return 0;
}

}  // namespace korvel
