// The measurement and the target are read whole and checked before a processor is looked for:
// a refused file is named with its line, and nothing else happens. Without --output the fit
// needs no processor. With it, the processor is read whole and the output's crossovers shape the
// fit; the bands are printed, and with --apply they take eq-import's way into the output.

#include "app/ctl/autoeq_command.h"

#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "app/ctl/autoeq_options.h"
#include "app/ctl/command_table.h"
#include "app/ctl/ctl_console.h"
#include "app/ctl/exit_status.h"
#include "app/ctl/output_bands_job.h"
#include "app/ctl/output_files.h"
#include "app/ctl/preset_session.h"
#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "core/fit/eq_fit.h"
#include "core/fit/measured_fit.h"
#include "core/fit/output_fit.h"
#include "core/measure/measurement_file.h"
#include "core/model/dsp_params.h"
#include "host/console_host.h"
#include "host/presets/job_support.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

// The response in the file at path, or nothing with the reason on stderr ("m.txt: line 7: ...").
std::optional<MeasuredResponse> ReadResponseFile(const QString& path, const QString& what) {
    QByteArray bytes;
    QString error;
    if (!ReadRegularFile(path, kMaxMeasurementFileBytes, what, &bytes, &error)) {
        CtlErr() << "korvelctl: " << error << "\n";
        return std::nullopt;
    }
    ResponseRead read = ReadResponseText(std::string_view(bytes.constData(), bytes.size()));
    if (!read.ok()) {
        CtlErr() << "korvelctl: " << path << ": " << QString::fromStdString(read.Message())
                 << "; nothing was fitted\n";
        return std::nullopt;
    }
    if (read.droppedOutside > 0) {
        CtlErr() << "korvelctl: " << path << ": " << read.droppedOutside
                 << (read.droppedOutside == 1 ? " point" : " points") << " outside " << kMinFreqHz
                 << "-" << kMaxFreqHz << " Hz passed over\n";
    }
    return std::move(read.response);
}

// The target the option names: flat without one, a house curve, or a file read as a
// measurement. Nothing, with the reason on stderr, when it is none of them. The curve is made
// in place: GCC's optimiser (with the sanitizers) takes a moved temporary variant's other
// alternatives for uninitialised reads.
std::optional<TargetCurve> ReadTarget(const QString& spec) {
    if (spec.isEmpty())
        return std::optional<TargetCurve>(std::in_place, std::in_place_type<FlatTarget>);
    TargetSpecRead named = ParseTargetSpec(spec.toStdString());
    if (named.ok())
        return std::move(named.target);
    if (!QFileInfo::exists(spec)) {
        CtlErr() << "korvelctl: --target: " << QString::fromStdString(named.reason)
                 << "; nor is it a file\n";
        return std::nullopt;
    }
    std::optional<MeasuredResponse> file = ReadResponseFile(spec, "a target file");
    if (!file)
        return std::nullopt;
    return std::optional<TargetCurve>(std::in_place, std::in_place_type<MeasuredResponse>,
                                      std::move(*file));
}

struct FittedBands {
    EqImport bands;   // the bands in use, as the processor holds them
    QByteArray text;  // their filter lines
    QString summary;  // the RMS line
};

FittedBands FitBands(const MeasuredFit& fit, const AutoEqOptions& options) {
    const FitResult result = FitEqualiser(fit.Request(options.bandCount, options.maxBoostDb));
    FittedBands fitted;
    fitted.bands = FittedImport(result);
    int number = 0;
    for (const ImportedBand& band : fitted.bands.bands)
        fitted.text += ApoPeakingLine(++number, band.freq, band.gain, band.q);
    // One decimal, and never "-0.0".
    const double shift = std::round(fit.shiftDb() * 10.0) / 10.0 + 0.0;
    fitted.summary = QString("RMS error %1 dB over %2-%3 Hz (%4 %5, shift %6%7 dB)")
                         .arg(result.rmsDb, 0, 'f', 2)
                         .arg(fit.range().loHz)
                         .arg(fit.range().hiHz)
                         .arg(result.bandsInUse)
                         .arg(QString(result.bandsInUse == 1 ? "band" : "bands"))
                         .arg(QString(shift >= 0.0 ? "+" : ""))
                         .arg(shift, 0, 'f', 1);
    return fitted;
}

// The filter lines on stdout, then the RMS line on stderr. False with the reason when stdout
// did not take them.
bool Print(const FittedBands& fitted, QString& error) {
    if (!WriteStdout(fitted.text, &error))
        return false;
    CtlErr() << fitted.summary << "\n";
    CtlErr().flush();
    return true;
}

PresetJobResult FitForOutput(ConsoleHost& host, const AutoEqOptions& options,
                             const MeasuredResponse& measured, const TargetCurve& target,
                             const QDeadlineTimer& deadline) {
    if (PresetJobResult read = ReadProcessorOutput(host, options.output, deadline); !read.ok())
        return read;
    const ResponseSettings settings = ResponseSettingsOf(host.params().outputs[options.output]);
    const MeasuredFit fit(measured, target, options.range, settings.highPass, settings.lowPass);
    if (fit.range().empty()) {
        return jobs::Refused(QString("the crossovers of output %1 pass nothing between %2 and "
                                     "%3 Hz; nothing was fitted")
                                 .arg(options.output + 1)
                                 .arg(options.range.loHz)
                                 .arg(options.range.hiHz));
    }
    const FittedBands fitted = FitBands(fit, options);
    QString error;
    if (!Print(fitted, error))
        return jobs::Result(PresetJobResult::Status::WriteFailed, error);
    if (!options.apply)
        return jobs::Result(PresetJobResult::Status::Done);
    return WriteImportedBands(host, options.output, fitted.bands, deadline);
}

}  // namespace

int RunAutoEqCommand(const LiveOptions& live, const QString& name, const QStringList& args) {
    if (args.contains("-h") || args.contains("--help")) {
        QTextStream(stdout) << AutoEqHelp();
        return kExitOk;
    }
    QString problem;
    const std::optional<AutoEqOptions> options = ParseAutoEqOptions(args, problem);
    if (!options) {
        CtlErr() << "korvelctl: " << problem << "\n";
        CtlCommandUsage(name);
        CtlErr() << "(korvelctl " << name << " --help lists the options)\n";
        CtlErr().flush();
        return kExitBadInput;
    }
    const std::optional<MeasuredResponse> measured =
        ReadResponseFile(options->measurement, "a measurement file");
    const std::optional<TargetCurve> target = measured ? ReadTarget(options->target) : std::nullopt;
    if (!measured || !target) {
        CtlErr().flush();
        return kExitBadInput;
    }
    if (options->output < 0) {
        QString error;
        const bool printed =
            Print(FitBands(MeasuredFit(*measured, *target, options->range), *options), error);
        if (!printed) {
            CtlErr() << "korvelctl: " << error << "\n";
            CtlErr().flush();
        }
        return printed ? kExitOk : kExitOutputFailed;
    }
    CtlErr().flush();
    const int number = options->output + 1;
    return RunPresetJob(
        live,
        [&](ConsoleHost& host, const QDeadlineTimer& deadline) {
            return FitForOutput(host, *options, *measured, *target, deadline);
        },
        options->apply ? QString("output %1 holds the fitted bands").arg(number)
                       : QString("fitted for output %1; nothing was written").arg(number));
}

}  // namespace korvel
