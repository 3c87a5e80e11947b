#pragma once
// A response sink that keeps what it is given, for tests and the benchmark.

#include <optional>
#include <vector>

#include "core/graph/response_sink.h"

namespace korvel::test {

class RecordingSink : public ResponseSink {
  public:
    void OnRun(std::span<const CurvePoint> points) override {
        runs.emplace_back(points.begin(), points.end());
    }
    void OnPolygon(std::span<const CurvePoint> points) override {
        polygon.emplace(points.begin(), points.end());
        ++polygonCount;
    }

    // y of the run point at column x, if some run covers it.
    std::optional<float> YAt(int x) const {
        for (const auto& run : runs) {
            for (const CurvePoint& p : run) {
                if (static_cast<int>(p.x) == x) {
                    return p.y;
                }
            }
        }
        return std::nullopt;
    }

    std::vector<std::vector<CurvePoint>> runs;
    std::optional<std::vector<CurvePoint>> polygon;
    int polygonCount = 0;
};

}  // namespace korvel::test
