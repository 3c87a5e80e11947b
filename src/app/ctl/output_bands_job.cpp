/*
 * Carries filter bands from an EQ import to one output of the processor. ReadProcessorOutput waits
 * for a whole read and checks the output against the model. WriteImportedBands then sends the
 * bands as one compact JSON edit through WriteEditToProcessor and maps its status to a job result.
 */
#include "app/ctl/output_bands_job.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "app/ctl/ctl_console.h"
#include "core/eqfile/eq_text_import.h"
#include "core/model/dsp_params.h"
#include "core/model/model_io.h"
#include "host/console_host.h"
#include "host/edit_writer.h"
#include "host/presets/job_support.h"

namespace korvel {

namespace {

// The edit that gives output (0-based) the bands of the import.
QByteArray ImportEdit(const EqImport& import, int output) {
    // The import is applied to output 0 of a default model, only to read back the freq, gain and q
    // it leaves in each band.
    auto scratch = std::make_unique<DspParams>();
    ResetToDefaults(*scratch);
    ApplyEqImport(*scratch, 0, import);
    QJsonObject bands;
    // All kBandCount bands go into the edit under 1-based keys "1", "2" and so on, so bands past
    // the import's filters carry their flat values.
    for (int b = 0; b < kBandCount; ++b) {
        const EqBand& band = scratch->outputs[0].bands[b];
        bands.insert(QString::number(b + 1),
                     QJsonObject{{"freq", band.freq}, {"gain", band.gain}, {"q", band.q}});
    }
    const QJsonObject edit{
        {"outputs", QJsonObject{{QString::number(output + 1), QJsonObject{{"bands", bands}}}}}};
    return QJsonDocument(edit).toJson(QJsonDocument::Compact);
}

}  // namespace

PresetJobResult ReadProcessorOutput(ConsoleHost& host, int output, const QDeadlineTimer& deadline) {
    PresetJobResult read = jobs::WaitForWholeRead(host, deadline);
    if (!read.ok())
        return read;
    const DspParams& p = host.params();
    // The number of outputs depends on model and firmware date. With 4 kept, output 4 (0-based) is
    // refused as "outputs 1 to 4, not 5".
    const int kept = OutputsKept(p.modelIndex, p.firmwareDate);
    if (output >= kept)
        return jobs::Refused(
            QString("the processor has outputs 1 to %1, not %2").arg(kept).arg(output + 1));
    return jobs::Result(PresetJobResult::Status::Done);
}

PresetJobResult WriteImportedBands(ConsoleHost& host, int output, const EqImport& import,
                                   const QDeadlineTimer& deadline) {
    const EditWriteResult result = WriteEditToProcessor(
        host, ImportEdit(import, output), deadline,
        [](const QString& line) { CtlErr() << "korvelctl: " << line << "\n"; });
    switch (result.status) {
        case EditWriteResult::Status::Written:
            return jobs::Result(PresetJobResult::Status::Done);
        case EditWriteResult::Status::Refused:
            return jobs::Refused(result.message);
        case EditWriteResult::Status::TimedOut:
            break;
    }
    // A timed-out write becomes NoAnswer.
    return jobs::NoAnswer(result.message + "; the bands were not written whole");
}

}  // namespace korvel
