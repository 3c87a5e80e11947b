#include "ui/shell/source_list.h"

namespace korvel::ui {

std::vector<const char*> SourceItems(int modelIndex) {
    switch (modelIndex) {
        case 0:
            return {"idsSrcHigh", "AUX", "idsSrcBt"};
        case 2:
            return {"idsSrcHigh", "AUX", "idsSrcBt", "idsSrcOpt", "idsSrcLow", "idsSrcCoa"};
        case 3:
        case 4:
        case 12:
            return {"idsSrcHigh", "AUX", "idsSrcBt", "idsSrcOpt"};
        default:  // 1, 10, 13
            return {"idsSrcHL", "AUX", "idsSrcBt", "idsSrcOpt"};
    }
}

SourcePosition SourcePositionForCode(int modelIndex, uint8_t code) {
    constexpr SourcePosition kHigh{0, kSourceHigh};
    switch (modelIndex) {
        case 0:
            if (code >= 1 && code <= 3)
                return {code - 1, code};
            return kHigh;
        case 2:
            if (code == kSourceOptical)
                return {3, code};
            if (code == kSourceLow)
                return {4, code};
            if (code == kSourceCoaxial)
                return {5, code};
            if (code >= 1 && code <= 3)
                return {code - 1, code};
            return kHigh;
        case 10:
            if (code == kSourceOptical)
                return {3, code};
            if (code >= 1 && code <= 3)
                return {code - 1, code};
            return kHigh;
        default:  // 1, 3, 4, 12, 13
            if (code == kSourceOptical)
                return {3, code};
            // Code 4 lands on the optical item; its handler then stores and sends code 5.
            if (code >= 1 && code <= 4)
                return {code - 1, code};
            return kHigh;
    }
}

}  // namespace korvel::ui
