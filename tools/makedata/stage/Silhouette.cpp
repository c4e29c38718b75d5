/*
 * Works from one outline y per column, taken at the column's middle. The integer topAt() does the
 * reading and clamps the column, so positions off either side get the edge column's height, and an
 * outline needs at least one column before it is read. Slope, flank distance and paint() all build
 * on it.
 */
#include "stage/Silhouette.h"

#include <algorithm>
#include <cmath>

namespace {
// Columns are sampled this many times across, so that steep edges come out smooth too.
constexpr int SUB_COLUMNS = 4;
} // namespace

float Silhouette::topAt(int x) const {
    return tops[static_cast<size_t>(std::clamp(x, 0, getWidth() - 1))];
}

// For x 3.0, left is 2 and t is 0.5: halfway between columns 2 and 3.
float Silhouette::topAt(float x) const {
    const float left = std::floor(x - 0.5f);
    const float t = x - 0.5f - left;
    const int column = static_cast<int>(left);
    return topAt(column) + (topAt(column + 1) - topAt(column)) * t;
}

float Silhouette::slopeAt(int x, int reach) const {
    return (topAt(x + reach) - topAt(x - reach)) / (2.0f * static_cast<float>(reach));
}

int Silhouette::airDistance(int x, int y, int direction, int reach) const {
    for (int k = 1; k < reach; ++k) {
        const int column = x + k * direction;
        // Columns off the layer never count as open air.
        if (column >= 0 && column < getWidth() && topAt(column) > static_cast<float>(y) + 0.5f) {
            return k;
        }
    }
    return reach;
}

Painter Silhouette::paint(int height, const Shade& shade) const {
    Painter canvas(getWidth(), height);
    for (int x = 0; x < getWidth(); ++x) {
        float subTops[SUB_COLUMNS];
        float highest = static_cast<float>(height);
        for (int s = 0; s < SUB_COLUMNS; ++s) {
            subTops[s] = topAt(static_cast<float>(x) + (static_cast<float>(s) + 0.5f) / SUB_COLUMNS);
            highest = std::min(highest, subTops[s]);
        }
        // Rows above the highest sample would get no coverage, so the loop starts below them.
        for (int y = std::max(0, static_cast<int>(std::floor(highest))); y < height; ++y) {
            float coverage = 0.0f;
            for (float top : subTops) {
                // A top at 10.25 covers 0.75 of row 10 and all of row 11.
                coverage += std::clamp(static_cast<float>(y + 1) - top, 0.0f, 1.0f);
            }
            coverage /= SUB_COLUMNS;
            if (coverage <= 0.0f) {
                continue;
            }
            Painter::Colour c = shade(x, y, std::max(0.0f, static_cast<float>(y) + 0.5f - topAt(x)));
            c.a *= coverage;
            canvas.setPixel(x, y, c);
        }
    }
    return canvas;
}
