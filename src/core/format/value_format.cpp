/*
 * Turns stored codes into display text: gain and level codes are measured from a fixed code point,
 * delay steps become whole microseconds and then a unit, and decimals are printed by FormatFixed.
 */
#include "core/format/value_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvel {

namespace {

constexpr int kGainFlatCode = 150;
constexpr int kGainMaxCode = 300;
constexpr int kLevelOffCode = 600;
constexpr int kMasterOffCode = 60;

// The tenths of a gain as "units.tenth".
std::string TenthsText(int tenths) {
    // E.g. 35 gives "3" + "." + "5" = "3.5"; both callers pass only non-negative tenths.
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    // The largest double has 309 integer digits: sign, digits, point and 17 decimals fit.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                                         std::clamp(decimals, 0, 17));
    if (ec != std::errc())
        return {};
    return std::string(buf, end);
}

std::string FormatFrequency(int hz) {
    return std::to_string(hz);
}

std::string FormatQ(double q) {
    return FormatFixed(q, 2);
}

std::optional<std::string> FormatBandGain(int code) {
    if (code < 0 || code > kGainMaxCode) {
        return std::nullopt;
    }
    // Codes at or below flat are boosts, so 115 gives 150 - 115 = 35, shown as "3.5"; 185 takes
    // the other branch, 185 - 150 = 35, shown as "-3.5".
    if (code <= kGainFlatCode) {
        return TenthsText(kGainFlatCode - code);
    }
    std::string text = "-";  // built by appending: GCC 12 warns falsely on "-" + string at -O3
    text += TenthsText(code - kGainFlatCode);
    return text;
}

std::string FormatChannelLevel(int code) {
    if (code == 0) {
        return "0.0dB";
    }
    if (code > 0 && code < kLevelOffCode) {
        // Single precision, as the processor's own console computes it.
        const float db = static_cast<float>(code) / 10.0f;
        std::string text = "-";
        text += FormatFixed(static_cast<double>(db), 1);
        text += "dB";
        return text;
    }
    return "OFF";
}

std::string FormatMasterVolume(int code) {
    if (code >= 0 && code < kMasterOffCode) {
        // Negating the code supplies the sign: 6 gives "-6dB", and 0 gives "0dB" because -0 prints
        // as 0.
        return std::to_string(-code) + "dB";
    }
    return "OFF";
}

double DelayStepValue(int steps, int unit) {
    // Widened so that steps * 1000 cannot overflow int; adding 0.5 and then truncating rounds to
    // the nearest microsecond: 600 steps give 12500 µs, 12.5 ms, 425 cm or about 167.32 in.
    const long long scaled = static_cast<long long>(steps) * 1000;
    const double micros = std::trunc(static_cast<double>(scaled) / 48.0 + 0.5);
    const double ms = micros / 1000.0;
    switch (unit) {
        case kDelayCm:
            return ms * 34.0;
        case kDelayIn:
            return ms * 34.0 / 2.54;
        default:
            return ms;
    }
}

std::string FormatDelay(int steps, int unit) {
    return FormatFixed(DelayStepValue(steps, unit), 3);
}

}  // namespace korvel
