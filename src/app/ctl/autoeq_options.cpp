/*
 * Reads the autoeq arguments into AutoEqOptions before any file or processor is touched. A bare
 * word, or a lone "-", becomes the measurement. Each option may appear only once, and an option
 * that takes a value consumes the next argument, which ReadValue checks against the processor's
 * limits. The first problem stops the parse and leaves a message in problem, built from Expected
 * for a bad value. After the loop, a missing measurement or --apply without --output is refused.
 * AutoEqHelp fills the same constants into the usage text, so the help always states the ranges
 * the checks enforce.
 */
#include "app/ctl/autoeq_options.h"

#include <cmath>

#include "core/model/model_table.h"

namespace korvel {

namespace {

// Stores into only when text is an integer within lo..hi inclusive; on refusal into keeps its old
// value and the caller reports the error.
bool WholeNumber(const QString& text, int lo, int hi, int& into) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lo || value > hi)
        return false;
    into = value;
    return true;
}

// Same contract as WholeNumber for decibels. The isfinite test is needed because a NaN compares
// false against both bounds and would otherwise pass the range check.
bool Decibels(const QString& text, double lo, double hi, double& into) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < lo || value > hi)
        return false;
    into = value;
    return true;
}

// "LO-HI" in whole Hz within the processor's frequencies, LO below HI.
bool Range(const QString& text, FitRange& into) {
    // Splitting on '-' makes "100-2000" two parts. A negative bound such as "-5-200" gives three
    // parts and is refused, and "2000-100" fails the lo >= hi test.
    const QStringList parts = text.split('-');
    int lo = 0;
    int hi = 0;
    if (parts.size() != 2 || !WholeNumber(parts[0], kMinFreqHz, kMaxFreqHz, lo) ||
        !WholeNumber(parts[1], kMinFreqHz, kMaxFreqHz, hi) || lo >= hi)
        return false;
    into = FitRange{static_cast<double>(lo), static_cast<double>(hi)};
    return true;
}

// Reads the value of option into options; false when it is out of range.
bool ReadValue(const QString& option, const QString& value, AutoEqOptions& options) {
    if (option == "--target") {
        options.target = value;
        return true;
    }
    if (option == "--bands")
        return WholeNumber(value, 1, kBandCount, options.bandCount);
    if (option == "--max-boost")
        return Decibels(value, 0.0, kMaxBandGainDb, options.maxBoostDb);
    if (option == "--range")
        return Range(value, options.range);
    // Only options in kWithValue reach ReadValue, so anything left here is --output. Users count
    // outputs from 1, and the value is stored 0-based: "--output 3" stores 2.
    int number = 0;
    if (!WholeNumber(value, 1, kMaxOutputs, number))
        return false;
    options.output = number - 1;
    return true;
}

// What option takes, for the message on a value it cannot take.
QString Expected(const QString& option) {
    if (option == "--bands")
        return QString("a whole number from 1 to %1").arg(kBandCount);
    if (option == "--max-boost")
        return QString("dB from 0 to %1").arg(kMaxBandGainDb);
    if (option == "--range")
        return QString("LO-HI in whole Hz, %1 <= LO < HI <= %2").arg(kMinFreqHz).arg(kMaxFreqHz);
    // As in ReadValue, the only option left at this point is --output.
    return QString("an output from 1 to %1").arg(kMaxOutputs);
}

}  // namespace

std::optional<AutoEqOptions> ParseAutoEqOptions(const QStringList& args, QString& problem) {
    static const QStringList kWithValue = {"--target", "--bands", "--max-boost", "--range",
                                           "--output"};
    AutoEqOptions options;
    bool haveMeasurement = false;
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" is taken as the measurement rather than as an option.
        if (!arg.startsWith("-") || arg == "-") {
            if (haveMeasurement) {
                problem = "autoeq takes one MEASUREMENT, not also '" + arg + "'";
                return std::nullopt;
            }
            options.measurement = arg;
            haveMeasurement = true;
            continue;
        }
        // The repeat check runs before --apply is handled, so "--apply --apply" is refused as
        // well.
        if (seen.contains(arg)) {
            problem = arg + " is given twice";
            return std::nullopt;
        }
        seen.append(arg);
        if (arg == "--apply") {
            options.apply = true;
            continue;
        }
        if (!kWithValue.contains(arg)) {
            problem = "autoeq has no option " + arg;
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--target --bands"
        // sets the target to "--bands".
        if (i + 1 >= args.size()) {
            problem = arg + " needs a value";
            return std::nullopt;
        }
        const QString& value = args[++i];
        if (!ReadValue(arg, value, options)) {
            problem = arg + " takes " + Expected(arg) + ", not '" + value + "'";
            return std::nullopt;
        }
    }
    if (!haveMeasurement) {
        problem = "autoeq needs a MEASUREMENT file";
        return std::nullopt;
    }
    // Checked after the loop so --apply and --output may come in either order.
    if (options.apply && options.output < 0) {
        problem = "--apply needs --output N (and --device) to know where the bands go";
        return std::nullopt;
    }
    return options;
}

QString AutoEqHelp() {
    return QString(
               "usage: korvelctl [--device auto|sim:SPEC ...] autoeq MEASUREMENT [OPTIONS]\n"
               "Fits peaking bands so that the measurement plus the equaliser follows the "
               "target.\n"
               "stdout: the bands in use as Equalizer APO filter lines (korvelctl eq-import "
               "takes them);\n"
               "stderr: the predicted RMS error over the range after one constant level shift.\n"
               "  MEASUREMENT      text export, FRD or CSV of the loudspeaker, measured with the "
               "output's\n"
               "                   equaliser flat and its crossovers off\n"
               "  --target T       flat (default), house:GAIN,CORNER,SLOPE (e.g. house:8,80,-0.5) "
               "or a file\n"
               "                   read as a measurement\n"
               "  --bands N        bands to use, 1..%1 (default %1; the others stay flat)\n"
               "  --range LO-HI    whole Hz, %2 <= LO < HI <= %3 (default %2-%3)\n"
               "  --max-boost DB   no band boosts more, 0..%4 (default %5)\n"
               "  --output N       fit for output N of the processor: the range stays inside "
               "its crossovers'\n"
               "                   passband and their response is taken into account\n"
               "  --apply          with --output: the fitted bands replace every band of output "
               "N (one edit,\n"
               "                   link group and bridge partner follow); 0 once the processor "
               "holds them\n")
        .arg(kBandCount)
        .arg(kMinFreqHz)
        .arg(kMaxFreqHz)
        .arg(kMaxBandGainDb)
        .arg(kDefaultMaxBoostDb);
}

}  // namespace korvel
