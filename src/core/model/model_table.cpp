/*
 * Lookups over the constant kModels and kProducts tables. Each lookup is a linear scan in row
 * order, so the first matching row wins.
 */
#include "core/model/model_table.h"

#include <algorithm>

namespace korvel {

const ModelTraits& ModelTraitsOf(int modelIndex) {
    for (const ModelTraits& m : kModels) {
        if (m.modelIndex == modelIndex)
            return m;
    }
    // Row 2 exists in kModels, so this fallback recursion ends after one further call.
    return ModelTraitsOf(kUnknownLetterModelIndex);
}

std::span<const SourceItem> SourceList(const ModelTraits& model) {
    // Unfilled entries of sources are value-initialised with code 0, so the list ends at the first
    // of them.
    const auto end = std::find_if(model.sources.begin(), model.sources.end(),
                                  [](const SourceItem& item) { return item.code == 0; });
    return {model.sources.begin(), end};
}

const Product* ProductOfLetters(char subModelLetter, char modelLetter) {
    const Product* first = nullptr;
    for (const Product& p : kProducts) {
        if (p.modelLetter != modelLetter)
            continue;
        if (p.subModelLetter == subModelLetter)
            return &p;
        if (!first)
            first = &p;
    }
    return first;
}

const Product& ProductOf(int modelIndex, bool plus, bool variantB) {
    // Going through ModelTraitsOf sends an unknown index to model 2's products. The header's
    // static_assert requires every model to have a product, so any is set.
    const int index = ModelTraitsOf(modelIndex).modelIndex;
    const Product* samePlus = nullptr;
    const Product* any = nullptr;
    for (const Product& p : kProducts) {
        if (p.modelIndex != index)
            continue;
        // Example: for (1, true, false), R4+ is plus but variant B, so it becomes samePlus and is
        // returned.
        if (p.plus == plus && (p.variantLetter == 'B') == variantB)
            return p;
        if (p.plus == plus && !samePlus)
            samePlus = &p;
        if (!any)
            any = &p;
    }
    return samePlus ? *samePlus : *any;
}

}  // namespace korvel
