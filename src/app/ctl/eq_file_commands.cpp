// eq-export reads the processor whole and writes the output's bands (APO configuration text,
// or the filter-settings text with --rew). eq-import reads and checks the file before it
// connects; a refused file never reaches the processor. The bands then travel as an edit of
// the model, through the same merge and image synchronisation as korvelctl apply, and the
// command succeeds only when the processor holds them.

#include "app/ctl/eq_file_commands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

#include "app/ctl/command_table.h"
#include "app/ctl/ctl_console.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/preset_session.h"
#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "core/model/dsp_params.h"
#include "core/model/model_io.h"
#include "host/console_host.h"
#include "host/edit_writer.h"
#include "host/presets/job_support.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

// The edit that gives output (0-based) the bands of the import.
QByteArray ImportEdit(const EqImport& import, int output) {
    auto scratch = std::make_unique<DspParams>();
    ResetToDefaults(*scratch);
    ApplyEqImport(*scratch, 0, import);
    QJsonObject bands;
    for (int b = 0; b < kBandCount; ++b) {
        const EqBand& band = scratch->outputs[0].bands[b];
        bands.insert(QString::number(b + 1),
                     QJsonObject{{"freq", band.freq}, {"gain", band.gain}, {"q", band.q}});
    }
    const QJsonObject edit{
        {"outputs", QJsonObject{{QString::number(output + 1), QJsonObject{{"bands", bands}}}}}};
    return QJsonDocument(edit).toJson(QJsonDocument::Compact);
}

PresetJobResult CheckOutput(ConsoleHost& host, int output) {
    const DspParams& p = host.params();
    const int kept = OutputsKept(p.modelIndex, p.firmwareDate);
    if (output >= kept)
        return jobs::Refused(
            QString("the processor has outputs 1 to %1, not %2").arg(kept).arg(output + 1));
    return jobs::Result(PresetJobResult::Status::Done);
}

PresetJobResult Export(ConsoleHost& host, int output, const QString& path, bool rew,
                       const QDeadlineTimer& deadline) {
    PresetJobResult read = jobs::WaitForWholeRead(host, deadline);
    if (!read.ok())
        return read;
    if (PresetJobResult fits = CheckOutput(host, output); !fits.ok())
        return fits;
    const std::string text =
        rew ? ExportRewText(host.params(), output) : ExportApoText(host.params(), output);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return jobs::Result(PresetJobResult::Status::WriteFailed,
                            "cannot write " + path + ": " + file.errorString());
    }
    return jobs::Result(PresetJobResult::Status::Done);
}

PresetJobResult Import(ConsoleHost& host, int output, const QByteArray& edit,
                       const QDeadlineTimer& deadline) {
    PresetJobResult read = jobs::WaitForWholeRead(host, deadline);
    if (!read.ok())
        return read;
    if (PresetJobResult fits = CheckOutput(host, output); !fits.ok())
        return fits;
    const EditWriteResult result = WriteEditToProcessor(
        host, edit, deadline,
        [](const QString& line) { CtlErr() << "korvelctl: " << line << "\n"; });
    switch (result.status) {
        case EditWriteResult::Status::Written:
            return jobs::Result(PresetJobResult::Status::Done);
        case EditWriteResult::Status::Refused:
            return jobs::Refused(result.message);
        case EditWriteResult::Status::TimedOut:
            break;
    }
    return jobs::NoAnswer(result.message + "; the bands were not written whole");
}

}  // namespace

int RunEqFileCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    const bool exporting = command == "eq-export";
    QStringList rest = args;
    const bool rew = exporting && rest.removeAll("--rew") > 0;
    if (rest.size() != 2)
        return CtlCommandUsage(command);
    bool ok = false;
    const int number = rest[0].toInt(&ok);
    if (!ok || number < 1 || number > kMaxOutputs) {
        CtlErr() << "korvelctl: OUTPUT must be a number from 1 to " << kMaxOutputs << ", not '"
                 << rest[0] << "'\n";
        return CtlCommandUsage(command);
    }
    const int output = number - 1;
    const QString path = rest[1];
    if (exporting) {
        return RunPresetJob(
            options,
            [&](ConsoleHost& host, const QDeadlineTimer& deadline) {
                return Export(host, output, path, rew, deadline);
            },
            QString("the equaliser of output %1 was written to %2").arg(number).arg(path));
    }
    QByteArray bytes;
    QString readError;
    if (!ReadRegularFile(path, kMaxFilterFileBytes, "a filter file", &bytes, &readError)) {
        CtlErr() << "korvelctl: " << readError << "\n";
        return kExitBadInput;
    }
    const EqImport import = ParseEqText(std::string_view(bytes.constData(), bytes.size()));
    if (!import.ok()) {
        CtlErr() << "korvelctl: " << path << ": " << QString::fromStdString(import.error)
                 << "; nothing was imported\n";
        return kExitBadInput;
    }
    for (const std::string& note : import.notes)
        CtlErr() << "korvelctl: " << path << ": " << QString::fromStdString(note) << "\n";
    CtlErr().flush();
    const QByteArray edit = ImportEdit(import, output);
    return RunPresetJob(
        options,
        [&](ConsoleHost& host, const QDeadlineTimer& deadline) {
            return Import(host, output, edit, deadline);
        },
        QString("%1 peaking filters of %2 are in the bands of output %3 and the processor holds "
                "them")
            .arg(import.bands.size())
            .arg(path)
            .arg(number));
}

}  // namespace korvel
