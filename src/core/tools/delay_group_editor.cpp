/*
 * Edits a copy of the delay-group masks one group at a time. taken_ holds the union of every group
 * except the current one, and toggles, switches and deletes keep it in step, so a toggle never
 * adds an output that another group holds.
 */
#include "core/tools/delay_group_editor.h"

#include <algorithm>

namespace korvel {

DelayGroupEditor::DelayGroupEditor(const std::array<uint16_t, kMaxOutputs>& masks, int lastGroup,
                                   int groupCount)
    : masks_(masks), groupCount_(std::clamp(groupCount, 1, kMaxOutputs)) {
    // A lastGroup the model does not offer falls back to 0; taken_ then collects every other
    // group, including groups beyond groupCount.
    current_ = Offered(lastGroup) ? lastGroup : 0;
    for (int g = 0; g < kMaxOutputs; ++g) {
        if (g != current_)
            taken_ |= masks_[g];
    }
}

uint16_t DelayGroupEditor::mask(int group) const {
    return group >= 0 && group < kMaxOutputs ? masks_[group] : 0;
}

OptionState DelayGroupEditor::Output(int output) const {
    const OutputSet bit = OutputBit(output);
    if (taken_ & bit)
        return {false, false};
    return {true, (masks_[current_] & bit) != 0};
}

void DelayGroupEditor::ToggleOutput(int output) {
    if (output < 0 || output >= kMaxOutputs || (taken_ & OutputBit(output)))
        return;
    masks_[current_] ^= OutputBit(output);
}

void DelayGroupEditor::SelectGroup(int group) {
    if (!Offered(group) || group == current_)
        return;
    // Switching from group 2 to group 5: group 2's members join taken_ and group 5's leave it,
    // which makes them toggleable.
    taken_ = (taken_ | masks_[current_]) & ~masks_[group];
    current_ = group;
}

void DelayGroupEditor::DeleteGroup(int group) {
    if (!Offered(group))
        return;
    // Deleting another group first makes it current and then clears it; deleting the current group
    // clears it only when it has members.
    const bool switched = group != current_;
    SelectGroup(group);
    if (masks_[group] != 0 || switched) {
        taken_ &= ~masks_[group];
        masks_[group] = 0;
    }
}

void DelayGroupEditor::Store(DspParams& p, ChannelToolMemory& memory) const {
    // Nothing reaches the model before Store; an editor that is dropped leaves the model as it
    // was.
    p.delayGroups = masks_;
    memory.lastDelayGroup = current_;
}

std::vector<int> MaskMembers(uint16_t mask) {
    std::vector<int> members;
    for (int k = 0; k < kMaxOutputs; ++k) {
        if (mask & OutputBit(k))
            members.push_back(k);
    }
    return members;
}

}  // namespace korvel
