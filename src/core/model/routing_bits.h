#pragma once
// Which RoutingMask bit carries which input: High 1..6 are bits 0..5, AUX 1 and 2 bits 6 and 7,
// optical L and R bits 8 and 9, Bluetooth L and R bits 10 and 11, High 7 and 8 bits 12 and 13,
// High 9..12 bits 16..19. Bits 14, 15 and 20..23 carry no input.

#include <cstdint>

namespace korvel {

inline constexpr int kMaxHighInputs = 12;

inline constexpr uint32_t kAuxBits = 3u << 6;
inline constexpr uint32_t kOpticalBits = 3u << 8;
inline constexpr uint32_t kBluetoothBits = 3u << 10;

// The bit of High input n (1..12).
constexpr int HighInputBit(int n) {
    if (n <= 6)
        return n - 1;
    if (n <= 8)
        return n + 5;
    return n + 7;
}

// The bits of High inputs 1..count.
constexpr uint32_t HighInputBits(int count) {
    uint32_t bits = 0;
    for (int n = 1; n <= count; ++n)
        bits |= 1u << HighInputBit(n);
    return bits;
}

// The number (1..12) of the High input a bit carries, 0 for any other bit.
constexpr int HighInputNumber(int bit) {
    for (int n = 1; n <= kMaxHighInputs; ++n) {
        if (HighInputBit(n) == bit)
            return n;
    }
    return 0;
}

}  // namespace korvel
