#pragma once
// The source codes the processor knows (command 0x10 and the device information's source byte).

#include <cstdint>

namespace korvel {

inline constexpr uint8_t kSourceHigh = 1;  // High, or High/Low on the models that caption it so
inline constexpr uint8_t kSourceAux = 2;
inline constexpr uint8_t kSourceBluetooth = 3;
// Older firmware's optical code: the source list shows it on the optical item (see the model
// table), and choosing that item sends kSourceOptical.
inline constexpr uint8_t kSourceOldOptical = 4;
inline constexpr uint8_t kSourceOptical = 5;
inline constexpr uint8_t kSourceLow = 7;
inline constexpr uint8_t kSourceCoaxial = 8;

}  // namespace korvel
