#pragma once
// Builds page 0 of tabRoot: the title strip with btnStartupClose, the logo strip and tabStartup
// (page 0 the model picker, page 1 the loading page).

class QWidget;

namespace korvel::ui {

QWidget* BuildStartArea(QWidget* parent);

}  // namespace korvel::ui
