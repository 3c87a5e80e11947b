#pragma once
// Typing the master volume into the model, and the master mute.

#include <string_view>

namespace korvel {

struct DspParams;

// Reads a typed master volume (MasterVolumeFromText) and stores it into p.masterVolume.
// Returns true when the value was accepted and stored (changed), false when rejected or equal
// to the stored value. The caller sets the master mute flag.
bool ApplyMasterVolumeText(std::u16string_view text, DspParams& p);

// The master mute option: releasing the mute restores the saved volume; setting it saves the
// volume and sets OFF. Returns the new mute state.
bool ToggleMasterMute(DspParams& p);

}  // namespace korvel
