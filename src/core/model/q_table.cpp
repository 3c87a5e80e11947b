/*
 * Builds the equaliser's Q table once, on first use, from runs of hundredths. It maps between Q
 * values, table positions and wire codes.
 */
#include "core/model/q_table.h"

#include <cmath>

namespace korvel {

namespace {

std::array<double, kQCount> BuildTable() {
    std::array<double, kQCount> t{};
    int n = 0;
    auto run = [&](int from, int to, int step) {
        for (int h = from; h <= to; h += step)
            t[n++] = h / 100.0;
    };
    // The runs add exactly kQCount entries, so 4.32 lands at index 87.
    run(10, 30, 1);
    run(32, 50, 2);
    run(54, 90, 4);
    run(95, 135, 5);
    run(141, 141, 1);
    run(145, 145, 1);
    run(150, 150, 1);
    run(156, 204, 6);
    run(210, 210, 1);
    run(218, 370, 8);
    run(382, 418, 12);
    run(432, 432, 1);
    run(442, 490, 12);
    run(520, 800, 20);
    run(850, 1000, 50);
    return t;
}

}  // namespace

const std::array<double, kQCount>& QTable() {
    static const std::array<double, kQCount> table = BuildTable();
    return table;
}

int QIndexFor(double q) {
    const auto& t = QTable();
    for (int i = 0; i < kQCount; ++i) {
        // The 1e-9 slack lets a q that equals an entry up to rounding pick that entry. For
        // example, 1.03 picks 1.05 at index 43.
        if (t[i] >= q - 1e-9)
            return i;
    }
    return kQCount - 1;
}

uint16_t QCode(double q) {
    return static_cast<uint16_t>(std::lround(q * 100.0));
}

}  // namespace korvel
