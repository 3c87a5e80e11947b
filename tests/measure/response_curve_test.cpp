// The level of a measured response between and beyond its points, and the log-spaced grid.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/measure/response_curve.h"

namespace korvel {
namespace {

const MeasuredResponse kSteps = {{{100.0, 0.0}, {400.0, 12.0}, {1000.0, -6.0}}};

TEST(LevelAt, InterpolatesOnALogFrequencyAxisAndHoldsBeyondTheEnds) {
    struct Case {
        double hz, db;
    };
    const Case cases[] = {
        {20.0, 0.0},                       // below the first point: held
        {100.0, 0.0},                      // on a point
        {200.0, 6.0},                      // one octave of two: halfway
        {400.0, 12.0},                     //
        {std::sqrt(400.0 * 1000.0), 3.0},  // the log midpoint, not the linear one
        {700.0, 12.0 - 18.0 * std::log(1.75) / std::log(2.5)},
        {1000.0, -6.0},
        {20000.0, -6.0},  // above the last point: held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_NEAR(LevelAt(kSteps, c.hz), c.db, 1e-9);
    }
}

TEST(LevelAt, IsZeroWithoutPoints) {
    EXPECT_EQ(LevelAt(MeasuredResponse{}, 1000.0), 0.0);
}

TEST(LogGrid, SpansBothEndsEvenlyOnALogAxis) {
    const std::vector<double> grid = LogGrid(20.0, 20000.0, 3);
    // 9.97 octaves at three points each: 30 steps.
    ASSERT_EQ(grid.size(), 31u);
    EXPECT_DOUBLE_EQ(grid.front(), 20.0);
    EXPECT_DOUBLE_EQ(grid.back(), 20000.0);
    const double ratio = grid[1] / grid[0];
    EXPECT_LE(ratio, std::exp2(1.0 / 3.0));
    for (std::size_t i = 1; i < grid.size(); ++i)
        EXPECT_NEAR(grid[i] / grid[i - 1], ratio, 1e-9) << i;
}

TEST(LogGrid, WholeOctavesTakeExactlyTheirPoints) {
    const std::vector<double> grid = LogGrid(100.0, 400.0, 4);
    ASSERT_EQ(grid.size(), 9u);
    EXPECT_NEAR(grid[4], 200.0, 1e-9);
}

TEST(LogGrid, DegenerateRanges) {
    EXPECT_EQ(LogGrid(1000.0, 1000.0), std::vector<double>{1000.0});
    EXPECT_TRUE(LogGrid(2000.0, 1000.0).empty());
    EXPECT_TRUE(LogGrid(0.0, 1000.0).empty());
    EXPECT_TRUE(LogGrid(20.0, 1000.0, 0).empty());
    EXPECT_TRUE(LogGrid(20.0, NAN).empty());
}

}  // namespace
}  // namespace korvel
