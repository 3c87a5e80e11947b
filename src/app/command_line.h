#pragma once
// Command-line options of the console program (for demos, screenshots and tests). They are
// read before any window exists: --help, --version and wrong options need no display.

#include <QString>
#include <QStringList>

namespace korvel::ui {

struct ConsoleOptions {
    enum class Ask { Run, Help, Version };
    Ask ask = Ask::Run;
    QString simulate;     // a simulated processor instead of USB: "R12", "QS46@190910", "id:6AB"
    int modelOption = 0;  // picker option (1..10) entered offline at start; 0: none
    int langId = 0;       // language for this run only; 0: the stored choice
    QString screenshot;   // save a picture of the settled window here and exit
    QString script;       // play this scenario script on the settled window, then exit
    QString simImages;    // start the simulated processor from the images in this folder
    QString simSave;      // save the simulated processor's images into this folder at the end
    QString simFaults;    // faults of the simulated processor's bus, as korvelctl takes them
    bool listControls = false;
};

// Parses the arguments (args[0] is the program; the window toolkit's own options, such as
// -platform NAME, are left to it). False with a message in error for a bad option or value;
// a model name that is wrong lists the valid ones.
bool ParseConsoleOptions(const QStringList& args, ConsoleOptions& options, QString& error);

// Every option, one line each (for --help).
QString ConsoleHelpText();
// "korvel 0.1" (for --version).
QString ConsoleVersionText();
// The usage line printed after a wrong option.
QString ConsoleShortUsage();

// The picker option whose model name is name (case-insensitive); 0 when none.
int PickerOptionForName(const QString& name);

}  // namespace korvel::ui
