#pragma once
// The line table of the single-preset file: which setting each of its 1991 lines holds. The
// writer and the reader both walk this one table, so they cannot disagree on the order.

#include <array>
#include <cstdint>

namespace korvel {

inline constexpr int kSinglePresetLines = 1991;
inline constexpr int kSinglePresetFormat = 2;  // line 0

enum class PresetField : uint8_t {
    Format,        // always 2
    Delay,         // steps of one sample
    LevelWord,     // level code and phase flag in one word
    MasterVolume,  // 0..60
    BandFreq,      // Hz
    BandGain,      // gain code
    BandQ,         // "%lf"
    HpfType,
    HpfFreq,
    HpfSlope,
    LpfType,
    LpfFreq,
    LpfSlope,
    Routing,         // 24-bit routing mask
    HighLevelMix,    // volume in bits 0..6, bit 7 = mixing on
    InputLevel,      // 0..60
    LinkGroup,       // 16-bit mask
    CurveMask,       // 16-bit mask
    Bridges,         // bit p = bridge pair p
    GroupReserved,   // the group block's reserved word
    SubChannelMask,  // 16-bit mask
    DelayGroup,      // 16-bit mask
};

struct PresetLine {
    PresetField field = PresetField::Format;
    uint8_t output = 0;  // 0..15 for the fields of one output
    uint8_t index = 0;   // band (0..30), input slot (0..19) or group (0..15)
};

// Line n of the file holds SinglePresetLayout()[n].
const std::array<PresetLine, kSinglePresetLines>& SinglePresetLayout();

// The level word: the level code's bits 7 and up move up by one bit to make room for the
// phase flag in bit 7. A word read from a file may give a level out of range (-1 for a
// negative word).
uint16_t PackLevelWord(uint16_t level, bool phase);
int LevelOfWord(int word);
bool PhaseOfWord(int word);

}  // namespace korvel
