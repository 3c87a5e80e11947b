/*
 * Turns typed text into edits. Each function parses with its reader and returns 0 or false when
 * the reader rejects the text. Otherwise it hands the value to the matching setter and passes back
 * that setter's result unchanged.
 */
#include "core/edit/text_entries.h"

#include "core/edit/channel_edits.h"
#include "core/edit/eq_edits.h"
#include "core/format/value_parse.h"

namespace korvel {

OutputSet ApplyFrequencyText(std::u16string_view text, DspParams& p, FreqTarget target, int band) {
    const auto hz = FrequencyFromText(text);
    if (!hz)
        return 0;
    switch (target) {
        case FreqTarget::kHighPass:
            return SetFilterFreq(p, FilterSide::kHighPass, *hz);
        case FreqTarget::kLowPass:
            return SetFilterFreq(p, FilterSide::kLowPass, *hz);
        // Any target other than the two filters, that is kBand, sets the frequency of the given
        // band.
        default:
            return SetBandFreq(p, band, *hz);
    }
}

OutputSet ApplyBandGainText(std::u16string_view text, DspParams& p, int band) {
    const auto code = BandGainFromText(text);
    return code ? SetBandGain(p, band, *code) : 0;
}

OutputSet ApplyQText(std::u16string_view text, DspParams& p, int band) {
    const auto q = QFromText(text);
    return q ? SetBandQ(p, band, *q) : 0;
}

OutputSet ApplyLevelText(std::u16string_view text, DspParams& p, int n) {
    const auto code = LevelFromText(text);
    return code ? SetLevel(p, n, *code) : 0;
}

bool ApplyInputLevelText(std::u16string_view text, DspParams& p, int n, int inputBit) {
    const auto v = InputLevelFromText(text);
    // The && short-circuits, so SetInputLevel runs only when the text was read.
    return v && SetInputLevel(p, n, inputBit, *v);
}

}  // namespace korvel
