#pragma once
// What each firmware date brings: one row per feature with the first date that has it. The
// console offers a feature the processor's firmware has, and greys it or leaves it out of what
// it reads and writes when the firmware is older. A new gate is a new enumerator and a new row.

namespace korvel {

enum class Feature {   // SetupWord stays the last
    LinkData,          // link masks and the 341/405-byte system images
    MidPresetMemory,   // the preset memory of 678 blocks (device files of 21698 lines)
    FullOutputs,       // outputs 13..16, the 850-step delay, delay groups moved with the delay
    FullPresetMemory,  // the preset memory of 706 blocks (device files of 22594 lines)
    GroupBlock,        // the group block in single-preset files
    SubChannels,       // sub-channel colours and levels
    SeparateTools,     // one button per channel tool (older firmware has combined ones)
    SetupWord,         // auto mute and power save
};

struct FeatureGate {
    Feature feature;
    int firstDate;  // yymmdd
};

// In the order of the dates.
inline constexpr FeatureGate kFeatureGates[] = {
    {Feature::LinkData, 190821},      {Feature::MidPresetMemory, 191014},
    {Feature::FullOutputs, 201007},   {Feature::FullPresetMemory, 201007},
    {Feature::GroupBlock, 201007},    {Feature::SubChannels, 201007},
    {Feature::SeparateTools, 201007}, {Feature::SetupWord, 201209},
};

// The first firmware date that has feature.
constexpr int FirstDate(Feature feature) {
    for (const FeatureGate& gate : kFeatureGates) {
        if (gate.feature == feature)
            return gate.firstDate;
    }
    return 0;  // every enumerator has a row (checked below)
}

// Whether firmware of this date has feature.
constexpr bool Has(Feature feature, int firmwareDate) {
    return firmwareDate >= FirstDate(feature);
}

constexpr bool EveryFeatureHasARow() {
    for (int f = 0; f <= static_cast<int>(Feature::SetupWord); ++f) {
        if (FirstDate(static_cast<Feature>(f)) == 0)
            return false;
    }
    return true;
}
static_assert(EveryFeatureHasARow(), "a feature without a row in kFeatureGates");

}  // namespace korvel
