#pragma once
// Fonts of the main page: the application's face at the page's fixed sizes (logical pixels,
// so they scale with the screen like everything else).

#include <QFont>

namespace korvel::ui::fonts {

// Numbers in entries (levels, delays, band values).
QFont Value();
// Numbers in the output strips' entries.
QFont StripValue();
// Texts of buttons, options and lists.
QFont Control();
// Captions (row captions of the band table, fields of the side column).
QFont Caption();
// The smallest captions: routing inputs, band numbers, the strips' buttons.
QFont Small();
// Channel selectors.
QFont Selector();
// Section headings.
QFont Heading();

}  // namespace korvel::ui::fonts
