#pragma once
// The master volume as the user types it, and its mute. Its text form, FormatMasterVolume, is
// one of the value formats ("0dB" … "-59dB", "OFF" at code 60).

#include <string_view>

#include "core/format/value_format.h"

namespace korvel {

struct DspParams;

// Parses a typed master volume and stores it into p.masterVolume. Returns true when the value
// was accepted and stored (changed), false when rejected or equal to the stored value. The
// caller sets the master mute flag. Only the low byte of each UTF-16 unit is examined.
bool ParseMasterVolume(std::u16string_view text, DspParams& p);

// The master mute option: releasing the mute restores the saved volume; setting it saves the
// volume and sets OFF. Returns the new mute state.
bool ToggleMasterMute(DspParams& p);

}  // namespace korvel
