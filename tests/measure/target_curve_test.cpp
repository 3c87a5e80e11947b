// Target curves, their command-line form, and the level shift that meets a measurement with its
// target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/measure/level_shift.h"
#include "core/measure/response_curve.h"
#include "core/measure/target_curve.h"

namespace korvel {
namespace {

// Checks the target curves a measurement is compared with, and the level shift that brings the two
// together. TargetAt evaluates a flat target, a house curve made of a bass shelf and a treble
// slope, or a curve read from a file. ParseTargetSpec turns command-line text into one of these,
// or into a reason for refusing it. LevelShift is held to the negated per-octave mean of
// measurement minus target over a range, so dense sampling in one region does not weight it.
TEST(TargetCurve, FlatIsZeroEverywhere) {
    for (double hz : {20.0, 1000.0, 20000.0})
        EXPECT_EQ(TargetAt(FlatTarget{}, hz), 0.0);
}

TEST(TargetCurve, HouseCurveShape) {
    const HouseCurve house{.bassGainDb = 8.0, .bassCornerHz = 80.0, .trebleSlopeDbPerOctave = -1.5};
    struct Case {
        double hz, db, tolerance;
    };
    // The shelf only approaches its ends, so the cases away from the corner get 0.01 dB of room.
    // At 80 Hz the shelf gives exactly 4 dB, half of 8. 16000 Hz is four octaves above 1 kHz: 4 ×
    // -1.5 = -6 dB.
    const Case cases[] = {
        {5.0, 8.0, 0.01},       // far below the corner: the whole gain
        {80.0, 4.0, 1e-9},      // at the corner: half of it
        {1000.0, 0.0, 0.01},    // the slope starts from 0 dB
        {2000.0, -1.5, 0.01},   // one octave above 1 kHz
        {16000.0, -6.0, 0.01},  // four octaves above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_NEAR(TargetAt(house, c.hz), c.db, c.tolerance);
    }
    // The shelf falls smoothly, without a bump, through the corner.
    double previous = TargetAt(house, 10.0);
    // From 10 Hz to 1 kHz across the 80 Hz corner, each grid point must be no higher than the one
    // before, up to 1e-12 for rounding.
    for (double hz : LogGrid(10.0, 1000.0)) {
        const double db = TargetAt(house, hz);
        EXPECT_LE(db, previous + 1e-12) << hz;
        previous = db;
    }
}

TEST(TargetCurve, HouseCurveWithABassCutIsTheMirrorImage) {
    // With the slope at 0 only the shelf remains, so a -6 dB cut must give the exact negative of a
    // +6 dB boost at every frequency, the 200 Hz corner included.
    const HouseCurve boost{.bassGainDb = 6.0, .bassCornerHz = 200.0, .trebleSlopeDbPerOctave = 0};
    const HouseCurve cut{.bassGainDb = -6.0, .bassCornerHz = 200.0, .trebleSlopeDbPerOctave = 0};
    for (double hz : {20.0, 100.0, 200.0, 400.0, 1000.0})
        EXPECT_NEAR(TargetAt(cut, hz), -TargetAt(boost, hz), 1e-9) << hz;
}

TEST(TargetCurve, TargetFileIsReadBetweenItsPoints) {
    // 200 Hz is one octave of the two between 100 and 400 Hz, so the log interpolation lands
    // halfway between 2 and -2 dB. 20000 Hz lies past the last point and takes its -2 dB.
    const TargetCurve file = MeasuredResponse{{{100.0, 2.0}, {400.0, -2.0}}};
    EXPECT_NEAR(TargetAt(file, 200.0), 0.0, 1e-9);
    EXPECT_EQ(TargetAt(file, 20000.0), -2.0);
}

struct Spec {
    std::string text;
    std::string reason;  // empty: accepted
};

TEST(ParseTargetSpec, AcceptsFlatAndHouseCurvesWithinTheirLimits) {
    EXPECT_TRUE(std::holds_alternative<FlatTarget>(*ParseTargetSpec("flat").target));
    EXPECT_TRUE(std::holds_alternative<FlatTarget>(*ParseTargetSpec(" FLAT ").target));
    struct Case {
        std::string text;
        HouseCurve curve;
    };
    // Spaces around the numbers and a leading plus sign are accepted. The limits the refusals
    // below state are inclusive: a gain of -6 or 15 dB, a corner of 20 or 500 Hz and a slope of -3
    // or 1 dB per octave all pass.
    const Case cases[] = {
        {"house:8,80,-0.5", {8.0, 80.0, -0.5}}, {"House: 8 , 80, -0.5", {8.0, 80.0, -0.5}},
        {"house:-6,20,-3", {-6.0, 20.0, -3.0}}, {"house:+15,500,1", {15.0, 500.0, 1.0}},
        {"house:0,100,0", {0.0, 100.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TargetSpecRead read = ParseTargetSpec(c.text);
        ASSERT_TRUE(read.ok()) << read.reason;
        const HouseCurve& got = std::get<HouseCurve>(*read.target);
        EXPECT_EQ(got.bassGainDb, c.curve.bassGainDb);
        EXPECT_EQ(got.bassCornerHz, c.curve.bassCornerHz);
        EXPECT_EQ(got.trebleSlopeDbPerOctave, c.curve.trebleSlopeDbPerOctave);
    }
}

TEST(ParseTargetSpec, RefusesSayingWhy) {
    const std::string form = "house:GAIN,CORNER,SLOPE (e.g. house:8,80,-0.5)";
    const Spec cases[] = {
        {"", "the target \"\" is neither flat nor " + form},
        {"pink", "the target \"pink\" is neither flat nor " + form},
        {"flat:1", "the target \"flat:1\" is neither flat nor " + form},
        {"house", "the target \"house\" is neither flat nor " + form},
        {"house:8,80", "a house curve takes three numbers: " + form},
        {"house:8,80,-0.5,1", "a house curve takes three numbers: " + form},
        {"house:8,,-0.5", "\"\" in the house curve is not a number"},
        {"house:8dB,80,-0.5", "\"8dB\" in the house curve is not a number"},
        {"house:nan,80,-0.5", "\"nan\" in the house curve is not a number"},
        {"house:15.5,80,0", "the bass gain 15.5 dB is above 15 dB"},
        {"house:-7,80,0", "the bass gain -7 dB is below -6 dB"},
        {"house:8,10,0", "the bass corner 10 Hz is below 20 Hz"},
        {"house:8,600,0", "the bass corner 600 Hz is above 500 Hz"},
        {"house:8,80,-4", "the treble slope -4 dB per octave is below -3 dB per octave"},
        {"house:8,80,1.5", "the treble slope 1.5 dB per octave is above 1 dB per octave"},
    };
    for (const Spec& c : cases) {
        SCOPED_TRACE(c.text);
        const TargetSpecRead read = ParseTargetSpec(c.text);
        EXPECT_FALSE(read.target.has_value());
        EXPECT_EQ(read.reason, c.reason);
    }
}

// A measurement rising 1 dB per octave from 0 dB at 20 Hz, sampled densely at the bottom only:
// its mean over the file's points would sit near 0 dB, its mean per octave does not.
const MeasuredResponse kRisingUnevenlySampled = {{{20.0, 0.0},
                                                  {21.0, std::log2(21.0 / 20.0)},
                                                  {22.0, std::log2(22.0 / 20.0)},
                                                  {23.0, std::log2(23.0 / 20.0)},
                                                  {24.0, std::log2(24.0 / 20.0)},
                                                  {20000.0, std::log2(1000.0)}}};

TEST(LevelShift, MeetsTheMeanPerOctaveNotTheMeanOverTheFilesPoints) {
    // Over 20..20000 Hz the rising line averages half its 9.97 octaves.
    EXPECT_NEAR(LevelShift(kRisingUnevenlySampled, FlatTarget{}, 20.0, 20000.0),
                -std::log2(1000.0) / 2.0, 1e-9);
    // Over 100..1000 Hz, its level at the range's log midpoint.
    EXPECT_NEAR(LevelShift(kRisingUnevenlySampled, FlatTarget{}, 100.0, 1000.0),
                -std::log2(std::sqrt(100.0 * 1000.0) / 20.0), 1e-9);
}

// Each point is the house curve plus 83 dB, at 96 points per octave, so the difference to the
// target is 83 dB everywhere. The shift must therefore be -83 over both the full range and the
// narrower one.
TEST(LevelShift, BringsAMeasurementOfTheTargetShapeOntoTheTarget) {
    const HouseCurve house{.bassGainDb = 10.0, .bassCornerHz = 60.0, .trebleSlopeDbPerOctave = -1};
    MeasuredResponse measured;
    for (double hz : LogGrid(20.0, 20000.0, 96))
        measured.points.push_back({hz, TargetAt(house, hz) + 83.0});
    EXPECT_NEAR(LevelShift(measured, house, 20.0, 20000.0), -83.0, 1e-3);
    EXPECT_NEAR(LevelShift(measured, house, 200.0, 5000.0), -83.0, 1e-3);
}

// A range whose lower end lies above its upper end gives 0 instead of a mean over nothing.
TEST(LevelShift, IsZeroOverAnEmptyRange) {
    EXPECT_EQ(LevelShift(kRisingUnevenlySampled, FlatTarget{}, 1000.0, 100.0), 0.0);
}

}  // namespace
}  // namespace korvel
