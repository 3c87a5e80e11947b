#pragma once
// Reference synthesis of the response curve: the column scan written out plainly, one column at
// a time, restarting at the segment's first relevant sample for every column. The production
// DrawResponse must give exactly the same runs and polygon.

#include <cstdint>
#include <vector>

#include "core/graph/cbezier.h"
#include "core/graph/curve_types.h"
#include "core/graph/plot_layout.h"

namespace korvel::oracle {

struct Result {
    std::vector<std::vector<CurvePoint>> runs;
    bool hasPolygon = false;
    std::vector<CurvePoint> polygon;
};

Result DrawResponse(const CBezier& curve, const PlotLayout& layout, int selectedBand,
                    int selectedFilter, uint32_t filterFlags);

}  // namespace korvel::oracle
