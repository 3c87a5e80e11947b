#pragma once
// Ranges of the values the user types and the editing rules store; the entry readers reject
// what lies outside them and the setters store nothing outside them.

namespace korvel {

inline constexpr int kMinFreqHz = 20;
inline constexpr int kMaxFreqHz = 20000;
inline constexpr double kMinQ = 0.1;
inline constexpr double kMaxQ = 10.0;
inline constexpr int kInputLevelOff = 60;  // input level attenuation in whole dB, 60 = off

}  // namespace korvel
