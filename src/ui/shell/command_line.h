#pragma once
// Command-line options of the console program (for demos, screenshots and tests).

#include <QString>
#include <QStringList>

namespace korvel::ui {

struct ConsoleOptions {
    QString simulate;     // a simulated processor instead of USB: "R12", "QS46@190910", "id:6AB"
    int modelOption = 0;  // picker option (1..10) entered offline at start; 0: none
    int langId = 0;       // language for this run only; 0: the stored choice
    QString screenshot;   // save a picture of the settled window here and exit
    QString script;       // play this scenario script on the settled window, then exit
    QString simImages;    // start the simulated processor from the images in this folder
    QString simSave;      // save the simulated processor's images into this folder at the end
    bool listControls = false;
};

// Parses the arguments (args[0] is the program). False with a message in error for a bad
// option; true with error "help"/"version" text set when those were asked for.
bool ParseConsoleOptions(const QStringList& args, ConsoleOptions& options, QString& error);

// The picker option whose model name is name (case-insensitive); 0 when none.
int PickerOptionForName(const QString& name);

}  // namespace korvel::ui
