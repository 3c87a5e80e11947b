#pragma once
// Builds the band table: one column per band (number, frequency, Q, gain entries, gain slider,
// bypass option) after a caption column, in the rows horBandId ... horBandBypass.

#include "ui/main/main_controls.h"

namespace korvel::ui {

// The band number row's caption keeps this room at its left for the corner button (btnEqFile),
// which is as high as that row.
inline constexpr int kCornerButtonWidth = 17;
inline constexpr int kBandIdRowHeight = 13;

BandTable BuildBandTable(QWidget* parent);
// Gives the row captions one width (the widest caption's), so that the band columns line up;
// again after a language switch.
void AlignCaptionColumn(BandTable& table);

}  // namespace korvel::ui
