#include "core/graph/stroke_raster.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// floor and ceil for values well inside the int range, without a library call.
int FloorToInt(double v) {
    const int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}

int CeilToInt(double v) {
    const int i = static_cast<int>(v);
    return v > i ? i + 1 : i;
}

}  // namespace

void StrokeRasterizer::Attach(uint32_t* pixels, int width, int height, int stride) {
    m_pixels = pixels;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_stride = std::max(stride, m_width);
    const size_t size = static_cast<size_t>(m_stride) * static_cast<size_t>(m_height);
    if (m_coverage.size() != size) {
        m_coverage.assign(size, 0);
    }
    m_touched.clear();
}

void StrokeRasterizer::StrokePolyline(std::span<const PointD> points, double penWidth,
                                      uint32_t opaqueRgb) {
    if (points.empty() || m_pixels == nullptr || m_width == 0 || m_height == 0) {
        return;
    }
    const float reach = static_cast<float>(penWidth / 2.0 + 0.5);  // last pixel fades out
    const size_t n = points.size();
    if (n == 1) {
        CoverSegment(points[0], points[0], reach);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        CoverSegment(points[i], points[i + 1], reach);
    }
    Composite(opaqueRgb);
}

// Covers the pixels whose centres lie within reach of the segment.
void StrokeRasterizer::CoverSegment(const PointD& a, const PointD& b, float reach) {
    const double minX = std::min(a.x, b.x) - reach;
    const double maxX = std::max(a.x, b.x) + reach;
    const double minY = std::min(a.y, b.y) - reach;
    const double maxY = std::max(a.y, b.y) + reach;
    if (!(maxX >= 0.0 && maxY >= 0.0 && minX < m_width && minY < m_height)) {
        return;  // off the image (or not a number)
    }
    // Only pixels whose centres (x + 0.5) lie strictly inside the box can be covered. The box is
    // first limited to just beyond the image, which keeps the integer conversions in range.
    const int x0 = std::max(0, FloorToInt(std::max(minX, -2.0) - 0.5) + 1);
    const int x1 = std::min(m_width - 1, CeilToInt(std::min(maxX, m_width + 2.0) - 0.5) - 1);
    const int y0 = std::max(0, FloorToInt(std::max(minY, -2.0) - 0.5) + 1);
    const int y1 = std::min(m_height - 1, CeilToInt(std::min(maxY, m_height + 2.0) - 0.5) - 1);
    // Pixel centres relative to a, in float: plenty for distances of a few pixels.
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    const float len2 = dx * dx + dy * dy;
    const float inv = len2 > 0.0f ? 1.0f / len2 : 0.0f;
    const float r2 = reach * reach;
    const float core = std::max(0.0f, reach - 1.0f);  // within this distance coverage is full
    const float core2 = core * core;
    const float ax = static_cast<float>(a.x) - 0.5f;
    const float ay = static_cast<float>(a.y) - 0.5f;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) - ay;
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(m_stride);
        uint8_t* row = &m_coverage[rowStart];
        for (int x = x0; x <= x1; ++x) {
            if (row[x] == 255) {
                continue;  // fully covered already
            }
            const float px = static_cast<float>(x) - ax;
            const float t = std::clamp((px * dx + py * dy) * inv, 0.0f, 1.0f);
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            const float d2 = ex * ex + ey * ey;
            if (d2 >= r2) {
                continue;
            }
            const uint8_t cov =
                d2 <= core2 ? 255 : static_cast<uint8_t>((reach - std::sqrt(d2)) * 255.0f + 0.5f);
            if (cov > row[x]) {
                if (row[x] == 0) {
                    m_touched.push_back(static_cast<uint32_t>(rowStart + static_cast<size_t>(x)));
                }
                row[x] = cov;
            }
        }
    }
}

void StrokeRasterizer::Composite(uint32_t rgb) {
    // Two channels per 32-bit word (alpha and green, red and blue), each in a 16-bit lane:
    // s * c + d * (255 - c) + 128 stays below 65536, so the lanes never carry into each other
    // and every channel gets the same rounded division by 255 as it would alone.
    const uint32_t opaque = 0xFF000000u | (rgb & 0x00FFFFFFu);
    const uint32_t srcAg = (opaque >> 8) & 0x00FF00FFu;
    const uint32_t srcRb = opaque & 0x00FF00FFu;
    auto blend = [](uint32_t s, uint32_t d, uint32_t c, uint32_t inv) {
        const uint32_t v = s * c + d * inv + 0x00800080u;
        return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (const uint32_t index : m_touched) {
        const uint32_t c = m_coverage[index];
        m_coverage[index] = 0;
        if (c == 255) {
            m_pixels[index] = opaque;
            continue;
        }
        const uint32_t d = m_pixels[index];
        const uint32_t inv = 255 - c;
        m_pixels[index] = (blend(srcAg, (d >> 8) & 0x00FF00FFu, c, inv) << 8) |
                          blend(srcRb, d & 0x00FF00FFu, c, inv);
    }
    m_touched.clear();
}

}  // namespace korvel
