#pragma once
// The input level matrix: one row per input (by its RoutingMask bit), one column per output;
// each cell is the attenuation in whole dB (0..60) at which the input is mixed into the output.
// Which rows a model shows, which the current source lets the user edit, their captions, and
// the cell's text and steps.

#include <array>
#include <string>

namespace korvel {

struct InputLevelRow {
    int bit;              // RoutingMask bit; the level lives in the InputSlot of that bit
    const char* row;      // horIn<row>
    const char* cell;     // edtIn<cell>Ch<c>, sliIn<cell>Ch<c>
    const char* caption;  // labIn<caption>
};

inline constexpr int kInputLevelRows = 18;

// The rows in the order the window shows them: High 1..12, Aux 1, 2, Optical L, R, BT L, R.
const std::array<InputLevelRow, kInputLevelRows>& InputLevelRows();

// Rows High 1..4, Aux and BT always; High 5..12 up to the model's High inputs (4, 6, 8, 10 or
// 12); the optical rows on every model but the 6-output one.
bool InputRowShown(int modelIndex, int bit);
// Rows the current source feeds: source 2 (AUX) the Aux rows, 3 (Bluetooth) the BT rows, 5
// (optical) and 8 (coaxial) the optical rows, every other source the twelve High rows.
bool InputRowEnabled(int source, int bit);
// Text id of a row's caption. High 1..6 by model ("idsInChHigh<n>" on the 4-, 10- and 12-input
// models, else "idsInChHL<n>"); the optical rows read coaxial with source 8.
std::string InputRowCaptionId(int modelIndex, int source, int bit);

// The window's client size in logical pixels at 96 DPI: room for the model's output columns.
struct LogicalSize {
    int width = 0;
    int height = 0;
};
LogicalSize InputLevelWindowSize(int modelIndex);

// "0dB" for 0, "-12dB" for 12 (attenuation 1..60).
std::string FormatInputLevel(int value);
// Up raises the level by 1 dB (one less attenuation, not below 0); Down lowers it (not beyond
// 60). Returns the new value, the same one at a limit.
int StepInputLevel(int value, bool up);
// The column Left (step -1) or Right (+1) moves to, wrapping within the model's outputs.
int WrapOutputColumn(int output, int step, int outputs);

}  // namespace korvel
