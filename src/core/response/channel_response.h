#pragma once
// The magnitude response that one output's settings really give: every equaliser band as a
// peaking biquad, the crossovers as high- and low-pass cascades, all at the processor's 48 kHz,
// summed in dB.

#include <span>
#include <vector>

#include "core/response/biquad.h"
#include "core/response/crossover_sections.h"

namespace korvel {

struct OutputChannel;

struct PeakBand {
    double freqHz = 1000.0;
    double gainDb = 0.0;
    double q = 1.0;  // above 0
};

struct CrossoverSetting {
    CrossoverFamily family = CrossoverFamily::kButterworth;
    int order = 0;  // 1..8 (6 dB/oct per order); 0 = off
    double cornerHz = 1000.0;
    // The filter shapes the response (an order out of 1..8 or a corner not above 0 is off).
    bool IsOn() const { return order >= 1 && order <= kMaxCrossoverOrder && cornerHz > 0.0; }
};

struct ResponseSettings {
    std::vector<PeakBand> bands;
    CrossoverSetting highPass;
    CrossoverSetting lowPass;
};

// The settings as the processor holds them: band frequency in Hz, gain (150 - code) / 10 dB,
// its Q; a filter's slope code 0..7 is order 1..8, 8 (or anything else) is off.
ResponseSettings ResponseSettingsOf(const OutputChannel& out);

// The lowest level reported, for frequencies where a filter has a zero (the Nyquist frequency).
inline constexpr double kResponseFloorDb = -300.0;

class ChannelResponse {
  public:
    explicit ChannelResponse(const ResponseSettings& settings,
                             double sampleRate = kProcessorSampleRateHz);

    // Level in dB at hz (0 < hz < sampleRate / 2).
    double DbAt(double hz) const;
    // Levels at many frequencies (out.size() == hz.size()).
    void DbAt(std::span<const double> hz, std::span<double> out) const;

    // Number of sections that shape the response (flat bands are left out).
    int SectionCount() const { return static_cast<int>(sections_.size()); }

  private:
    double sampleRate_;
    std::vector<Biquad> sections_;
};

}  // namespace korvel
