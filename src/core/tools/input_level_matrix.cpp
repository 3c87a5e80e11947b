#include "core/tools/input_level_matrix.h"

#include "core/edit/channel_edits.h"
#include "core/model/device_model.h"

namespace korvel {

namespace {

constexpr int kHighBits[] = {0, 1, 2, 3, 4, 5, 12, 13, 16, 17, 18, 19};
constexpr int kAuxBits[] = {6, 7};
constexpr int kOpticalBits[] = {8, 9};
constexpr int kBluetoothBits[] = {10, 11};

// Source codes that feed rows other than the High ones.
constexpr int kSourceAux = 2;
constexpr int kSourceBluetooth = 3;
constexpr int kSourceOptical = 5;
constexpr int kSourceCoaxial = 8;

template <size_t N>
bool In(const int (&bits)[N], int bit) {
    for (int b : bits) {
        if (b == bit)
            return true;
    }
    return false;
}

// 1-based number of a High input's bit, 0 for other bits.
int HighNumber(int bit) {
    for (int n = 0; n < 12; ++n) {
        if (kHighBits[n] == bit)
            return n + 1;
    }
    return 0;
}

int HighRowsShown(int modelIndex) {
    switch (modelIndex) {
        case 0:
        case 12:
            return 4;
        case 1:
        case 4:
            return 6;
        case 2:
        case 3:
            return 8;
        case 13:
            return 10;
        default:
            return 12;
    }
}

}  // namespace

const std::array<InputLevelRow, kInputLevelRows>& InputLevelRows() {
    static const std::array<InputLevelRow, kInputLevelRows> rows = {{
        {0, "High1", "High1", "HL1"},
        {1, "High2", "High2", "HL2"},
        {2, "High3", "High3", "HL3"},
        {3, "High4", "High4", "HL4"},
        {4, "High5", "High5", "HL5"},
        {5, "High6", "High6", "HL6"},
        {12, "High7", "High7", "HL7"},
        {13, "High8", "High8", "HL8"},
        {16, "High9", "High9", "HL9"},
        {17, "High10", "High10", "HL10"},
        {18, "High11", "High11", "HL11"},
        {19, "High12", "High12", "HL12"},
        {6, "Aux1", "Aux1", "Aux1"},
        {7, "Aux2", "Aux2", "Aux2"},
        {8, "OptL", "Opt1", "Opt1"},
        {9, "OptR", "Opt2", "Opt2"},
        {10, "BtL", "BtL", "BtL"},
        {11, "BtR", "BtR", "BtR"},
    }};
    return rows;
}

bool InputRowShown(int modelIndex, int bit) {
    if (In(kAuxBits, bit) || In(kBluetoothBits, bit))
        return true;
    if (In(kOpticalBits, bit))
        return modelIndex != 0;
    const int n = HighNumber(bit);
    return n > 0 && n <= HighRowsShown(modelIndex);
}

bool InputRowEnabled(int source, int bit) {
    switch (source) {
        case kSourceAux:
            return In(kAuxBits, bit);
        case kSourceBluetooth:
            return In(kBluetoothBits, bit);
        case kSourceOptical:
        case kSourceCoaxial:
            return In(kOpticalBits, bit);
        default:
            return HighNumber(bit) > 0;
    }
}

std::string InputRowCaptionId(int modelIndex, int source, int bit) {
    if (const int n = HighNumber(bit); n > 0) {
        const bool high =
            n > 6 || modelIndex == 0 || modelIndex == 2 || modelIndex == 3 || modelIndex == 4;
        return (high ? "idsInChHigh" : "idsInChHL") + std::to_string(n);
    }
    switch (bit) {
        case 6:
            return "idsInChAUX1";
        case 7:
            return "idsInChAUX2";
        case 8:
            return source == kSourceCoaxial ? "idsInChCoaL" : "idsInChOptL";
        case 9:
            return source == kSourceCoaxial ? "idsInChCoaR" : "idsInChOptR";
        case 10:
            return "idsInChBtL";
        case 11:
            return "idsInChBtR";
        default:
            return std::string();
    }
}

LogicalSize InputLevelWindowSize(int modelIndex) {
    switch (modelIndex) {
        case 0:
            return {602, 357};
        case 1:
            return {778, 501};
        case 3:
        case 4:
            return {954, 573};
        case 2:
            return {1130, 573};
        case 12:
            return {866, 393};
        case 13:
            return {1306, 573};
        default:
            return {1482, 573};
    }
}

std::string FormatInputLevel(int value) {
    return value == 0 ? "0dB" : "-" + std::to_string(value) + "dB";
}

int StepInputLevel(int value, bool up) {
    if (up)
        return value <= 0 ? value : value - 1;
    return value >= kInputLevelOff ? value : value + 1;
}

int WrapOutputColumn(int output, int step, int outputs) {
    if (outputs <= 0)
        return output;
    return ((output + step) % outputs + outputs) % outputs;
}

}  // namespace korvel
