/*
 * Evaluates a target curve's level at a frequency and parses a command-line target spec into one.
 * TargetAt visits the variant: flat gives 0 dB, a house curve sums a second-order bass shelf and a
 * treble slope, and a measured response goes through LevelAt. ParseTargetSpec lowercases the word
 * before the colon and splits the rest on commas. It reads three finite numbers and checks them
 * with HouseCurveProblem before the curve is built in place.
 */
#include "core/measure/target_curve.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <variant>
#include <vector>

#include "core/measure/response_curve.h"

namespace korvel {
namespace {

constexpr std::string_view kFlatWord = "flat";
constexpr std::string_view kHouseWord = "house";
constexpr std::string_view kHouseSpecForm = "house:GAIN,CORNER,SLOPE (e.g. house:8,80,-0.5)";
// The bass shelf's pole Q: the steepest transition without a bump.
constexpr double kShelfQ = 1.0 / std::numbers::sqrt2;

// Squared magnitude of an analogue low shelf at w = hz / corner, with A = 10^(gain/40). At w = 0
// the ratio is A^2, so A^4 gives the full gain. At w = 1 the numerator and denominator match, so
// A^2 gives half the gain. For large w the ratio tends to 1/A^2, giving 0 dB. For example, 8 dB
// reads 8 dB far below the corner and 4 dB at it.
double BassShelfDb(double gainDb, double cornerHz, double hz) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = hz / cornerHz;
    const double damping = std::sqrt(a) / kShelfQ * w;
    const double numRe = a - w * w;
    const double denRe = 1.0 - a * w * w;
    const double ratio = (numRe * numRe + damping * damping) / (denRe * denRe + damping * damping);
    // The product a * a * ratio is a squared magnitude, so 10 log10 yields dB.
    return 10.0 * std::log10(a * a * ratio);
}

double TrebleSlopeDb(double slopeDbPerOctave, double hz) {
    if (hz <= kHouseTrebleStartHz)
        return 0.0;
    // Example: at -0.5 dB per octave, 4 kHz lies two octaves above the start and reads -1 dB.
    return slopeDbPerOctave * std::log2(hz / kHouseTrebleStartHz);
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    // Only ASCII A-Z are changed; every other byte passes through as is.
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::optional<double> FiniteNumber(std::string_view word) {
    word = Trim(word);
    // from_chars does not accept a leading '+', so it is stripped here.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole trimmed word must be consumed, so "8x" is refused, and so is an empty word. "inf"
    // and "nan" parse but fail isfinite.
    if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TargetSpecRead Refuse(std::string reason) {
    // Leaves target unset and sets reason, so ok() is false.
    return TargetSpecRead{std::nullopt, std::move(reason)};
}

}  // namespace

double TargetAt(const TargetCurve& target, double hz) {
    // Holds hz so that every alternative's call sees the same frequency.
    struct Level {
        double hz;
        double operator()(const FlatTarget&) const { return 0.0; }
        double operator()(const HouseCurve& c) const {
            return BassShelfDb(c.bassGainDb, c.bassCornerHz, hz) +
                   TrebleSlopeDb(c.trebleSlopeDbPerOctave, hz);
        }
        double operator()(const MeasuredResponse& r) const { return LevelAt(r, hz); }
    };
    return std::visit(Level{hz}, target);
}

std::string HouseCurveProblem(const HouseCurve& c) {
    struct Limit {
        const char* name;
        double value, min, max;
        const char* unit;
    };
    const Limit limits[] = {
        {"the bass gain", c.bassGainDb, kHouseBassGainMinDb, kHouseBassGainMaxDb, " dB"},
        {"the bass corner", c.bassCornerHz, kHouseBassCornerMinHz, kHouseBassCornerMaxHz, " Hz"},
        {"the treble slope", c.trebleSlopeDbPerOctave, kHouseTrebleSlopeMinDbPerOctave,
         kHouseTrebleSlopeMaxDbPerOctave, " dB per octave"},
    };
    // Limits are checked in order and only the first failure is reported. Non-finite values are
    // caught first because NaN compares false against both bounds and would otherwise pass.
    // Example: a corner of 600 gives "the bass corner 600 Hz is above 500 Hz".
    for (const Limit& l : limits) {
        if (!std::isfinite(l.value))
            return std::string(l.name) + " is not a number";
        if (l.value < l.min)
            return std::string(l.name) + " " + Number(l.value) + l.unit + " is below " +
                   Number(l.min) + l.unit;
        if (l.value > l.max)
            return std::string(l.name) + " " + Number(l.value) + l.unit + " is above " +
                   Number(l.max) + l.unit;
    }
    return {};
}

// The target read, made in place: GCC's optimiser (with the sanitizers) takes a moved
// temporary variant's other alternatives for uninitialised reads.
template <class Curve, class... Args>
TargetSpecRead AcceptedTarget(Args&&... args) {
    TargetSpecRead read;
    read.target.emplace(std::in_place_type<Curve>, std::forward<Args>(args)...);
    return read;
}

TargetSpecRead ParseTargetSpec(std::string_view spec) {
    spec = Trim(spec);
    // With no colon, substr(0, npos) below takes the whole spec as the word.
    const std::size_t colon = spec.find(':');
    const std::string word = Lowered(Trim(spec.substr(0, colon)));
    // "flat" must stand alone: "flat:" or "flat:1" fall through and are refused.
    if (word == kFlatWord && colon == std::string_view::npos)
        return AcceptedTarget<FlatTarget>();
    // The word is already lowercased, so "HOUSE:8,80,-0.5" reads.
    if (word != kHouseWord || colon == std::string_view::npos)
        return Refuse("the target \"" + std::string(spec) + "\" is neither flat nor " +
                      std::string(kHouseSpecForm));
    std::vector<std::string_view> parts;
    std::string_view rest = spec.substr(colon + 1);
    // Splits on every comma and keeps empty parts. "house:8,80" gives two parts and fails the
    // count. "house:8,,80" gives three parts, and the empty one is refused as not a number.
    for (;;) {
        const std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != 3)
        return Refuse("a house curve takes three numbers: " + std::string(kHouseSpecForm));
    double values[3] = {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<double> v = FiniteNumber(parts[i]);
        if (!v)
            return Refuse("\"" + std::string(Trim(parts[i])) +
                          "\" in the house curve is not a number");
        values[i] = *v;
    }
    // The values map in spec order to gain, corner and slope, matching HouseCurve's field order.
    const HouseCurve curve{values[0], values[1], values[2]};
    if (std::string problem = HouseCurveProblem(curve); !problem.empty())
        return Refuse(std::move(problem));
    return AcceptedTarget<HouseCurve>(curve);
}

}  // namespace korvel
