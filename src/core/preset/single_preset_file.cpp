/*
 * Writes and reads the single-preset text by walking the shared line table. For writing, ValueOf
 * gives each line's integer and Q lines are written as decimals. For reading, ReadLines parses
 * each line according to its field, and StoreInt or StoreQ store it under a range rule that
 * replaces a bad value with a default. LoadSinglePresetFile checks the extension and the UTF-16
 * framing, reads into a heap copy of the model, adapts that copy to the firmware date and only
 * then assigns it back.
 */
#include "core/preset/single_preset_file.h"

#include <memory>
#include <optional>

#include "core/model/band_defaults.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/firmware_features.h"
#include "core/model/q_table.h"
#include "core/preset/file_text.h"
#include "core/preset/single_preset_layout.h"

namespace korvel {

namespace {

// The ranges a read value must fall in; outside them StoreInt, StoreFilter and StoreQ put a
// default in its place.
constexpr double kMinQ = 0.1;
constexpr double kMaxQ = 10.0;
constexpr double kDefaultQ = 4.32;
constexpr int kMinFreq = 20;
constexpr int kMaxFreq = 20000;
constexpr int kMaxVolume = 60;
constexpr int kMaxFilterType = 2;

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

int ValueOf(const DspParams& p, const PresetLine& l) {
    // The output reference is taken for every line; lines that name no output carry output 0 in
    // the table.
    const OutputChannel& out = p.outputs[l.output];
    switch (l.field) {
        case PresetField::Format:
            return kSinglePresetFormat;
        case PresetField::Delay:
            return out.delay;
        case PresetField::LevelWord:
            return PackLevelWord(out.level, out.phase);
        case PresetField::MasterVolume:
            return p.masterVolume;
        case PresetField::BandFreq:
            return out.bands[l.index].freq;
        case PresetField::BandGain:
            return out.bands[l.index].gain;
        case PresetField::BandQ:
            return 0;  // written as a decimal number
        case PresetField::HpfType:
            return out.hpf.type;
        case PresetField::HpfFreq:
            return out.hpf.freq;
        case PresetField::HpfSlope:
            return out.hpf.slope;
        case PresetField::LpfType:
            return out.lpf.type;
        case PresetField::LpfFreq:
            return out.lpf.freq;
        case PresetField::LpfSlope:
            return out.lpf.slope;
        case PresetField::Routing:
            return static_cast<int>(p.routing[l.output]);
        case PresetField::HighLevelMix:
            // Volume sits in bits 0..6 and the enable flag in bit 7: volume 30, enabled, gives 30
            // | 0x80 = 158.
            return (p.highLevelMixVolume & 0x7F) | (p.highLevelMixEnabled ? 0x80 : 0);
        case PresetField::InputLevel:
            return p.inputLevels[l.output][l.index];
        case PresetField::LinkGroup:
            return p.linkGroups[l.index];
        case PresetField::CurveMask:
            return p.curveMask;
        case PresetField::Bridges: {
            int bits = 0;
            for (int i = 0; i < kBridgePairs; ++i)
                bits |= p.bridges[i] ? 1 << i : 0;
            return bits;
        }
        case PresetField::GroupReserved:
            return p.groupReserved;
        case PresetField::SubChannelMask:
            return p.subChannelMask;
        case PresetField::DelayGroup:
            return p.delayGroups[l.index];
    }
    return 0;
}

void StoreFilter(Filter& f, PresetField field, int v, int defaultFreq) {
    // A type outside 0..2 falls back to Butterworth. A frequency outside 20..20000 falls back to
    // defaultFreq, which StoreInt passes as 20 for the high-pass and 20000 for the low-pass. A
    // slope outside 0..kSlopeOff becomes kSlopeOff.
    switch (field) {
        case PresetField::HpfType:
        case PresetField::LpfType:
            f.type = static_cast<uint8_t>(InRange(v, 0, kMaxFilterType) ? v : kButterworth);
            break;
        case PresetField::HpfFreq:
        case PresetField::LpfFreq:
            f.freq = static_cast<uint16_t>(InRange(v, kMinFreq, kMaxFreq) ? v : defaultFreq);
            break;
        default:  // slopes
            f.slope = static_cast<uint8_t>(InRange(v, 0, kSlopeOff) ? v : kSlopeOff);
            break;
    }
}

// Stores one integer line with its range rule.
void StoreInt(DspParams& p, const PresetLine& l, int v) {
    OutputChannel& out = p.outputs[l.output];
    switch (l.field) {
        case PresetField::Format:
        case PresetField::BandQ:
            break;
        case PresetField::Delay:
            // An out-of-range delay stores 0 and also zeroes oldDelay; an in-range one leaves
            // oldDelay as it was.
            out.delay = static_cast<uint16_t>(InRange(v, 0, p.maxDelay) ? v : 0);
            if (!InRange(v, 0, p.maxDelay))
                out.oldDelay = 0;
            break;
        case PresetField::LevelWord: {
            // LevelOfWord gives -1 for a negative word, so the range check turns it into 0; the
            // phase comes from bit 7 of the word either way.
            const int level = LevelOfWord(v);
            out.level = static_cast<uint16_t>(InRange(level, 0, kLevelOff) ? level : 0);
            out.phase = PhaseOfWord(v);
            break;
        }
        case PresetField::MasterVolume:
            p.masterVolume = static_cast<uint8_t>(InRange(v, 0, kMaxVolume) ? v : 0);
            // The mute follows the volume as stored, after the range rule.
            p.masterMute = p.masterVolume == kMasterOff;
            break;
        case PresetField::BandFreq:
            out.bands[l.index].freq = static_cast<uint16_t>(
                InRange(v, kMinFreq, kMaxFreq) ? v : DefaultBandFrequency(l.index));
            break;
        case PresetField::BandGain:
            out.bands[l.index].gain =
                static_cast<uint16_t>(InRange(v, 0, kGainMax) ? v : kGainFlat);
            break;
        case PresetField::HpfType:
        case PresetField::HpfFreq:
        case PresetField::HpfSlope:
            StoreFilter(out.hpf, l.field, v, kMinFreq);
            break;
        case PresetField::LpfType:
        case PresetField::LpfFreq:
        case PresetField::LpfSlope:
            StoreFilter(out.lpf, l.field, v, kMaxFreq);
            break;
        case PresetField::Routing:
            // Only the low 24 bits are kept: -1 becomes 0xFFFFFF.
            p.routing[l.output] = static_cast<uint32_t>(v) & 0xFFFFFF;
            break;
        case PresetField::HighLevelMix:
            // v & 0x7F is always 0..127, so the check only rejects 61..127. Example: v = 200 gives
            // 72, which is out of range, so the volume is 0; bit 7 is set, so the mix is enabled.
            p.highLevelMixVolume =
                static_cast<uint8_t>(InRange(v & 0x7F, 0, kMaxVolume) ? v & 0x7F : 0);
            p.highLevelMixEnabled = (v & 0x80) != 0;
            break;
        case PresetField::InputLevel:
            p.inputLevels[l.output][l.index] =
                static_cast<uint8_t>(InRange(v, 0, kMaxVolume) ? v : 0);
            break;
        case PresetField::LinkGroup:
            // The masks and groups take no range rule; the cast keeps the low 16 bits, so 70000
            // becomes 4464.
            p.linkGroups[l.index] = static_cast<uint16_t>(v);
            break;
        case PresetField::CurveMask:
            p.curveMask = static_cast<uint16_t>(v);
            break;
        case PresetField::Bridges:
            for (int i = 0; i < kBridgePairs; ++i)
                p.bridges[i] = (v >> i & 1) != 0;
            break;
        case PresetField::GroupReserved:
            p.groupReserved = static_cast<uint16_t>(v);
            break;
        case PresetField::SubChannelMask:
            p.subChannelMask = static_cast<uint16_t>(v);
            break;
        case PresetField::DelayGroup:
            p.delayGroups[l.index] = static_cast<uint16_t>(v);
            break;
    }
}

void StoreQ(DspParams& p, const PresetLine& l, double q) {
    EqBand& band = p.outputs[l.output].bands[l.index];
    // An out-of-range Q becomes 4.32, and qIndex is derived from the Q actually stored, so the
    // index matches the value kept.
    band.q = q >= kMinQ && q <= kMaxQ ? q : kDefaultQ;  // NaN is out of range too
    band.qIndex = QIndexFor(band.q);
}

PresetFileResult Fault(PresetFileFault fault, int line) {
    return {fault, line};
}

// Reads every line into p; stops at the first fault.
PresetFileResult ReadLines(const std::vector<std::u16string>& lines, DspParams& p) {
    const auto& layout = SinglePresetLayout();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int line = static_cast<int>(n);
        // The count is checked before the length, so an extra line reports TooManyLines even when
        // it is also too long.
        if (n >= layout.size())
            return Fault(PresetFileFault::TooManyLines, line);
        if (lines[n].size() >= kSinglePresetLineLimit)
            return Fault(PresetFileFault::LineTooLong, line);
        const PresetLine& l = layout[n];
        // A Q line may hold a fraction, so it goes through the decimal parser and skips the
        // integer rules below.
        if (l.field == PresetField::BandQ) {
            const auto q = ParseDecimalLine(lines[n]);
            if (!q)
                return Fault(PresetFileFault::NotANumber, line);
            StoreQ(p, l, *q);
            continue;
        }
        const auto v = ParseIntLine(lines[n]);
        if (!v)
            return Fault(PresetFileFault::NotANumber, line);
        if (l.field == PresetField::Format && *v != kSinglePresetFormat)
            return Fault(PresetFileFault::WrongFormat, line);
        StoreInt(p, l, *v);
    }
    // A file cut short (a write that never ended) would load half a preset.
    if (lines.size() < layout.size())
        return Fault(PresetFileFault::TooFewLines, static_cast<int>(lines.size()));
    return {};
}

}  // namespace

