#pragma once
// The input source list of the app bar: which items each model offers and how list positions
// map to the source codes the processor knows (1 High or High/Low, 2 AUX, 3 Bluetooth,
// 5 Optical, 7 Low, 8 Coaxial).

#include <cstdint>
#include <vector>

#include "core/model/source_codes.h"

namespace korvel::ui {

// The items of a model's list in order: text ids, and "AUX" shown as it is.
std::vector<const char*> SourceItems(int modelIndex);

struct SourcePosition {
    int index;     // list position to select
    uint8_t code;  // the code after correction (1 when the code was impossible)
};

// The list position that shows a code, for the list rebuild and the status timer alike: an
// impossible code shows as High. The one position whose item has another code than the one it
// shows is the optical item for code 4 (on the models whose row says so): choosing it sends 5.
SourcePosition SourcePositionForCode(int modelIndex, uint8_t code);

}  // namespace korvel::ui
