#pragma once
// The outputs and inputs each processor model has: which outputs the processor keeps settings
// for, its High inputs, AUX, optical and Bluetooth inputs as RoutingMask bits and as input
// slots of the input level table, and the source codes its source list offers.

#include <cstdint>
#include <vector>

namespace korvel {

// Outputs 1..n the processor keeps: the model's output count, at most 12 on firmware that has
// no outputs 13..16.
int OutputsKept(int modelIndex, int firmwareDate);

// Number of High inputs: 4, 6, 8, 10 or 12; High 9..12 only on firmware with outputs 13..16.
int HighInputCount(int modelIndex, int firmwareDate);
// The RoutingMask bits of the inputs the model has.
uint32_t InputRoutingBits(int modelIndex, int firmwareDate);
// Input slot (0..19) of a RoutingMask bit; -1 for the bits that name no input (14, 15, 20..23).
int InputSlotOfBit(int bit);
// True when the model has the input whose level lives in this slot (slots 10 and 11 never).
bool HasInputSlot(int modelIndex, int firmwareDate, int slot);

// Source codes of the model's source list in list order (1 High or High/Low, 2 AUX,
// 3 Bluetooth, 5 optical, 7 Low, 8 coaxial).
std::vector<uint8_t> SourceCodes(int modelIndex);
// The code of the item at a position (0-based) of the model's source list; High for a position
// the list lacks.
uint8_t SourceCodeAt(int modelIndex, int position);

}  // namespace korvel
