#pragma once
// The console's name in the title of its windows and message boxes.

namespace korvel::ui {

inline constexpr const char* kHostTitle = "KORVEL";

}  // namespace korvel::ui
