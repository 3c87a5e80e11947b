#include "core/format/value_format.h"

#include <cmath>
#include <cstdio>

namespace korvel {

namespace {

constexpr int kGainFlatCode = 150;
constexpr int kGainMaxCode = 300;
constexpr int kLevelOffCode = 600;
constexpr int kMasterOffCode = 60;

template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

std::string FormatFrequency(int hz) {
    return std::to_string(hz);
}

std::string FormatQ(double q) {
    return Printf("%.2f", q);
}

std::optional<std::string> FormatBandGain(int code) {
    if (code < 0 || code > kGainMaxCode) {
        return std::nullopt;
    }
    if (code <= kGainFlatCode) {
        const int tenths = kGainFlatCode - code;
        return Printf("%d.%d", tenths / 10, tenths % 10);
    }
    const int tenths = code - kGainFlatCode;
    return Printf("-%d.%d", tenths / 10, tenths % 10);
}

std::string FormatChannelLevel(int code) {
    if (code == 0) {
        return Printf("%.1fdB", 0.0);
    }
    if (code > 0 && code < kLevelOffCode) {
        // Single precision, as the processor's own console computes it.
        const float db = static_cast<float>(code) / 10.0f;
        return Printf("-%.1fdB", static_cast<double>(db));
    }
    return "OFF";
}

std::string FormatMasterVolume(int code) {
    if (code >= 0 && code < kMasterOffCode) {
        return Printf("%ddB", -code);
    }
    return "OFF";
}

double DelayStepValue(int steps, int unit) {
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
    return Printf("%.3f", DelayStepValue(steps, unit));
}

}  // namespace korvel
