/*
 * Decides, for each output of a model, whether the channel tool windows show a real cell, an empty
 * placeholder cell or nothing, from the model's output count and a fixed set of outputs that can
 * hold placeholders. The delay group count comes straight from the model's traits.
 */
#include "core/tools/tool_grid.h"

#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/model_table.h"

namespace korvel {

bool HasPlaceholderCell(int output) {
    switch (output + 1) {
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 15:
        case 16:
            return true;
        default:
            return false;
    }
}

bool ToolRowShown(int modelIndex, int row) {
    return row >= 0 && row < kToolGridRows && OutputCount(modelIndex) > row * kToolGridColumns;
}

ToolCell ToolCellOf(int modelIndex, int output) {
    if (output < 0 || output >= kMaxOutputs)
        return ToolCell::kHidden;
    if (output < OutputCount(modelIndex))
        return ToolCell::kOutput;
    // Example: on a model with 6 outputs, row 1 is shown because 6 > 4. Output 6 (0-based) is past
    // the count and has a placeholder cell, so it becomes an empty cell.
    if (ToolRowShown(modelIndex, output / kToolGridColumns) && HasPlaceholderCell(output))
        return ToolCell::kPlaceholder;
    return ToolCell::kHidden;
}

int DelayGroupCount(int modelIndex) {
    return ModelTraitsOf(modelIndex).delayGroups;
}

}  // namespace korvel
