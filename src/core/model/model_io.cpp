/*
 * Works out from a model's row and the firmware date which outputs and inputs the console offers.
 * OutputsKept and HighInputCount clip the row's counts to 12 and 8 whenever HasFullOutputs is
 * false. InputRoutingBits turns that High count, AUX, Bluetooth and the optical flag into mask
 * bits, which HasInputSlot matches to level slots through InputSlotOfBit.
 */
#include "core/model/model_io.h"

#include <algorithm>

#include "core/model/device_model.h"
#include "core/model/model_table.h"
#include "core/model/routing_bits.h"

namespace korvel {

namespace {

constexpr int kOutputsWithoutFullFirmware = 12;
constexpr int kHighInputsWithoutFullFirmware = 8;

}  // namespace

int OutputsKept(int modelIndex, int firmwareDate) {
    const int outputs = OutputCount(modelIndex);
    return HasFullOutputs(modelIndex, firmwareDate)
               ? outputs
               : std::min(outputs, kOutputsWithoutFullFirmware);
}

int HighInputCount(int modelIndex, int firmwareDate) {
    const int count = ModelTraitsOf(modelIndex).highInputs;
    // A 12-input model for which HasFullOutputs is false gets 8 here, so bits 16..19 stay clear in
    // the mask.
    return HasFullOutputs(modelIndex, firmwareDate)
               ? count
               : std::min(count, kHighInputsWithoutFullFirmware);
}

uint32_t InputRoutingBits(int modelIndex, int firmwareDate) {
    uint32_t bits =
        kAuxBits | kBluetoothBits | HighInputBits(HighInputCount(modelIndex, firmwareDate));
    if (ModelTraitsOf(modelIndex).optical)
        bits |= kOpticalBits;
    return bits;
}

// Example: bit 12 (High 7) gives slot 6 and bit 9 (optical R) gives slot 13. Bits 16..19 keep
// their number, and no bit lands on slots 10 or 11.
int InputSlotOfBit(int bit) {
    if (bit >= 0 && bit <= 5)
        return bit;  // High 1..6
    if (bit == 6 || bit == 7)
        return bit + 2;  // AUX 1, 2
    if (bit >= 8 && bit <= 11)
        return bit + 4;  // optical L, R; Bluetooth L, R
    if (bit == 12 || bit == 13)
        return bit - 6;  // High 7, 8
    if (bit >= 16 && bit <= 19)
        return bit;  // High 9..12
    return -1;
}

bool HasInputSlot(int modelIndex, int firmwareDate, int slot) {
    const uint32_t bits = InputRoutingBits(modelIndex, firmwareDate);
    // InputRoutingBits never sets bits 14, 15 or 20..23, so a slot of -1 never matches.
    for (int bit = 0; bit < 24; ++bit) {
        if ((bits >> bit & 1) && InputSlotOfBit(bit) == slot)
            return true;
    }
    return false;
}

std::vector<uint8_t> SourceCodes(int modelIndex) {
    std::vector<uint8_t> codes;
    for (const SourceItem& item : SourceList(ModelTraitsOf(modelIndex)))
        codes.push_back(item.code);
    return codes;
}

uint8_t SourceCodeAt(int modelIndex, int position) {
    const auto list = SourceList(ModelTraitsOf(modelIndex));
    // A negative position, or one past the list's end, falls back to High instead of failing.
    if (position < 0 || position >= static_cast<int>(list.size()))
        return kSourceHigh;
    return list[position].code;
}

}  // namespace korvel
