#pragma once
// How the dB response of the processor's peaking biquad at one frequency changes with the band's
// log centre frequency, its gain in dB and its log Q.
//
// With w0 = 2 pi f0 / fs, c = cos w0, alpha = sin w0 / (2 Q), A = 10^(gain / 40), the cookbook
// peaking filter's |H(w)|^2 reduces to P(alpha A) / P(alpha / A), where
// P(p) = p^2 sin^2 w + (c - cos w)^2, so its level is (10 / ln 10) (ln P(alpha A) - ln P(alpha /
// A)) and the slopes below are the exact derivatives of that.

namespace korvel {

struct PeakSlopes {
    double dLogFreq = 0.0;  // dB per unit of ln f0
    double dGain = 0.0;     // dB per dB
    double dLogQ = 0.0;     // dB per unit of ln Q
};

class PeakSlopeFunction {
  public:
    PeakSlopeFunction(double sampleRate, double f0, double gainDb, double q);
    // At the frequency whose cos w and sin^2 w are given.
    PeakSlopes At(double cosW, double sinW2) const;

  private:
    double w0_, c_, sinW0_, cotW0_, u_, v_;  // u = alpha A, v = alpha / A
};

}  // namespace korvel
