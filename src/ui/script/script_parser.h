#pragma once
// Scenario scripts for the console window: one command per line, `#` starts a comment. The
// whole script is checked before any line runs.

#include <QString>
#include <vector>

namespace korvel::ui {

enum class ScriptCommand {
    Click,           // click CONTROL
    DoubleClick,     // dblclick CONTROL
    Type,            // type CONTROL TEXT (TEXT: the rest of the line, may be empty)
    Key,             // key Enter|Tab|Up|Down|Left|Right
    Wheel,           // wheel CONTROL DELTA
    Drag,            // drag CONTROL X1 Y1 X2 Y2
    Select,          // select CONTROL INDEX
    Answer,          // answer yes|no, answer text NAME
    Wait,            // wait MS
    WaitSync,        // wait-sync
    WaitText,        // wait-text CONTROL TEXT
    ExpectText,      // expect-text CONTROL TEXT
    ExpectSelected,  // expect-selected CONTROL 0|1
    ExpectEnabled,   // expect-enabled CONTROL 0|1
    ExpectFocus,     // expect-focus CONTROL
    Print,           // print CONTROL
    DumpModel,       // dump-model FILE.json
    Screenshot,      // screenshot FILE.png
    Undo,            // undo: Ctrl+Z
    Redo,            // redo: Ctrl+Shift+Z
    Ab,              // ab: F9, the A/B compare's swap
};

enum class ScriptAnswer { Yes, No, Text };

struct ScriptLine {
    int number = 0;  // 1-based line of the file
    ScriptCommand command = ScriptCommand::Wait;
    QString verb;     // the command as written
    QString control;  // objectName, for commands on a control
    QString text;     // TEXT, NAME, key name or file
    std::vector<int> numbers;
    ScriptAnswer answer = ScriptAnswer::Yes;
};

// The lines of source, comments and blank lines left out. On a malformed line: nothing, and
// error says "line N: " and what is wrong.
std::vector<ScriptLine> ParseScript(const QString& source, QString* error);

}  // namespace korvel::ui
