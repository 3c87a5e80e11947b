/*
 * Turns preset-manager actions into commands and the link-state flags that track them. Each call
 * clears or raises a flag that later processor replies or the image synchronisation act on.
 */
#include "core/preset/preset_slots.h"

#include "core/protocol/commands.h"
#include "core/sync/link_state.h"

namespace korvel {

Payload StoreIntoSlot(DspParams& p, LinkState& st, int slot, const std::string& nameBytes) {
    p.presetIndex = static_cast<uint8_t>(slot);
    NameRecord& name = p.presetNames[slot];
    SetNameText(name, nameBytes);
    st.saveDone = false;
    st.storePresetPending = true;
    st.storePresetSlot = static_cast<uint8_t>(slot);
    return cmd::PresetName(static_cast<uint8_t>(slot),
                           reinterpret_cast<const uint8_t*>(name.data()));
}

uint8_t DeleteMask(const std::array<bool, kNumberedSlots>& selected) {
    uint8_t mask = 0;
    for (int i = 0; i < kNumberedSlots; ++i)
        mask |= selected[i] ? static_cast<uint8_t>(1 << i) : 0;
    return mask;
}

Payload DeleteSlots(LinkState& st, uint8_t mask) {
    st.deleteDone = false;
    return cmd::DeletePresets(mask);
}

}  // namespace korvel
