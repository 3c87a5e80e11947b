/*
 * Converts an output channel's stored settings into response settings and builds the cascade of
 * digital sections they give. The cascade holds the bands first, then the high-pass, then the
 * low-pass. DbAt multiplies the squared magnitudes of the sections at one frequency and turns the
 * product into dB, held at the floor; the order of the sections does not change the product.
 */
#include "core/response/channel_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/dsp_params.h"

namespace korvel {

namespace {

// Types other than kBessel and kLinkwitzRiley count as Butterworth. A slope below kSlopeOff
// becomes order slope + 1 and anything else becomes 0 (off); slope 3 gives order 4.
CrossoverSetting CrossoverOf(const Filter& f) {
    CrossoverSetting s;
    s.family = f.type == kBessel          ? CrossoverFamily::kBessel
               : f.type == kLinkwitzRiley ? CrossoverFamily::kLinkwitzRiley
                                          : CrossoverFamily::kButterworth;
    s.order = f.slope < kSlopeOff ? f.slope + 1 : 0;
    s.cornerHz = f.freq;
    return s;
}

void AddCrossover(std::vector<Biquad>& sections, const CrossoverSetting& s, PassSide side,
                  double sampleRate) {
    if (!s.IsOn())
        return;
    const std::vector<Biquad> more =
        CrossoverSections(s.family, side, s.order, s.cornerHz, sampleRate);
    sections.insert(sections.end(), more.begin(), more.end());
}

}  // namespace

ResponseSettings ResponseSettingsOf(const OutputChannel& out) {
    ResponseSettings s;
    s.bands.reserve(out.bands.size());
    for (const EqBand& b : out.bands) {
        // Gain counts down from kGainFlat in tenths of a dB: a code 30 below kGainFlat gives +3
        // dB. Both values are cast to int first, so a code above kGainFlat gives a negative gain.
        s.bands.push_back({static_cast<double>(b.freq),
                           (static_cast<int>(kGainFlat) - static_cast<int>(b.gain)) / 10.0, b.q});
    }
    s.highPass = CrossoverOf(out.hpf);
    s.lowPass = CrossoverOf(out.lpf);
    return s;
}

ChannelResponse::ChannelResponse(const ResponseSettings& settings, double sampleRate)
    : sampleRate_(sampleRate) {
    for (const PeakBand& b : settings.bands) {
        // A band is left out when it is flat, has no positive Q, or does not lie strictly between
        // 0 and half the sample rate; SectionCount then counts only the bands that shape the
        // response.
        if (b.gainDb != 0.0 && b.q > 0.0 && b.freqHz > 0.0 && b.freqHz < sampleRate / 2.0)
            sections_.push_back(PeakingBiquad(sampleRate, b.freqHz, b.gainDb, b.q));
    }
    AddCrossover(sections_, settings.highPass, PassSide::kHighPass, sampleRate);
    AddCrossover(sections_, settings.lowPass, PassSide::kLowPass, sampleRate);
}

double ChannelResponse::DbAt(double hz) const {
    const double w = 2.0 * std::numbers::pi * hz / sampleRate_;
    const double cosW = std::cos(w);
    const double cos2W = std::cos(2.0 * w);
    // Starts at 1, so a cascade with no sections reports 0 dB.
    double power = 1.0;
    for (const Biquad& s : sections_)
        power *= MagnitudeSquared(s, cosW, cos2W);
    // Written as !(power > 0), so a NaN power returns the floor as well as a zero at a filter's
    // null does.
    if (!(power > 0.0))
        return kResponseFloorDb;
    return std::max(kResponseFloorDb, 10.0 * std::log10(power));
}

void ChannelResponse::DbAt(std::span<const double> hz, std::span<double> out) const {
    // Stops at the shorter span, so it never writes past the end of out.
    for (size_t i = 0; i < hz.size() && i < out.size(); ++i)
        out[i] = DbAt(hz[i]);
}

}  // namespace korvel
