/*
 * Stores a typed master volume and toggles the mute, keeping the unmuted volume in savedVolume.
 */
#include "core/edit/master_volume_edit.h"

#include "core/format/master_volume.h"
#include "core/model/dsp_params.h"

namespace korvel {

bool ApplyMasterVolumeText(std::u16string_view text, DspParams& p) {
    const auto entry = MasterVolumeFromText(text);
    // With alwaysChanged, a value equal to the stored one still counts as stored.
    if (!entry || (!entry->alwaysChanged && entry->volume == p.masterVolume))
        return false;
    p.masterVolume = static_cast<uint8_t>(entry->volume);
    return true;
}

bool ToggleMasterMute(DspParams& p) {
    if (p.masterMute) {
        p.masterMute = false;
        p.masterVolume = p.savedVolume;
    } else {
        p.masterMute = true;
        // The volume is saved before it is overwritten, so unmuting brings back this value and not
        // the off value.
        p.savedVolume = p.masterVolume;
        p.masterVolume = kMasterOff;
    }
    return p.masterMute;
}

}  // namespace korvel
