#pragma once
// The master volume as the user types it. Its text form, FormatMasterVolume, is one of the
// value formats ("0dB" … "-59dB", "OFF" at code 60). Storing it and the master mute are edits
// (core/edit/master_volume_edit.h).

#include <optional>
#include <string_view>

#include "core/format/value_format.h"

namespace korvel {

struct MasterVolumeEntry {
    int volume = 0;  // 0..60, 60 = OFF
    // The short form "-d" counts as a change even when it gives the stored volume.
    bool alwaysChanged = false;
};

// Reads a typed master volume: "OFF" in any case, "-dd" up to 60, "-d" or "0"; nullopt when
// rejected. Only the low byte of each UTF-16 unit is examined.
std::optional<MasterVolumeEntry> MasterVolumeFromText(std::u16string_view text);

}  // namespace korvel
