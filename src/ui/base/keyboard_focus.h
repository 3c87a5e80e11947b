#pragma once
// How the console's controls take the keyboard focus.

#include <Qt>

namespace korvel::ui {

// Focus of options, buttons, lists and sliders: reached with Tab (and Shift+Tab), never taken by
// a click, so a click leaves the focus (and an entry being typed into) where it was.
inline constexpr Qt::FocusPolicy kKeyboardFocus = Qt::TabFocus;

}  // namespace korvel::ui
