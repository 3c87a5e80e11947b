#pragma once
// The main page's own stylesheet, applied to MainClientArea only. It keys on the "role"
// property of the page's controls (and the strips' "tie" property), never on global classes,
// so it leaves the rest of the window to the application's stylesheet. Text colours that the
// refreshes set (routing captions, delay unit buttons) come from the widgets' palettes and are
// therefore not set here.

#include <QString>

namespace korvel::ui {

QString MainPageStyleSheet();

}  // namespace korvel::ui
