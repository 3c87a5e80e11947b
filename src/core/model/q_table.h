#pragma once
// The 112 Q values offered by the equaliser.

#include <array>
#include <cstdint>

namespace korvel {

inline constexpr int kQCount = 112;
inline constexpr int kDefaultQIndex = 87;  // 4.32

const std::array<double, kQCount>& QTable();
// Position of the first table entry >= q (111 when q is above every entry).
int QIndexFor(double q);
// Q on the wire: hundredths, rounded to the nearest integer.
uint16_t QCode(double q);

}  // namespace korvel
