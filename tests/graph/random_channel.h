#pragma once
// Random channel settings for comparing the curve synthesis with its reference and for timing.

#include <cmath>
#include <cstdint>
#include <random>

#include "core/graph/cbezier.h"
#include "core/graph/curve_builders.h"
#include "core/graph/plot_layout.h"

namespace korvel::test {

struct RandomChannel {
    CBezier curve;
    uint32_t filterFlags = 0;
    int selectedBand = -1;
    int selectedFilter = -1;
};

// Settings as the console can hold them: 20..20000 Hz, gains in 0.1 dB steps (half of the bands
// flat), Q 0.1..10, any slope and family. With wild = true, Q may also go far below 0.1, which
// makes a band's outer control points cross over.
inline RandomChannel MakeRandomChannel(std::mt19937& rng, const PlotLayout& layout, int32_t ppd,
                                       bool wild = false) {
    std::uniform_real_distribution<double> logFreq(std::log10(20.0), std::log10(20000.0));
    std::uniform_int_distribution<int> gainCode(0, 300);
    std::uniform_real_distribution<double> q(0.1, 10.0);
    std::uniform_real_distribution<double> wildQ(0.005, 0.2);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> slopeIndex(0, 8);
    std::uniform_int_distribution<int> family(0, 3);
    std::uniform_int_distribution<int> flags(0, 3);
    std::uniform_int_distribution<int> band(-1, 30);
    std::uniform_int_distribution<int> filter(-1, 1);

    RandomChannel ch;
    for (int b = 0; b < kCurveBandCount; ++b) {
        const uint32_t hz = static_cast<uint32_t>(std::pow(10.0, logFreq(rng)));
        const double gain = coin(rng) ? 0.0 : 15.0 - gainCode(rng) / 10.0;
        const double bandQ = (wild && coin(rng)) ? wildQ(rng) : q(rng);
        BuildBandPoints(ch.curve, b, layout, ppd, hz, gain, bandQ);
    }
    auto filterSettings = [&] {
        const int s = slopeIndex(rng);
        return FilterSettings{static_cast<uint32_t>(std::pow(10.0, logFreq(rng))),
                              s < 8 ? 6 * (s + 1) : 0, family(rng)};
    };
    const FilterSettings hp = filterSettings();
    const FilterSettings lp = filterSettings();
    BuildFilterPoints(ch.curve, layout, ppd, hp, lp);
    ch.filterFlags = static_cast<uint32_t>(flags(rng));
    ch.selectedBand = coin(rng) ? band(rng) : -1;
    ch.selectedFilter = ch.selectedBand < 0 ? filter(rng) : -1;
    return ch;
}

}  // namespace korvel::test
