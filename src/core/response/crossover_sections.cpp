/*
 * Builds analogue low-pass prototypes with their corner at 1 rad/s and maps them to digital
 * sections. Butterworth sections come from closed-form pole angles. Bessel sections come from the
 * roots of the reverse Bessel polynomial, rescaled so the prototype is -3 dB at 1 rad/s, and all
 * orders are computed once on first use. Linkwitz-Riley repeats a Butterworth of half the order.
 * CrossoverSections moves each prototype section to the corner, inverts it for a high-pass, holds
 * it below the Nyquist frequency and builds a section prewarped at that section's own frequency.
 */
#include "core/response/crossover_sections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace korvel {

namespace {

using Complex = std::complex<double>;

// Holding sections below 0.499 of the sample rate keeps tan(w0/2) in the prewarp finite, since it
// grows without bound at the Nyquist frequency.
constexpr double kHighestSectionFraction = 0.499;

std::vector<PrototypeSection> Butterworth(int order) {
    std::vector<PrototypeSection> out;
    for (int k = 1; k <= order / 2; ++k) {
        // A pole at angle (2k-1)pi/(2n) gives Q = 1/(2 sin angle); order 4 gives Q of about 1.307
        // and 0.541, both at w0 = 1.
        const double angle = (2.0 * k - 1.0) * std::numbers::pi / (2.0 * order);
        out.push_back({1.0, 1.0 / (2.0 * std::sin(angle))});
    }
    // An odd order adds one real pole at 1 rad/s as a first-order section.
    if (order % 2 == 1)
        out.push_back({1.0, 0.0});
    return out;
}

// Coefficients a[0..n] of the reverse Bessel polynomial of order n (a[n] = 1).
std::vector<double> BesselPolynomial(int n) {
    std::vector<double> a(n + 1);
    for (int k = 0; k <= n; ++k) {
        // (2n-k)! / (2^(n-k) k! (n-k)!)
        double v = 1.0;
        // Multiplies (n-k+1)...(2n-k) = (2n-k)!/(n-k)!, then divides by k!. For n = 2 this gives a
        // = {3, 3, 1}, that is s^2 + 3s + 3.
        for (int i = n - k + 1; i <= 2 * n - k; ++i)
            v *= i;
        for (int i = 2; i <= k; ++i)
            v /= i;
        a[k] = v / std::pow(2.0, n - k);
    }
    return a;
}

// Evaluates the polynomial by Horner's rule, starting from the highest coefficient.
Complex Evaluate(const std::vector<double>& a, Complex s) {
    Complex v = 0.0;
    for (int k = static_cast<int>(a.size()) - 1; k >= 0; --k)
        v = v * s + a[k];
    return v;
}

// Roots of a monic polynomial (Durand-Kerner iteration; the orders here are at most 8).
std::vector<Complex> Roots(const std::vector<double>& a) {
    const int n = static_cast<int>(a.size()) - 1;
    // Starting points lie near a circle of radius |a0|^(1/n), the geometric mean of the root
    // magnitudes of a monic polynomial. Powers of the non-real seed keep the starting points
    // apart, because equal points would make den zero.
    const double radius = std::pow(std::abs(a[0]), 1.0 / n);
    std::vector<Complex> z(n);
    const Complex seed(0.4, 0.9);
    for (int i = 0; i < n; ++i)
        z[i] = radius * std::pow(seed, i);
    for (int iteration = 0; iteration < 500; ++iteration) {
        double moved = 0.0;
        for (int i = 0; i < n; ++i) {
            Complex den = 1.0;
            for (int j = 0; j < n; ++j) {
                if (j != i)
                    den *= z[i] - z[j];
            }
            // Each root is updated in place, so the later roots of the same pass already use the
            // new value.
            const Complex step = Evaluate(a, z[i]) / den;
            z[i] -= step;
            moved = std::max(moved, std::abs(step));
        }
        // Iteration stops when the largest step of a pass falls below 1e-14 times radius, or after
        // 500 passes.
        if (moved < 1e-14 * radius)
            break;
    }
    return z;
}

std::vector<PrototypeSection> Bessel(int order) {
    const std::vector<double> a = BesselPolynomial(order);
    // |H(jw)|^2 = a0^2 / |B(jw)|^2 falls monotonically; find w where it is 1/2.
    auto power = [&](double w) { return std::norm(a[0] / Evaluate(a, Complex(0.0, w))); };
    double lo = 1e-3, hi = 1e3;
    // Bisects on a log scale between 1e-3 and 1e3 using the geometric midpoint; 200 halvings
    // narrow the range far below double precision.
    for (int i = 0; i < 200; ++i) {
        const double mid = std::sqrt(lo * hi);
        (power(mid) > 0.5 ? lo : hi) = mid;
    }
    // w3 is the -3 dB frequency of the unscaled polynomial; dividing each root by w3 moves that
    // point to 1 rad/s.
    const double w3 = std::sqrt(lo * hi);
    std::vector<PrototypeSection> out;
    for (const Complex& root : Roots(a)) {
        const Complex p = root / w3;
        // Complex poles come in conjugate pairs, and only the upper pole of each pair makes a
        // section, with w0 = |p| and Q = |p| / (-2 Re p). A real pole, present in odd orders,
        // gives a first-order section at -Re p.
        if (p.imag() > 1e-9) {
            out.push_back({std::abs(p), std::abs(p) / (-2.0 * p.real())});
        } else if (std::abs(p.imag()) <= 1e-9) {
            out.push_back({-p.real(), 0.0});
        }
    }
    return out;
}

}  // namespace

