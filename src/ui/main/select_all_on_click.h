#pragma once
// Entries that select their whole text when a click gives them the focus, ready to be typed
// over (Tab already does so).

class QLineEdit;

namespace korvel::ui {

void SelectAllOnClick(QLineEdit* entry);

}  // namespace korvel::ui
