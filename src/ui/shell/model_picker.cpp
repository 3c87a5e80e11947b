/*
 * Maps in both directions between the model stored in DspParams and the ten picker options of the
 * start page.
 */
#include "ui/shell/model_picker.h"

#include "core/model/dsp_params.h"
#include "core/model/model_table.h"

namespace korvel::ui {

int PickerOptionForModel(const DspParams& p) {
    if (!IsKnownModelIndex(p.modelIndex))
        return 0;
    // An option of 0 means the product has no card.
    if (const int option = ProductOf(p.modelIndex, p.plus, p.variantB).picker.option)
        return option;
    // A product the picker lacks shows as its model's first option.
    for (const Product& product : kProducts) {
        // The first match in kProducts order wins.
        if (product.modelIndex == p.modelIndex && product.picker.option)
            return product.picker.option;
    }
    return 0;
}

void ApplyPickerOption(int n, DspParams& p) {
    // Option numbers start at 1; any n outside 1..10 leaves p unchanged.
    if (n < 1 || n > kPickerOptionCount)
        return;
    const PickerOption& o = kPickerOptions[n - 1];
    p.modelIndex = o.modelIndex;
    p.variantB = o.variant;
    p.plus = o.plus;
    p.maxDelay = o.maxDelay;
}

}  // namespace korvel::ui
