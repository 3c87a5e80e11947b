// Fuzz target: the measurement file reader (and the command line's target words). Whatever the
// text, a refusal carries no point and names a line the text has; an accepted response holds at
// least two points with finite levels within their limit, at strictly increasing frequencies
// within 20..20000 Hz, reads back the same when written out again, and gives finite levels and
// a finite level shift.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/format/value_limits.h"
#include "core/measure/level_shift.h"
#include "core/measure/measurement_file.h"
#include "core/measure/response_curve.h"
#include "core/measure/target_curve.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRefusal(const korvel::ResponseRead& read, std::string_view text) {
    Require(read.response.points.empty() && !read.reason.empty());
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    Require(read.line >= 0 && read.line <= lines);
    Require(read.Message().ends_with(read.reason));
}

void CheckAccepted(const korvel::MeasuredResponse& response) {
    using namespace korvel;
    const auto& points = response.points;
    Require(points.size() >= 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        Require(points[i].hz >= kMinFreqHz && points[i].hz <= kMaxFreqHz);
        Require(std::isfinite(points[i].db) && std::abs(points[i].db) <= kMaxMeasuredLevelDb);
        Require(i == 0 || points[i].hz > points[i - 1].hz);
    }
    // Written out at full precision, the points read back unchanged.
    std::string text = "frequency,level\n";
    for (const ResponsePoint& p : points) {
        char line[64];
        std::snprintf(line, sizeof line, "%.17g,%.17g\n", p.hz, p.db);
        text += line;
    }
    const ResponseRead again = ReadResponseText(text);
    Require(again.ok() && again.response.points.size() == points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        Require(again.response.points[i].hz == points[i].hz &&
                again.response.points[i].db == points[i].db);
    // Between its points the level stays within theirs; the shift is finite.
    for (double hz : LogGrid(kMinFreqHz, kMaxFreqHz, 6)) {
        const double db = LevelAt(response, hz);
        Require(std::isfinite(db) && std::abs(db) <= kMaxMeasuredLevelDb);
    }
    Require(std::isfinite(LevelShift(response, FlatTarget{}, kMinFreqHz, kMaxFreqHz)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ResponseRead read = ReadResponseText(text);
    if (read.ok())
        CheckAccepted(read.response);
    else
        CheckRefusal(read, text);

    const TargetSpecRead spec = ParseTargetSpec(text);
    Require(spec.ok() == spec.target.has_value());
    if (spec.ok()) {
        if (const HouseCurve* house = std::get_if<HouseCurve>(&*spec.target))
            Require(HouseCurveProblem(*house).empty());
        for (double hz : LogGrid(kMinFreqHz, kMaxFreqHz, 6))
            Require(std::isfinite(TargetAt(*spec.target, hz)));
    }
    return 0;
}
