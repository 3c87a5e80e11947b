#include "core/model/model_io.h"

#include <algorithm>

#include "core/model/device_model.h"

namespace korvel {

namespace {

constexpr int kOutputsWithoutFullFirmware = 12;
constexpr int kHighInputsWithoutFullFirmware = 8;

// RoutingMask bit of High input k (1-based): High 1..6 are bits 0..5, High 7 and 8 bits 12 and
// 13, High 9..12 bits 16..19.
int HighInputBit(int k) {
    if (k <= 6)
        return k - 1;
    if (k <= 8)
        return 12 + (k - 7);
    return 16 + (k - 9);
}

constexpr uint32_t kAuxBits = 3u << 6;
constexpr uint32_t kOpticalBits = 3u << 8;
constexpr uint32_t kBluetoothBits = 3u << 10;

}  // namespace

int OutputsKept(int modelIndex, int firmwareDate) {
    const int outputs = OutputCount(modelIndex);
    return HasFullOutputs(modelIndex, firmwareDate)
               ? outputs
               : std::min(outputs, kOutputsWithoutFullFirmware);
}

int HighInputCount(int modelIndex, int firmwareDate) {
    int count = 8;
    switch (modelIndex) {
        case 0:
        case 12:
            count = 4;
            break;
        case 1:
        case 4:
            count = 6;
            break;
        case 13:
            count = 10;
            break;
        case 10:
            count = 12;
            break;
        default:  // 2, 3
            break;
    }
    return HasFullOutputs(modelIndex, firmwareDate)
               ? count
               : std::min(count, kHighInputsWithoutFullFirmware);
}

uint32_t InputRoutingBits(int modelIndex, int firmwareDate) {
    uint32_t bits = kAuxBits | kBluetoothBits;
    if (modelIndex != 0)
        bits |= kOpticalBits;
    for (int k = 1; k <= HighInputCount(modelIndex, firmwareDate); ++k)
        bits |= 1u << HighInputBit(k);
    return bits;
}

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
    for (int bit = 0; bit < 24; ++bit) {
        if ((bits >> bit & 1) && InputSlotOfBit(bit) == slot)
            return true;
    }
    return false;
}

std::vector<uint8_t> SourceCodes(int modelIndex) {
    switch (modelIndex) {
        case 0:
            return {1, 2, 3};
        case 2:
            return {1, 2, 3, 5, 7, 8};
        default:
            return {1, 2, 3, 5};
    }
}

}  // namespace korvel
