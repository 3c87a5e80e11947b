#pragma once
// The start page's model picker: ten options, each standing for a model with its variant, plus
// flag and maximum delay.

#include <array>

#include "core/model/model_table.h"

namespace korvel {
struct DspParams;
}

namespace korvel::ui {

struct PickerOption {
    const char* text;  // the model's display name
    int modelIndex;
    bool variant;
    bool plus;
    int maxDelay;
};

inline constexpr int kPickerOptionCount = 10;

// Option n (1..10) is kPickerOptions[n - 1], named "optMachine<n>": the product that names it
// in the model table.
constexpr std::array<PickerOption, kPickerOptionCount> PickerOptionsOfProducts() {
    std::array<PickerOption, kPickerOptionCount> options{};
    for (const Product& product : kProducts) {
        if (product.picker.option >= 1 && product.picker.option <= kPickerOptionCount)
            options[product.picker.option - 1] = {product.name.data(), product.modelIndex,
                                                  product.picker.variantB, product.plus,
                                                  product.picker.maxDelay};
    }
    return options;
}
inline constexpr std::array<PickerOption, kPickerOptionCount> kPickerOptions =
    PickerOptionsOfProducts();
static_assert(
    [] {
        for (const PickerOption& o : kPickerOptions) {
            if (!o.text)
                return false;
        }
        return true;
    }(),
    "every picker option needs a product");

// The two rows on screen, by option number.
inline constexpr std::array<int, 5> kPickerRow1 = {5, 7, 1, 8, 4};
inline constexpr std::array<int, 5> kPickerRow2 = {2, 10, 6, 9, 3};

// The option selected at start.
inline constexpr int kPickerStartOption = 5;

// The option (1..10) that stands for the model in p; 0 for a model the picker lacks.
int PickerOptionForModel(const DspParams& p);
// Adopts option n (1..10): model, variant, plus flag and maximum delay.
void ApplyPickerOption(int n, DspParams& p);

}  // namespace korvel::ui
