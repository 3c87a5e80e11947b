#include "core/fit/peak_slopes.h"

#include <cmath>
#include <numbers>

namespace korvel {

namespace {

constexpr double kDbPerNeper = 10.0 / std::numbers::ln10;

}  // namespace

PeakSlopeFunction::PeakSlopeFunction(double sampleRate, double f0, double gainDb, double q) {
    w0_ = 2.0 * std::numbers::pi * f0 / sampleRate;
    c_ = std::cos(w0_);
    sinW0_ = std::sin(w0_);
    cotW0_ = c_ / sinW0_;
    const double alpha = sinW0_ / (2.0 * q);
    const double a = std::pow(10.0, gainDb / 40.0);
    u_ = alpha * a;
    v_ = alpha / a;
}

PeakSlopes PeakSlopeFunction::At(double cosW, double sinW2) const {
    const double d = c_ - cosW;
    const double u2s = u_ * u_ * sinW2;
    const double v2s = v_ * v_ * sinW2;
    const double pu = u2s + d * d;
    const double pv = v2s + d * d;
    PeakSlopes s;
    // d/dgain: u and v move by +-(ln 10 / 40) of themselves.
    s.dGain = 0.5 * (u2s / pu + v2s / pv);
    // d/dlnQ: alpha, hence u and v, move by -1 times themselves.
    s.dLogQ = kDbPerNeper * 2.0 * (v2s / pv - u2s / pu);
    // d/dln f0: w0 moves by w0; alpha by alpha w0 cot w0; c by -w0 sin w0.
    const double dd = -w0_ * sinW0_ * d;
    const double du = (u2s * w0_ * cotW0_ + dd) / pu;
    const double dv = (v2s * w0_ * cotW0_ + dd) / pv;
    s.dLogFreq = kDbPerNeper * 2.0 * (du - dv);
    return s;
}

}  // namespace korvel
