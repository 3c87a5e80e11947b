/*
 * Parses the console's command line into ConsoleOptions. Every failure returns false with a
 * one-line reason in error. A help request also fills error, with the help text, but returns true.
 * The cross-option checks run only after the options have been stored, so options may be partly
 * filled when false comes back.
 */
#include "ui/shell/command_line.h"

#include <QCommandLineParser>

#include "ui/shell/language.h"
#include "ui/shell/model_picker.h"

namespace korvel::ui {

// Matches the name case-insensitively against the picker table and returns the entry's position
// plus one, so 0 means unknown. For example, "qt12" matches an entry whose text is "QT12".
int PickerOptionForName(const QString& name) {
    for (int n = 1; n <= kPickerOptionCount; ++n) {
        if (name.compare(QString::fromLatin1(kPickerOptions[n - 1].text), Qt::CaseInsensitive) == 0)
            return n;
    }
    return 0;
}

bool ParseConsoleOptions(const QStringList& args, ConsoleOptions& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription("KORVEL DSP console");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption simulate(
        "simulate", "Talk to a simulated processor (R12, QS46@190910, id:6AB) instead of USB.",
        "SPEC");
    const QCommandLineOption model("model", "Enter a model offline at start (R4, R12, QT12, ...).",
                                   "NAME");
    const QCommandLineOption lang("lang", "Language of this run only: cn, en, de, fr or it.",
                                  "LANG");
    const QCommandLineOption screenshot(
        "screenshot", "Save a picture of the window once it has settled, then exit.", "FILE.png");
    const QCommandLineOption script(
        "script", "Play a scenario script on the window once it has settled, then exit.", "FILE");
    const QCommandLineOption simImages(
        "sim-images", "Start the simulated processor from DIR/*.bin (with --simulate).", "DIR");
    const QCommandLineOption simSave(
        "sim-save", "Save the simulated processor's images into DIR at the end (with --simulate).",
        "DIR");
    const QCommandLineOption list("list-controls",
                                  "Print the name of every named control of the main window.");
    parser.addOptions({simulate, model, lang, screenshot, script, simImages, simSave, list});
    // Fails on an unknown option or an option missing its value.
    if (!parser.parse(args)) {
        error = parser.errorText();
        return false;
    }
    // Positional arguments are checked before help, so "--help extra" fails rather than printing
    // the help.
    if (!parser.positionalArguments().isEmpty()) {
        error = "unexpected argument: " + parser.positionalArguments().first();
        return false;
    }
    if (parser.isSet(help)) {
        error = parser.helpText();
        // Returns with options untouched; the caller tells help apart from success by a non-empty
        // error.
        return true;
    }
    // An option that is not given yields an empty string, and an empty simulate means USB. An
    // explicitly empty --simulate "" also counts as unset at the check below.
    options.simulate = parser.value(simulate);
    if (parser.isSet(model)) {
        options.modelOption = PickerOptionForName(parser.value(model));
        if (options.modelOption == 0) {
            QStringList names;
            for (const PickerOption& o : kPickerOptions)
                names << QString::fromLatin1(o.text);
            error = "unknown model " + parser.value(model) + " (one of " + names.join(", ") + ")";
            return false;
        }
    }
    if (parser.isSet(lang)) {
        // LanguageIdForCode gives 0 for a code it does not know, and that is the only failure
        // tested here.
        options.langId = LanguageIdForCode(parser.value(lang));
        if (options.langId == 0) {
            error = "unknown language " + parser.value(lang) + " (cn, en, de, fr or it)";
            return false;
        }
    }
    options.screenshot = parser.value(screenshot);
    options.script = parser.value(script);
    options.simImages = parser.value(simImages);
    options.simSave = parser.value(simSave);
    options.listControls = parser.isSet(list);
    // sim-images and sim-save only make sense for the simulated processor, so either one without a
    // non-empty SPEC is refused.
    if (options.simulate.isEmpty() && (parser.isSet(simImages) || parser.isSet(simSave))) {
        error = "--sim-images and --sim-save need --simulate SPEC";
        return false;
    }
    // Both options must be set together to fail; either one alone passes.
    if (parser.isSet(script) && parser.isSet(screenshot)) {
        error = "--script and --screenshot cannot be combined (a script takes its own screenshots)";
        return false;
    }
    return true;
}

}  // namespace korvel::ui
