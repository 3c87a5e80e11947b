#pragma once
// The start page's model picker: ten options, each standing for a model with its variant, plus
// flag and maximum delay.

#include <array>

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

// Option n (1..10) is kPickerOptions[n - 1], named "optMachine<n>".
inline constexpr std::array<PickerOption, kPickerOptionCount> kPickerOptions = {{
    {"R6", 1, true, false, 600},
    {"Q8", 3, true, false, 600},
    {"QT12", 2, false, false, 850},
    {"QS68", 1, false, false, 600},
    {"R4", 0, true, false, 600},
    {"R12", 10, true, false, 850},
    {"R4+", 1, true, true, 600},
    {"R5", 12, true, false, 850},
    {"R10", 13, true, false, 850},
    {"R6+", 4, true, false, 850},
}};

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
