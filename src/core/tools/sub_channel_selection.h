#pragma once
// The working state of the sub-channel window: up to four outputs marked as sub channels, whose
// output levels are made equal when the selection is confirmed.

#include <cstdint>

#include "core/edit/couplings.h"
#include "core/tools/tool_grid.h"

namespace korvel {

inline constexpr int kMaxSubChannels = 4;

class SubChannelSelection {
  public:
    // Starts from the model's SubChannelMask, which a processor may deliver with more than four
    // bits: such a mask is shown as it is and no click changes it.
    explicit SubChannelSelection(uint16_t mask);

    uint16_t mask() const { return mask_; }
    int count() const { return count_; }

    // A marked output is selected and enabled; an unmarked one is enabled while fewer than four
    // are marked.
    OptionState Option(int output) const;
    // The option of an output was clicked: while at most four are marked, a marked output is
    // unmarked and an unmarked one marked unless four already are.
    void Toggle(int output);

    // OK: SubChannelMask := the selection; when it is not empty, every other marked output
    // takes the level of the lowest marked one. Returns the outputs whose level changed.
    OutputSet Confirm(DspParams& p) const;

  private:
    uint16_t mask_ = 0;
    int count_ = 0;
};

}  // namespace korvel
