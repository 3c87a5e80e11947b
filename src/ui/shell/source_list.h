#pragma once
// The input source list of the app bar: which items each model offers and how list positions
// map to the source codes the processor knows (1 High or High/Low, 2 AUX, 3 Bluetooth,
// 5 Optical, 7 Low, 8 Coaxial).

#include <cstdint>
#include <vector>

namespace korvel::ui {

inline constexpr uint8_t kSourceHigh = 1;
inline constexpr uint8_t kSourceAux = 2;
inline constexpr uint8_t kSourceBluetooth = 3;
inline constexpr uint8_t kSourceOptical = 5;
inline constexpr uint8_t kSourceLow = 7;
inline constexpr uint8_t kSourceCoaxial = 8;

// The items of a model's list in order: text ids, and "AUX" shown as it is.
std::vector<const char*> SourceItems(int modelIndex);

struct SourcePosition {
    int index;     // list position to select
    uint8_t code;  // the stored code after correction (1 when the code was impossible)
};

// Position for a stored code when the list is rebuilt; impossible codes are corrected to High.
SourcePosition SourcePositionForRebuild(int modelIndex, uint8_t code);
// Position the status timer selects for a code that changed (no correction).
int SourcePositionForStatus(int modelIndex, uint8_t code);

}  // namespace korvel::ui
