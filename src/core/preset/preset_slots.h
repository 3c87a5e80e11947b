#pragma once
// The processor's seven preset slots as the preset manager uses them: slot 0 is the default
// preset, slots 1..6 the numbered ones. Names are 20 bytes in the console's single-byte code
// page, ISO-8859-1.

#include <array>
#include <cstdint>
#include <string>

#include "core/model/dsp_params.h"
#include "core/protocol/hid_report.h"

namespace korvel {

struct LinkState;

inline constexpr int kNumberedSlots = 6;

// Stores the current settings into slot under name (bytes from NameBytesFromUtf8): the slot
// becomes the current preset, its name is stored in the model, and the store is marked pending
// for the image synchronisation, which sends it once every change has been written. Returns
// the preset-name command, to be sent at once (before the store).
Payload StoreIntoSlot(DspParams& p, LinkState& st, int slot, const std::string& nameBytes);

// The delete mask: bit i for numbered slot i + 1.
uint8_t DeleteMask(const std::array<bool, kNumberedSlots>& selected);
// The delete command for mask; the processor's confirmation is awaited afresh.
Payload DeleteSlots(LinkState& st, uint8_t mask);

}  // namespace korvel