std::string SinglePresetText(const DspParams& p) {
    std::string text;
    text.reserve(kSinglePresetLines * 8);
    // Walking the table writes every line in the order ReadLines expects it.
    for (const PresetLine& l : SinglePresetLayout()) {
        if (l.field == PresetField::BandQ)
            AppendDecimalLine(text, p.outputs[l.output].bands[l.index].q);
        else
            AppendIntLine(text, ValueOf(p, l));
    }
    return text;
}

std::vector<uint8_t> SinglePresetFileBytes(const DspParams& p) {
    return EncodeFileText(SinglePresetText(p));
}

void AdaptToFirmware(DspParams& p) {
    // Runs on the staged copy after reading, so values that older firmware cannot hold are cleared
    // before they reach the model.
    if (!HasLinkData(p.firmwareDate)) {
        p.linkGroups.fill(0);
        p.bridges.fill(false);
        p.curveMask = 0;
    }
    if (!Has(Feature::GroupBlock, p.firmwareDate))
        ResetGroupBlock(p);
}

PresetFileResult LoadSinglePresetFile(std::string_view path, std::span<const uint8_t> bytes,
                                      DspParams& p) {
    // The extension is checked before the bytes are split, so a misnamed file reports Extension
    // with line -1 even when its byte count is odd.
    if (!HasExtension(path, "txt"))
        return Fault(PresetFileFault::Extension, -1);
    const auto lines = SplitFileLines(bytes);
    if (!lines)
        return Fault(PresetFileFault::NotText, -1);
    // The copy starts as p, so its firmware date is p's, and AdaptToFirmware uses that date; on
    // any fault the copy is dropped and p is left as it was.
    auto staged = std::make_unique<DspParams>(p);
    const PresetFileResult result = ReadLines(*lines, *staged);
    if (!result.ok())
        return result;
    AdaptToFirmware(*staged);
    // p is assigned only after every line has been read and the adaptation has run.
    p = *staged;
    return result;
}

std::string PresetFileResult::Message() const {
    // The prefix is built every time but used only for faults that carry a line. Extension and
    // NotText carry -1, and TooFewLines uses line as the count, so their messages leave it out.
    const std::string at = "line " + std::to_string(line) + ": ";
    switch (fault) {
        case PresetFileFault::None:
            return "loaded";
        case PresetFileFault::Extension:
            return "the file name does not end in .txt";
        case PresetFileFault::NotText:
            return "not a preset file (an odd number of bytes, not UTF-16 text)";
        case PresetFileFault::LineTooLong:
            return at + "50 characters or more";
        case PresetFileFault::NotANumber:
            return at + "not a number";
        case PresetFileFault::WrongFormat:
            return at + "the format number is not 2";
        case PresetFileFault::TooManyLines:
            return at + "the file holds more than 1991 lines";
        case PresetFileFault::TooFewLines:
            return "the file ends after " + std::to_string(line) + " of its 1991 lines";
    }
    return {};
}

}  // namespace korvel
