#pragma once
// korvel --script FILE: the script is read and checked before the console starts; once the
// window has settled on its main page (or the read has failed) it is played, and the program
// ends with its status.

#include <QString>
#include <vector>

#include "ui/script/script_parser.h"

namespace korvel {

class ConsoleHost;
namespace ui {
class HostWindow;
}

// Reads and checks the script. False with a message on stderr when it cannot be read or is
// malformed (the program then ends with ui::kScriptMalformed).
bool LoadScript(const QString& file, std::vector<ui::ScriptLine>& lines);

// Plays lines on window once it has settled on its main page, or once the read of the processor
// has failed (the loading page says so); the event loop then ends with the script's status
// (ui::kScriptFailed as well when neither comes).
void PlayWhenSettled(ui::HostWindow& window, ConsoleHost& host, const QString& file,
                     std::vector<ui::ScriptLine> lines);

}  // namespace korvel
