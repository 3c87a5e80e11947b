#pragma once
// Builds the app bar horAppbar: model name, connection label, source list, high-level mixing
// row, the status note, preset label and the window buttons.

class QWidget;

namespace korvel::ui {

QWidget* BuildAppBar(QWidget* parent);

}  // namespace korvel::ui
