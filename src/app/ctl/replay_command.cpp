/*
 * Two offline commands. replay feeds the processor's side of a recorded report stream to a
 * Replayer and prints what the console sends back, optionally after an edit and with the final
 * model saved as JSON. sim-stream runs a simulated processor against a Replayer and prints the
 * whole conversation. Both write '>' lines for reports to the processor and '<' for replies, and
 * end through FinishOutput.
 */
#include "app/ctl/replay_command.h"

#include "app/ctl/exit_status.h"
#include "app/ctl/output_files.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <deque>
#include <memory>

#include "core/protocol/commands.h"
#include "core/protocol/report_stream.h"
#include "core/sync/replayer.h"
#include "host/model_edit.h"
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

// Prints the reason, then the usage line, and returns the bad-input status.
int Usage(const QString& why) {
    Err() << "korvelctl replay: " << why << "\n"
          << "usage: korvelctl replay STREAM [--apply EDIT.json] [--model-json OUT.json]\n";
    Err().flush();
    return kExitBadInput;
}

// Reads the whole file; a failure message names the path and Qt's error.
bool ReadFile(const QString& path, QByteArray& bytes, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QString("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    bytes = f.readAll();
    return true;
}

// Each report the console sends is printed as a '>' stream line.
void Print(const std::vector<HidReport>& sent) {
    for (const auto& r : sent)
        Out() << QString::fromStdString(FormatStreamLine('>', r)) << "\n";
}

// The commands an edit sends at once, framed as the transmit ring holds them.
std::vector<HidReport> Framed(const std::vector<Payload>& commands) {
    std::vector<HidReport> out;
    for (const auto& c : commands) {
        HidReport r{};
        // Each command is framed into a zeroed report.
        FrameReport(r, c.data(), static_cast<int>(c.size()));
        out.push_back(r);
    }
    return out;
}

// Flushes what was printed; a lost line is a failure of the whole command.
int FinishOutput(int status) {
    // Out buffers in QTextStream, so it is flushed first for FlushStdout to see and check its
    // bytes.
    Out().flush();
    QString error;
    if (!FlushStdout(&error)) {
        Err() << "korvelctl: " << error << "\n";
        Err().flush();
        // A lost write replaces only an OK status; an earlier failure keeps its own.
        return status == kExitOk ? kExitOutputFailed : status;
    }
    return status;
}

}  // namespace

int RunReplayCommand(const QStringList& args) {
    QString streamPath, editPath, jsonPath;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // These options take the next argument and may appear anywhere. In "--apply e.json s.txt",
        // e.json is the edit and s.txt the stream; a repeated option keeps its last value.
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
    // Read errors also go out with the usage line.
    if (!ReadFile(streamPath, text, error))
        return Usage(error);
    if (!editPath.isEmpty() && !ReadFile(editPath, edit, error))
        return Usage(error);

    std::vector<StreamLine> lines;
    std::string parseError;
    // A malformed stream is reported with its path but without the usage line.
    if (!ParseReportStream(text.toStdString(), lines, parseError)) {
        Err() << streamPath << ": " << QString::fromStdString(parseError) << "\n";
        return kExitBadInput;
    }

    auto replayer = std::make_unique<Replayer>();
    for (const auto& line : lines) {
        if (line.direction != '<')
            continue;  // the console's own side of a recording
        // Replies are fed in recorded order, and what the Replayer sends after each one is printed
        // as it comes.
        Print(replayer->Feed(line.report));
    }
    if (!editPath.isEmpty()) {
        // The edit merges into the params the replay built, yielding the commands it sends at
        // once.
        const ModelEdit merge = ApplyModelEdit(replayer->core().params, edit);
        if (!merge.error.isEmpty()) {
            Err() << editPath << ": " << merge.error << "\n";
            return FinishOutput(kExitBadInput);
        }
        // Only a note; the merge and sync are still printed.
        if (!replayer->core().state.timer4Running) {
            Err() << "note: the system image was never received, so the console writes nothing\n";
        }
        // The edit's immediate commands come first, then whatever synchronisation sends until it
        // falls quiet.
        Print(Framed(merge.commands));
        Print(replayer->SyncUntilQuiet());
    }
    if (!jsonPath.isEmpty()) {
        QString writeError;
        const QByteArray json = QJsonDocument(ModelToJson(replayer->core().params)).toJson();
        // The saved JSON reflects the replay and, when given, the edit.
        if (!SaveFileReplacing(jsonPath, json, &writeError)) {
            Err() << "korvelctl: " << writeError << "\n";
            return FinishOutput(kExitOutputFailed);
        }
    }
    return FinishOutput(kExitOk);
}

int RunSimStreamCommand(const QStringList& args) {
    // A spec, and optionally one edit file.
    if (args.isEmpty() || args.size() > 2) {
        Err() << "usage: korvelctl sim-stream SPEC [EDIT.json]\n";
        return kExitBadInput;
    }
    std::string specError;
    const auto spec = sim::ParseSimSpec(args[0].toStdString(), &specError);
    if (!spec) {
        Err() << "korvelctl sim-stream: " << QString::fromStdString(specError) << "\n";
        return kExitBadInput;
    }
    QByteArray edit;
    QString error;
    if (args.size() == 2 && !ReadFile(args[1], edit, error)) {
        Err() << error << "\n";
        return kExitBadInput;
    }
    sim::SimProcessor device(*spec);
    auto console = std::make_unique<Replayer>();
    std::deque<HidReport> toDevice;
    // The conversation opens with the console's device info request.
    toDevice.push_back(sim::MakeReport(cmd::DeviceInfoRequest()));
    // Drains the queue in order. Each report to the device is printed with '>', each reply with
    // '<' and fed to the console, and whatever the console sends in return is queued. It ends only
    // when no reply produces anything new.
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
    // The edit applies after the first conversation has settled. Its commands and the sync that
    // follows are queued, then played against the device in a second round.
    if (!edit.isEmpty()) {
        const ModelEdit merge = ApplyModelEdit(console->core().params, edit);
        if (!merge.error.isEmpty()) {
            Err() << args[1] << ": " << merge.error << "\n";
            return FinishOutput(kExitBadInput);
        }
        Out() << "# after an edit\n";
        for (const auto& sent : Framed(merge.commands))
            toDevice.push_back(sent);
        for (const auto& sent : console->SyncUntilQuiet())
            toDevice.push_back(sent);
        converse();
    }
    return FinishOutput(kExitOk);
}

}  // namespace korvel
