#include "ui/shell/model_picker.h"

#include "core/model/dsp_params.h"

namespace korvel::ui {

int PickerOptionForModel(const DspParams& p) {
    switch (p.modelIndex) {
        case 0:
            return 5;
        case 1:
            if (p.plus)
                return 7;
            return p.variantB ? 1 : 4;
        case 2:
            return 3;
        case 3:
            return 2;
        case 4:
            return 10;
        case 10:
            return 6;
        case 12:
            return 8;
        case 13:
            return 9;
        default:
            return 0;
    }
}

void ApplyPickerOption(int n, DspParams& p) {
    if (n < 1 || n > kPickerOptionCount)
        return;
    const PickerOption& o = kPickerOptions[n - 1];
    p.modelIndex = o.modelIndex;
    p.variantB = o.variant;
    p.plus = o.plus;
    p.maxDelay = o.maxDelay;
}

}  // namespace korvel::ui
