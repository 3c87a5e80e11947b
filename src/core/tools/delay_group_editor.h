#pragma once
// The working state of the delay-group editor: a copy of the 16 delay-group masks, the group
// being edited and the outputs taken by other groups. An output taken by another group can
// never be added, so the editor keeps every output in at most one group.

#include <array>
#include <cstdint>
#include <vector>

#include "core/edit/couplings.h"
#include "core/tools/delay_calculator.h"
#include "core/tools/tool_grid.h"

namespace korvel {

class DelayGroupEditor {
  public:
    // masks: the model's 16 DelayGroup masks; groupCount: the groups offered (1..16). The editor
    // starts on lastGroup, or on group 0 when lastGroup is not one of the groups offered (it
    // was kept from a model that offers more).
    DelayGroupEditor(const std::array<uint16_t, kMaxOutputs>& masks, int lastGroup, int groupCount);

    int current() const { return current_; }
    int groupCount() const { return groupCount_; }
    uint16_t mask(int group) const;
    uint16_t taken() const { return taken_; }
    const std::array<uint16_t, kMaxOutputs>& masks() const { return masks_; }

    // An output taken by another group is shown unselected and disabled; any other is enabled
    // and selected when it belongs to the current group.
    OptionState Output(int output) const;

    // The option of an output was clicked: a free output joins or leaves the current group; a
    // taken one stays where it is.
    void ToggleOutput(int output);
    // Another group becomes the current one: the old group's members become taken, the new
    // group's members free.
    void SelectGroup(int group);
    // The delete button of a group: makes it current, then empties it.
    void DeleteGroup(int group);

    // OK: the masks into the model and the current group into the memory.
    void Store(DspParams& p, ChannelToolMemory& memory) const;

  private:
    bool Offered(int group) const { return group >= 0 && group < groupCount_; }

    std::array<uint16_t, kMaxOutputs> masks_{};
    int groupCount_ = kMaxOutputs;
    int current_ = 0;
    uint16_t taken_ = 0;
};

// Members of a mask in output order (0-based).
std::vector<int> MaskMembers(uint16_t mask);

}  // namespace korvel
