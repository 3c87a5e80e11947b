// eq-export reads the processor whole and writes the output's bands (APO configuration text,
// or the filter-settings text with --rew). eq-import reads and checks the file before it
// connects; a refused file never reaches the processor. The bands then travel as an edit of
// the model, through the same merge and image synchronisation as korvelctl apply, and the
// command succeeds only when the processor holds them.

#include "app/ctl/eq_file_commands.h"

#include <QSaveFile>
#include <QTextStream>

#include "app/ctl/command_table.h"
#include "app/ctl/ctl_console.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/output_bands_job.h"
#include "app/ctl/preset_session.h"
#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "core/model/dsp_params.h"
#include "host/console_host.h"
#include "host/presets/job_support.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

// Reads the output from the processor first, so params() holds its current bands. QSaveFile
// replaces the path only on commit, so a short or failed write leaves any existing file untouched.
PresetJobResult Export(ConsoleHost& host, int output, const QString& path, bool rew,
                       const QDeadlineTimer& deadline) {
    if (PresetJobResult read = ReadProcessorOutput(host, output, deadline); !read.ok())
        return read;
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

}  // namespace

int RunEqFileCommand(const LiveOptions& options, const QString& command, const QStringList& args) {
    const bool exporting = command == "eq-export";
    QStringList rest = args;
    // removeAll finds --rew anywhere among the arguments. For eq-import it is not removed, so
    // "--rew" there makes three arguments and prints the usage.
    const bool rew = exporting && rest.removeAll("--rew") > 0;
    if (rest.size() != 2)
        return CtlCommandUsage(command);
    bool ok = false;
    // Output numbers are 1-based on the command line: "2" selects output index 1.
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
    // The file is read and parsed before any console opens, so a refused file ends with
    // kExitBadInput and never reaches the processor.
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
    // Notes are warnings only: they are printed, and the import goes on.
    for (const std::string& note : import.notes)
        CtlErr() << "korvelctl: " << path << ": " << QString::fromStdString(note) << "\n";
    // Flushed so the notes appear on stderr before anything the job prints.
    CtlErr().flush();
    return RunPresetJob(
        options,
        [&](ConsoleHost& host, const QDeadlineTimer& deadline) {
            // The current output is read before the bands are written, so the import edits what
            // the processor actually holds.
            if (PresetJobResult read = ReadProcessorOutput(host, output, deadline); !read.ok())
                return read;
            return WriteImportedBands(host, output, import, deadline);
        },
        QString("%1 peaking filters of %2 are in the bands of output %3 and the processor holds "
                "them")
            .arg(import.bands.size())
            .arg(path)
            .arg(number));
}

}  // namespace korvel
