/*
 * Gives the default frequency of each of the 31 EQ bands from a fixed table.
 */
#include "core/model/band_defaults.h"

#include <array>

namespace korvel {

uint16_t DefaultBandFrequency(int band) {
    static constexpr std::array<uint16_t, 31> kFreq = {
        20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
        250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
        3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    // Indices outside 0..30 fall back to 20 Hz, the first band's value.
    return (band >= 0 && band < 31) ? kFreq[band] : 20;
}

}  // namespace korvel