std::vector<PrototypeSection> CrossoverPrototype(CrossoverFamily family, int order) {
    if (order < 1 || order > kMaxCrossoverOrder)
        return {};
    switch (family) {
        case CrossoverFamily::kBessel: {
            // Built once, on the first Bessel request, for every order at the same time; index 0
            // stays empty. Initialisation of a local static is thread-safe in C++11 and later.
            static const std::array<std::vector<PrototypeSection>, kMaxCrossoverOrder + 1> cache =
                [] {
                    std::array<std::vector<PrototypeSection>, kMaxCrossoverOrder + 1> c;
                    for (int n = 1; n <= kMaxCrossoverOrder; ++n)
                        c[n] = Bessel(n);
                    return c;
                }();
            return cache[order];
        }
        case CrossoverFamily::kLinkwitzRiley:
            // An even order n is a Butterworth of order n/2 taken twice: order 4 gives two
            // sections with Q 0.707.
            if (order % 2 == 0) {
                std::vector<PrototypeSection> half = Butterworth(order / 2);
                std::vector<PrototypeSection> out = half;
                out.insert(out.end(), half.begin(), half.end());
                return out;
            }
            return Butterworth(order);
        // Butterworth, like any value not named in the switch, reaches the last return.
        case CrossoverFamily::kButterworth:
            break;
    }
    return Butterworth(order);
}

std::vector<Biquad> CrossoverSections(CrossoverFamily family, PassSide side, int order,
                                      double cornerHz, double sampleRate) {
    std::vector<Biquad> out;
    for (const PrototypeSection& s : CrossoverPrototype(family, order)) {
        // Low-pass to low-pass scales the section's frequency up by the corner; low-pass to
        // high-pass (s -> wc/s) puts it at corner / w0 with the same Q.
        // A section beyond the Nyquist frequency cannot be prewarped: it is kept just below.
        const double f0 = std::clamp(side == PassSide::kLowPass ? cornerHz * s.w0 : cornerHz / s.w0,
                                     1.0, kHighestSectionFraction * sampleRate);
        // With a 1000 Hz corner and a section at w0 = 1.2, f0 is 1200 Hz for a low-pass and about
        // 833 Hz for a high-pass; q = 0 marks a first-order section.
        if (s.q == 0.0) {
            out.push_back(side == PassSide::kLowPass ? LowPassFirstOrder(sampleRate, f0)
                                                     : HighPassFirstOrder(sampleRate, f0));
        } else {
            out.push_back(side == PassSide::kLowPass ? LowPassBiquad(sampleRate, f0, s.q)
                                                     : HighPassBiquad(sampleRate, f0, s.q));
        }
    }
    return out;
}

}  // namespace korvel
