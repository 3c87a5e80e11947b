#pragma once
// Which outputs and delay groups the channel tool windows show for a model. The outputs stand
// in rows of four (1-4, 5-8, 9-12, 13-16); a row is shown when the model has an output in it,
// and an absent output inside a shown row leaves an empty cell so that the columns stay aligned.

namespace korvel {

inline constexpr int kToolGridColumns = 4;
inline constexpr int kToolGridRows = 4;

// How an output's option is shown.
struct OptionState {
    bool enabled = true;
    bool selected = false;
};

enum class ToolCell {
    kOutput,       // the model has this output
    kPlaceholder,  // absent, inside a shown row: an empty cell
    kHidden,       // absent, in a row that is not shown
};

// Outputs (0-based) that have an empty cell of their own: 7, 8, 10, 11, 12, 15 and 16 as a user
// counts them, the only ones that can be absent inside a shown row on some model.
bool HasPlaceholderCell(int output);
// Row r (0..3) holds outputs 4r .. 4r+3 (0-based).
bool ToolRowShown(int modelIndex, int row);
ToolCell ToolCellOf(int modelIndex, int output);

// Delay groups the group editor offers, groups 1..G: 6 for 6 outputs, 7 for 8, 8 for 9, 9 for
// 10, 11 for 12, 14 for 14 and 16 for 16.
int DelayGroupCount(int modelIndex);

}  // namespace korvel
