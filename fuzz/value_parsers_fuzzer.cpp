// Fuzz target: the value entries (typed text to stored codes, with the couplings that follow
// an edit) and the value formats. No parser may store a value outside its range, a value shown
// by the formats must read back as itself, and the formats must hold their digits.
//
// Input: byte 0 picks the entry, byte 1 the model and the selected output, byte 2 the band,
// output, input or delay unit, bytes 3..5 a link group and the bridge pairs, byte 6 how the rest
// becomes text (bit 0: each byte one character, else two bytes per UTF-16 unit).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/edit/channel_edits.h"
#include "core/edit/eq_edits.h"
#include "core/edit/master_volume_edit.h"
#include "core/edit/text_entries.h"
#include "core/format/master_volume.h"
#include "core/format/value_format.h"
#include "core/format/value_parse.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/model_table.h"
#include "core/model/q_table.h"

using namespace korvel;

namespace {

constexpr size_t kHeader = 7;

void Require(bool ok) {
    if (!ok)
        std::abort();
}

std::u16string Text(const uint8_t* data, size_t size, bool bytes) {
    std::u16string text;
    if (bytes) {
        for (size_t i = 0; i < size; ++i)
            text += static_cast<char16_t>(data[i]);
    } else {
        for (size_t i = 0; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    return text;
}

std::u16string Wide(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// Every stored value within its range, on every output.
void RequireModelInRange(const DspParams& p) {
    Require(p.masterVolume <= kMasterOff);
    for (int k = 0; k < kMaxOutputs; ++k) {
        const OutputChannel& out = p.outputs[k];
        Require(out.level <= kLevelOff);
        Require(out.delay <= p.maxDelay);
        for (const EqBand& b : out.bands) {
            Require(b.gain <= kGainMax);
            Require(b.freq >= kMinFreqHz && b.freq <= kMaxFreqHz);
            Require(b.q >= kMinQ && b.q <= kMaxQ);
            Require(b.qIndex >= 0 && b.qIndex < kQCount);
        }
        for (const Filter* f : {&out.hpf, &out.lpf}) {
            Require(f->freq >= kMinFreqHz && f->freq <= kMaxFreqHz);
            Require(f->type < kFilterTypes && f->slope < kFilterSlopes);
        }
        for (uint8_t level : p.inputLevels[k])
            Require(level <= kInputLevelOff);
    }
}

// A value text holds exactly `decimals` digits after its full stop.
void RequireDecimals(const std::string& s, double value, int decimals) {
    Require(!s.empty());
    if (!std::isfinite(value) || decimals == 0)
        return;
    const size_t stop = s.find('.');
    Require(stop != std::string::npos && s.size() - stop - 1 == static_cast<size_t>(decimals));
}

void Formats(const uint8_t* data, size_t size) {
    uint8_t raw[12] = {};
    std::memcpy(raw, data, std::min(size, sizeof raw));
    double value = 0;
    std::memcpy(&value, raw, sizeof value);
    int32_t code = 0;
    std::memcpy(&code, raw + 8, sizeof code);
    const int decimals = raw[0] % 18;
    RequireDecimals(FormatFixed(value, decimals), value, decimals);
    RequireDecimals(FormatQ(value), value, 2);
    FormatFrequency(code);
    FormatChannelLevel(code);
    FormatMasterVolume(code & 0xFF);
    FormatBandGain(code % 1000);
    const int unit = raw[1] % kDelayUnitCount;
    RequireDecimals(FormatDelay(code % 100000, unit), 1.0, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader)
        return 0;
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = kModels[data[1] % std::size(kModels)].modelIndex;
    p->firmwareDate =
        (data[1] & 0x08) ? FirstDate(Feature::FullOutputs) : FirstDate(Feature::LinkData);
    p->maxDelay = MaxDelay(p->modelIndex, p->firmwareDate);
    p->selectedOutput = (data[1] >> 4) % std::max(1, OutputCount(p->modelIndex));
    p->linkGroups[0] = static_cast<uint16_t>(data[3] | data[4] << 8);
    for (int b = 0; b < kBridgePairs; ++b)
        p->bridges[b] = (data[5] >> b & 1) != 0;
    const int arg = data[2];
    const std::u16string text = Text(data + kHeader, size - kHeader, data[6] & 1);

    switch (data[0] % 8) {
        case 0: {
            if (const auto hz = FrequencyFromText(text)) {
                Require(*hz >= kMinFreqHz && *hz <= kMaxFreqHz);
                Require(FrequencyFromText(Wide(FormatFrequency(*hz))) == hz);
            }
            const auto target = static_cast<FreqTarget>(arg % 3);
            ApplyFrequencyText(text, *p, target, arg / 3 % kBandCount);
            break;
        }
        case 1:
            if (const auto code = BandGainFromText(text)) {
                Require(*code >= 0 && *code <= kGainMax);
                const auto shown = FormatBandGain(*code);
                Require(shown && BandGainFromText(Wide(*shown)) == code);
            }
            ApplyBandGainText(text, *p, arg % kBandCount);
            break;
        case 2:
            if (const auto q = QFromText(text))
                Require(*q >= kMinQ && *q <= kMaxQ);
            ApplyQText(text, *p, arg % kBandCount);
            break;
        case 3:
            if (const auto code = LevelFromText(text))
                Require(*code >= 0 && *code <= kLevelOff);
            ApplyLevelText(text, *p, arg % kMaxOutputs);
            break;
        case 4:
            if (const auto level = InputLevelFromText(text))
                Require(*level >= 0 && *level <= kInputLevelOff);
            ApplyInputLevelText(text, *p, arg % kMaxOutputs, arg / kMaxOutputs % 24);
            break;
        case 5: {
            const int unit = arg % kDelayUnitCount;
            if (const auto steps = ParseDelay(text, unit, p->maxDelay)) {
                Require(*steps >= 0 && *steps <= p->maxDelay);
                Require(ParseDelay(Wide(FormatDelay(*steps, unit)), unit, p->maxDelay) == steps);
                SetDelay(*p, p->selectedOutput, *steps);
            }
            break;
        }
        case 6:
            ApplyMasterVolumeText(text, *p);
            break;
        default:
            Formats(data + kHeader, size - kHeader);
            break;
    }
    RequireModelInRange(*p);
    return 0;
}
