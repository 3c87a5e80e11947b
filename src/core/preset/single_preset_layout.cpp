/*
 * Builds, once, the table that gives each line of the single-preset file its field, output and
 * index. LayoutBuilder fills the array in call order, so the order of calls in BuildLayout is the
 * file format: moving one call shifts the meaning of every later line. The file also packs and
 * unpacks the word that holds an output's level and phase.
 */
#include "core/preset/single_preset_layout.h"

#include "core/model/dsp_params.h"

namespace korvel {

namespace {

class LayoutBuilder {
  public:
    explicit LayoutBuilder(std::array<PresetLine, kSinglePresetLines>& lines) : lines_(lines) {}

    void Add(PresetField field, int output = 0, int index = 0) {
        // BuildLayout must add exactly kSinglePresetLines lines, since n_ indexes the array
        // directly.
        lines_[n_++] = {field, static_cast<uint8_t>(output), static_cast<uint8_t>(index)};
    }
    // The head of an output: its delay, then its level word.
    void Head(int output) {
        Add(PresetField::Delay, output);
        Add(PresetField::LevelWord, output);
    }
    // The block of an output: 31 frequencies, 31 gains, 31 Qs, then both filters.
    void Block(int output) {
        // Each output block is 3 × kBandCount + 6 lines: all frequencies, then all gains, then all
        // Qs.
        for (PresetField f : {PresetField::BandFreq, PresetField::BandGain, PresetField::BandQ}) {
            for (int b = 0; b < kBandCount; ++b)
                Add(f, output, b);
        }
        for (PresetField f : {PresetField::HpfType, PresetField::HpfFreq, PresetField::HpfSlope,
                              PresetField::LpfType, PresetField::LpfFreq, PresetField::LpfSlope}) {
            Add(f, output);
        }
    }
    // Input slots 0..15 of outputs first..last, output by output.
    void LowInputLevels(int first, int last) {
        for (int o = first; o <= last; ++o) {
            for (int s = 0; s < 16; ++s)
                Add(PresetField::InputLevel, o, s);
        }
    }
    void Masks(PresetField field) {
        // Output and index are both i; StoreInt and ValueOf read routing by output and the groups
        // by index.
        for (int i = 0; i < kMaxOutputs; ++i)
            Add(field, i, i);
    }
    int count() const { return n_; }

  private:
    std::array<PresetLine, kSinglePresetLines>& lines_;
    int n_ = 0;
};

std::array<PresetLine, kSinglePresetLines> BuildLayout() {
    std::array<PresetLine, kSinglePresetLines> lines{};
    LayoutBuilder b(lines);
    b.Add(PresetField::Format);
    // Outputs 0..5 have their delays and level words grouped ahead of the master volume; from
    // output 6 on, Head puts them right before each block.
    for (int o = 0; o < 6; ++o)
        b.Add(PresetField::Delay, o);
    for (int o = 0; o < 6; ++o)
        b.Add(PresetField::LevelWord, o);
    b.Add(PresetField::MasterVolume);
    for (int o = 0; o < 6; ++o)
        b.Block(o);
    for (int o = 6; o < 8; ++o) {
        b.Head(o);
        b.Block(o);
    }
    b.Masks(PresetField::Routing);
    b.Add(PresetField::HighLevelMix);
    b.LowInputLevels(0, 7);
    for (int o = 8; o < 12; ++o) {
        b.Head(o);
        b.Block(o);
    }
    b.LowInputLevels(8, 11);
    b.Masks(PresetField::LinkGroup);
    b.Add(PresetField::CurveMask);
    b.Add(PresetField::Bridges);
    for (int o = 12; o < 16; ++o) {
        b.Head(o);
        b.Block(o);
    }
    b.LowInputLevels(12, 15);
    for (int o = 0; o < kMaxOutputs; ++o) {
        for (int s = 16; s < kInputSlots; ++s)
            b.Add(PresetField::InputLevel, o, s);
    }
    b.Add(PresetField::GroupReserved);
    b.Add(PresetField::SubChannelMask);
    b.Masks(PresetField::DelayGroup);
    return lines;
}

}  // namespace

const std::array<PresetLine, kSinglePresetLines>& SinglePresetLayout() {
    // A function-local static, built on the first call and shared by every later one.
    static const std::array<PresetLine, kSinglePresetLines> layout = BuildLayout();
    return layout;
}

uint16_t PackLevelWord(uint16_t level, bool phase) {
    // Level bits 0..6 stay in place, bit 7 holds the phase, and the higher level bits move up to
    // bit 8: level 300 with phase gives 0x200 | 0x2C | 0x80 = 684.
    return static_cast<uint16_t>((level >> 7) << 8 | (level & 0x7F) | (phase ? 0x80 : 0));
}

int LevelOfWord(int word) {
    if (word < 0)
        return -1;
    // The inverse: 684 gives 44 | 2 << 7 = 300. A negative word gives -1, which StoreInt's range
    // check rejects.
    return (word & 0x7F) | (word >> 8) << 7;
}

bool PhaseOfWord(int word) {
    return (word & 0x80) != 0;
}

}  // namespace korvel
