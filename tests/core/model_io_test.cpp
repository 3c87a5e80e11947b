// The outputs, inputs and sources each model has.

#include <gtest/gtest.h>

#include "core/model/model_io.h"
#include "core/protocol/commands.h"

using namespace korvel;

// For each model and firmware date, the test gives the routing bit mask of the inputs present and
// the number of outputs kept. Every bit that maps to an input slot must agree with HasInputSlot.
// Model 13 loses High 9, High 10 and two outputs at 201006, while model 10 keeps everything even
// at 190820.
TEST(ModelIo, EachModelHasItsHighInputsAuxOpticalAndBluetooth) {
    struct Case {
        int modelIndex;
        int firmwareDate;
        uint32_t bits;
        int outputsKept;
    };
    const Case cases[] = {
        {0, 211212, 0x00CCF, 6},    // R4: High 1..4, AUX, Bluetooth; no optical
        {1, 211212, 0x00FFF, 8},    // High 1..6
        {4, 211212, 0x00FFF, 10},   // High 1..6
        {3, 211212, 0x03FFF, 10},   // High 1..8 (7 and 8 are bits 12, 13)
        {2, 211212, 0x03FFF, 12},   // High 1..8
        {12, 211212, 0x00FCF, 9},   // High 1..4 and optical
        {13, 211212, 0x33FFF, 14},  // High 1..10 (9 and 10 are bits 16, 17)
        {13, 201006, 0x03FFF, 12},  // no High 9, 10 and no outputs 13, 14 on older firmware
        {10, 211212, 0xF3FFF, 16},  // High 1..12
        {10, 190820, 0xF3FFF, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.modelIndex << " @" << c.firmwareDate);
        EXPECT_EQ(InputRoutingBits(c.modelIndex, c.firmwareDate), c.bits);
        EXPECT_EQ(OutputsKept(c.modelIndex, c.firmwareDate), c.outputsKept);
        // Bits with no input slot return a negative slot and are skipped.
        for (int bit = 0; bit < 24; ++bit) {
            const int slot = InputSlotOfBit(bit);
            if (slot >= 0) {
                EXPECT_EQ(HasInputSlot(c.modelIndex, c.firmwareDate, slot),
                          (c.bits >> bit & 1) != 0);
            }
        }
        // Slots 10 and 11 are absent on every listed model.
        EXPECT_FALSE(HasInputSlot(c.modelIndex, c.firmwareDate, 10));
        EXPECT_FALSE(HasInputSlot(c.modelIndex, c.firmwareDate, 11));
    }
}

// Each model's source list gives a code for each position. Model 2 adds codes 7 and 8, and model 0
// lacks 5. SourceCodeForListPosition must map each position to the same code.
TEST(ModelIo, SourceCodesAreThoseOfTheSourceListPositions) {
    const std::pair<int, std::vector<uint8_t>> cases[] = {
        {0, {1, 2, 3}},    {1, {1, 2, 3, 5}},  {2, {1, 2, 3, 5, 7, 8}}, {3, {1, 2, 3, 5}},
        {4, {1, 2, 3, 5}}, {10, {1, 2, 3, 5}}, {12, {1, 2, 3, 5}},      {13, {1, 2, 3, 5}},
    };
    for (const auto& [modelIndex, codes] : cases) {
        EXPECT_EQ(SourceCodes(modelIndex), codes) << modelIndex;
        for (std::size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(cmd::SourceCodeForListPosition(static_cast<int>(i), modelIndex), codes[i]);
    }
}
