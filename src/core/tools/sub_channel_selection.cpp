/*
 * Tracks which outputs are marked as subs, keeping count_ in step with the mask so the four-output
 * limit is checked without recounting; Confirm writes the mask and sets the levels from the lowest
 * marked output.
 */
#include "core/tools/sub_channel_selection.h"

#include <bit>

#include "core/edit/channel_edits.h"

namespace korvel {

SubChannelSelection::SubChannelSelection(uint16_t mask)
    : mask_(mask), count_(std::popcount(mask)) {}

OptionState SubChannelSelection::Option(int output) const {
    const bool marked = (mask_ & OutputBit(output)) != 0;
    return {marked || count_ < kMaxSubChannels, marked};
}

void SubChannelSelection::Toggle(int output) {
    // A mask with more than four bits ignores every click, so it reaches Confirm unchanged.
    if (output < 0 || output >= kMaxOutputs || count_ > kMaxSubChannels)
        return;
    const OutputSet bit = OutputBit(output);
    if (mask_ & bit) {
        mask_ &= ~bit;
        --count_;
    } else if (count_ != kMaxSubChannels) {
        mask_ |= bit;
        ++count_;
    }
}

OutputSet SubChannelSelection::Confirm(DspParams& p) const {
    p.subChannelMask = mask_;
    if (mask_ == 0)
        return 0;
    // countr_zero picks the lowest marked output: mask 0b10100 gives output 2.
    return ApplySubChannelLevel(p, std::countr_zero(mask_));
}

}  // namespace korvel
