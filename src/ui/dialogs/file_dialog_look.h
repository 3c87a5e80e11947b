#pragma once
// The file dialogs the console opens (preset files, filter files, firmware images): Qt's own
// dialog (the same on every desktop, and one a scenario script can answer) in the console's
// dark skin, large enough that its list shows the name, size, type and date columns whole.

class QFileDialog;

namespace korvel::ui {

// Prepares dialog before it is run.
void UseConsoleFileDialog(QFileDialog& dialog);

}  // namespace korvel::ui
