/*
 * Builds the console's command line from one table: kOptions drives both the --help text and the
 * QCommandLineParser set up in ParseConsoleOptions, so a row added there is listed and accepted
 * together. Before parsing, the window toolkit's own single-dash options, and the values of those
 * that take one, are taken out so the parser does not refuse them. Parsing answers --help and
 * --version first, turns --model and --lang names into numbers, and refuses combinations the
 * program cannot run.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

#include "ui/base/language.h"
#include "ui/shell/model_picker.h"

namespace korvel::ui {

namespace {

struct OptionRow {
    // Comma-separated forms; in the help text a one-letter form is printed as "-h" and a longer
    // one as "--help".
    const char* names;  // "simulate" or "h,help"
    const char* value;  // nullptr: a switch
    const char* what;
};

// Every option of the console, in the order --help lists them.
constexpr OptionRow kOptions[] = {
    {"simulate", "SPEC", "talk to a simulated processor (R12, qs46@190910, id:6AB) instead of USB"},
    {"model", "NAME", "enter a model of the start page offline (R4, R12, QT12, ...; any case)"},
    {"lang", "LANG", "the language of this run only: cn, en, de, fr or it"},
    {"screenshot", "FILE.png", "save a picture of the window once it has settled, then exit"},
    {"script", "FILE", "play a scenario script on the window once it has settled, then exit"},
    {"sim-images", "DIR", "start the simulated processor from DIR/*.bin (with --simulate)"},
    {"sim-save", "DIR",
     "save the simulated processor's images into DIR at the end (with --simulate)"},
    {"sim-faults", "LIST",
     "simulated faults as for korvelctl: drop=P,corrupt=P,unplug=N,seed=S,slow=MS,... "
     "(with --simulate)"},
    {"list-controls", nullptr,
     "print the name of every named control of the main window, then exit"},
    {"h,help", nullptr, "print this help and exit"},
    {"v,version", nullptr, "print the version and exit"},
};

// Options of the window toolkit that it takes out of the command line itself.
const QStringList kToolkitOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",
    "display",     "geometry",           "title"};
const QStringList kToolkitSwitches = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// args[0] is always kept and only single-dash arguments are tested, so "--platform" passes
// through; for example {"korvel", "-platform", "offscreen", "--lang", "de"} becomes {"korvel",
// "--lang", "de"}.
QStringList WithoutToolkitOptions(const QStringList& args) {
    QStringList out;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        if (i > 0 && name.startsWith('-') && !name.startsWith("--")) {
            name = name.mid(1);
            if (kToolkitOptionsWithValue.contains(name)) {
                // Skipping the next argument too keeps the toolkit's value from being read as a
                // positional argument.
                ++i;  // its value
                continue;
            }
            if (kToolkitSwitches.contains(name))
                continue;
        }
        out << args[i];
    }
    return out;
}

QString ModelNames() {
    QStringList names;
    for (const PickerOption& o : kPickerOptions)
        names << QString::fromLatin1(o.text);
    return names.join(", ");
}

}  // namespace

// Numbers are 1-based so that 0 can mean no match: a name equal, in any case, to the text of
// kPickerOptions[0] gives 1.
int PickerOptionForName(const QString& name) {
    for (int n = 1; n <= kPickerOptionCount; ++n) {
        if (name.compare(QString::fromLatin1(kPickerOptions[n - 1].text), Qt::CaseInsensitive) == 0)
            return n;
    }
    return 0;
}

QString ConsoleHelpText() {
    QString text =
        "usage: korvel [OPTIONS]\n"
        "The KORVEL DSP console: finds the processor over USB by itself; without one, a model\n"
        "can be chosen on the start page to work offline.\n\noptions:\n";
    for (const OptionRow& row : kOptions) {
        QStringList forms;
        for (const QString& name : QString::fromLatin1(row.names).split(','))
            forms << (name.size() == 1 ? "-" : "--") + name;
        QString left = "  " + forms.join(", ");
        if (row.value)
            left += QString(" ") + row.value;
        // Pads the option column to 26 characters so the descriptions line up; "  --simulate SPEC"
        // is 17, so 9 spaces follow it. A longer left part is not cut.
        text += left.leftJustified(26) + " " + row.what + "\n";
    }
    return text;
}

QString ConsoleVersionText() {
    return QString("korvel %1\n").arg(KORVEL_VERSION);
}

QString ConsoleShortUsage() {
    return "usage: korvel [OPTIONS] (korvel --help lists them)\n";
}

bool ParseConsoleOptions(const QStringList& args, ConsoleOptions& options, QString& error) {
    QCommandLineParser parser;
    for (const OptionRow& row : kOptions) {
        const QStringList names = QString::fromLatin1(row.names).split(',');
        // A row with no value name becomes a switch, which the parser refuses to give a value.
        parser.addOption(row.value ? QCommandLineOption(names, row.what, row.value)
                                   : QCommandLineOption(names, row.what));
    }
    if (!parser.parse(WithoutToolkitOptions(args))) {
        error = parser.errorText();
        return false;
    }
    // Anything not an option is refused, reporting only the first such argument.
    if (!parser.positionalArguments().isEmpty()) {
        error = "unexpected argument: " + parser.positionalArguments().first();
        return false;
    }
    // Help and version return before any value is checked, so "--help --model xyz" still asks for
    // help rather than failing.
    if (parser.isSet("help")) {
        options.ask = ConsoleOptions::Ask::Help;
        return true;
    }
    if (parser.isSet("version")) {
        options.ask = ConsoleOptions::Ask::Version;
        return true;
    }
    options.simulate = parser.value("simulate");
    if (parser.isSet("model")) {
        options.modelOption = PickerOptionForName(parser.value("model"));
        // PickerOptionForName returns 0 for an unknown name, and the message lists every valid
        // one.
        if (options.modelOption == 0) {
            error = "unknown model " + parser.value("model") + " (one of " + ModelNames() + ")";
            return false;
        }
    }
    if (parser.isSet("lang")) {
        options.langId = LanguageIdForCode(parser.value("lang"));
        if (options.langId == 0) {
            error = "unknown language " + parser.value("lang") + " (cn, en, de, fr or it)";
            return false;
        }
    }
    options.screenshot = parser.value("screenshot");
    options.script = parser.value("script");
    options.simImages = parser.value("sim-images");
    options.simSave = parser.value("sim-save");
    options.simFaults = parser.value("sim-faults");
    options.listControls = parser.isSet("list-controls");
    // Tested with isSet rather than by value, so giving any simulator option at all without
    // --simulate is refused.
    if (options.simulate.isEmpty() &&
        (parser.isSet("sim-images") || parser.isSet("sim-save") || parser.isSet("sim-faults"))) {
        error = "--sim-images, --sim-save and --sim-faults need --simulate SPEC";
        return false;
    }
    if (parser.isSet("script") && parser.isSet("screenshot")) {
        error = "--script and --screenshot cannot be combined (a script takes its own screenshots)";
        return false;
    }
    return true;
}

}  // namespace korvel::ui
