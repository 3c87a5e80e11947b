#include "core/graph/plot_layout.h"

#include <cmath>

#include "core/graph/pixel_math.h"

namespace korvel {

namespace {

constexpr int32_t kBasePixelsPerDecade[] = {318, 396, 477, 557, 636};

double Log10Of20() {
    return std::log10(20.0);
}

}  // namespace

bool operator==(const PlotLayout& a, const PlotLayout& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.rowHeight == b.rowHeight && a.zeroDbY == b.zeroDbY;
}

int DpiBand(int dpi) {
    if (dpi < 110) {
        return 0;
    }
    if (dpi < 132) {
        return 1;
    }
    if (dpi < 158) {
        return 2;
    }
    if (dpi < 188) {
        return 3;
    }
    return 4;
}

int32_t ComputePixelsPerDecade(int dpi, float hScale) {
    const float scaled = static_cast<float>(kBasePixelsPerDecade[DpiBand(dpi)]) * hScale;
    return TruncToPixel(scaled);
}

PlotLayout ComputeLayout(const ClientRect& client, int32_t pixelsPerDecade) {
    PlotLayout layout;
    const int32_t h = client.bottom - client.top - 32;
    layout.rowHeight = h / 6;
    const int32_t half = (h % 6) / 2;
    layout.top = half + 10;
    layout.bottom = client.bottom - half - 22;
    const int32_t plotWidth =
        TruncToPixel((std::log10(20000.0) - Log10Of20()) * static_cast<double>(pixelsPerDecade));
    const int32_t width = client.right - client.left;
    if (width > plotWidth + 40) {
        layout.left = client.left + 30 + (width - plotWidth - 40) / 2;
    } else {
        layout.left = client.left + 30;
    }
    layout.right = layout.left + plotWidth;
    layout.zeroDbY = layout.bottom - 3 * layout.rowHeight;
    return layout;
}

int32_t FreqToX(const PlotLayout& layout, int32_t pixelsPerDecade, uint32_t hz) {
    const double offset =
        static_cast<double>(pixelsPerDecade) * (std::log10(static_cast<double>(hz)) - Log10Of20());
    return layout.left + TruncToPixel(offset);
}

uint32_t XToFreq(const PlotLayout& layout, int32_t pixelsPerDecade, int32_t x) {
    if (pixelsPerDecade <= 0) {
        return 20;
    }
    const double hz =
        std::pow(10.0, static_cast<double>(x - layout.left) / static_cast<double>(pixelsPerDecade) +
                           Log10Of20());
    if (!(hz < 4294967295.0)) {
        return 4294967295u;
    }
    return static_cast<uint32_t>(hz);
}

int32_t GainToY(const PlotLayout& layout, double gainDb) {
    if (gainDb == 0.0) {
        return layout.zeroDbY;
    }
    return TruncToPixel(static_cast<double>(layout.zeroDbY) -
                        static_cast<double>(layout.rowHeight) * gainDb / 5.0);
}

double YToGain(const PlotLayout& layout, int32_t y) {
    return (5.0 / static_cast<double>(layout.rowHeight)) * static_cast<double>(layout.zeroDbY - y);
}

int32_t MarkerX(const PlotLayout& layout, int32_t pixelsPerDecade, uint32_t hz) {
    return TruncToPixel(static_cast<double>(pixelsPerDecade) *
                            (std::log10(static_cast<double>(hz)) - Log10Of20()) +
                        static_cast<double>(layout.left) - 5.0);
}

}  // namespace korvel
