/*
 * Maps the input rows of the level matrix to their RoutingMask bits and decides, per model and
 * source, which rows appear, which can be edited and which text id captions each one. It also
 * formats and steps the cell values and moves between columns. A cell holds an attenuation, so
 * stepping up lowers the number. Model facts come from ModelTraitsOf, and the bit groups from the
 * routing-bit constants.
 */
#include "core/tools/input_level_matrix.h"

#include "core/edit/channel_edits.h"
#include "core/model/device_model.h"
#include "core/model/model_table.h"
#include "core/model/routing_bits.h"
#include "core/model/source_codes.h"

namespace korvel {

namespace {

bool In(uint32_t bits, int bit) {
    // Bits outside 0..31 are answered false before the shift, which would be undefined for a
    // negative count or for 32 and more.
    return bit >= 0 && bit < 32 && (bits >> bit & 1u);
}

}  // namespace

const std::array<InputLevelRow, kInputLevelRows>& InputLevelRows() {
    // Bits are not in row order: the High rows use bits 0-5, 12, 13 and 16-19, while Aux, optical
    // and BT use 6-11, so this table, not the bit, gives each row's position.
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
    const ModelTraits& model = ModelTraitsOf(modelIndex);
    // Aux and BT rows show on every model and optical rows only where the model has them; a bit
    // that is no High input gives n <= 0 and stays hidden.
    if (In(kAuxBits, bit) || In(kBluetoothBits, bit))
        return true;
    if (In(kOpticalBits, bit))
        return model.optical;
    const int n = HighInputNumber(bit);
    return n > 0 && n <= model.highInputs;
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
            // Every source not listed here enables the rows that have a High-input number.
            return HighInputNumber(bit) > 0;
    }
}

std::string InputRowCaptionId(int modelIndex, int source, int bit) {
    if (const int n = HighInputNumber(bit); n > 0) {
        // High 7 and above always use the High caption; for High 1..6 the model decides: n = 3
        // gives "idsInChHL3" on models with high/low-level rows and "idsInChHigh3" on the others.
        const bool high = n > 6 || !ModelTraitsOf(modelIndex).highLowLevelRows;
        return (high ? "idsInChHigh" : "idsInChHL") + std::to_string(n);
    }
    switch (bit) {
        case 6:
            return "idsInChAUX1";
        case 7:
            return "idsInChAUX2";
        case 8:
            // Bits 8 and 9 serve both optical and coaxial; only the source decides which caption
            // they get.
            return source == kSourceCoaxial ? "idsInChCoaL" : "idsInChOptL";
        case 9:
            return source == kSourceCoaxial ? "idsInChCoaR" : "idsInChOptR";
        case 10:
            return "idsInChBtL";
        case 11:
            return "idsInChBtR";
        default:
            // A bit outside these cases gets an empty id.
            return std::string();
    }
}

LogicalSize InputLevelWindowSize(int modelIndex) {
    const WindowSize size = ModelTraitsOf(modelIndex).inputLevelWindow;
    return {size.width, size.height};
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
    // With no outputs there is no column to move to, and the modulo below would divide by zero.
    if (outputs <= 0)
        return output;
    // The second modulo keeps the result non-negative: output 0 stepping -1 among 8 outputs gives
    // ((-1 % 8) + 8) % 8 = 7.
    return ((output + step) % outputs + outputs) % outputs;
}

}  // namespace korvel
