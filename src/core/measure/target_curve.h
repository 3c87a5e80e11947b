#pragma once
// The curve a tuning aims the measured response at: flat, a car house curve from three numbers,
// or a response read from a target file (see measurement_file.h; the caller reads the file).
//
// The house curve is the sum of two parts, in dB:
//  - a bass shelf: the magnitude of an analogue second-order low shelf (Q 1/sqrt 2, no
//    overshoot) with bassGainDb far below the corner, half of it at bassCornerHz and falling
//    towards 0 dB above (6..8 % of the gain one octave above the corner, under 1 % two octaves
//    above); a negative gain mirrors it;
//  - a treble slope: trebleSlopeDbPerOctave for every octave above 1 kHz, 0 dB at and below
//    1 kHz.
// Only the curve's shape matters: a measurement is shifted by one constant to meet it.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/measure/measured_response.h"

namespace korvel {

// Its starting values (the window opens with them) are a common car curve.
struct HouseCurve {
    double bassGainDb = 8.0;
    double bassCornerHz = 80.0;
    double trebleSlopeDbPerOctave = -0.5;
};

// What a house curve may hold (the window's fields and the command line both check these).
inline constexpr double kHouseBassGainMinDb = -6.0;
inline constexpr double kHouseBassGainMaxDb = 15.0;
inline constexpr double kHouseBassCornerMinHz = 20.0;
inline constexpr double kHouseBassCornerMaxHz = 500.0;
inline constexpr double kHouseTrebleSlopeMinDbPerOctave = -3.0;
inline constexpr double kHouseTrebleSlopeMaxDbPerOctave = 1.0;
// The treble slope starts here.
inline constexpr double kHouseTrebleStartHz = 1000.0;

struct FlatTarget {};

using TargetCurve = std::variant<FlatTarget, HouseCurve, MeasuredResponse>;

// The target's level at hz (above 0) in dB: 0 for flat, the house curve's shape, or a target
// file's level interpolated as LevelAt does.
double TargetAt(const TargetCurve& target, double hz);

// Empty when the curve's three numbers lie within the limits above; else why not, in plain
// English ("the bass corner 600 Hz is above 500 Hz").
std::string HouseCurveProblem(const HouseCurve& curve);

struct TargetSpecRead {
    std::optional<TargetCurve> target;  // set when read
    std::string reason;                 // not empty: refused
    bool ok() const { return reason.empty(); }
};

// A target named on the command line: "flat", or "house:GAIN,CORNER,SLOPE" (dB, Hz, dB per
// octave, e.g. "house:8,80,-0.5"), the words in any case. A file name is the caller's: anything
// else is refused.
TargetSpecRead ParseTargetSpec(std::string_view spec);

}  // namespace korvel
