#pragma once
// The keyboard in the console's secondary windows: where Tab goes first, and what Enter presses.

#include <vector>

class QWidget;

namespace korvel::ui {

// Gives the focus to window's first control that Tab reaches, passing over those in skipped
// (its close button and button row), so that a window opens on its own first control rather
// than on the button that closes it.
void FocusFirstControl(QWidget* window, const std::vector<QWidget*>& skipped);

// Enter in a secondary window: presses the focused push button of window (not a two-state
// option, which Space toggles) and returns true; false when the focus is on anything else.
bool PressFocusedButton(QWidget* window);

}  // namespace korvel::ui
