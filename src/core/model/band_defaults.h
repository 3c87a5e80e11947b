#pragma once
// Default band frequencies: the ISO third-octave centres from 20 Hz to 20 kHz.

#include <cstdint>

namespace korvel {

uint16_t DefaultBandFrequency(int band);

}  // namespace korvel
