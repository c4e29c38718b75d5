// Silhouette: a shape that fills every column of a layer from an outline down to the
// bottom edge: a ridge of hills, the ground, a rock outcrop. It paints each covered pixel
// with a colour the caller's shade gives, anti-aliased along the outline.
#pragma once

#include "image/Painter.h"

#include <functional>
#include <utility>
#include <vector>

class Silhouette {
  public:
    // `tops` holds the y of the outline for every column, pixels; a column whose top lies
    // at or below `height` stays empty.
    explicit Silhouette(std::vector<float> outline) : tops(std::move(outline)) {}

    int getWidth() const { return static_cast<int>(tops.size()); }
    // The outline at a column, and between columns by straight lines.
    float topAt(int x) const;
    float topAt(float x) const;
    // Fall of the outline per pixel to the right (negative: the ground climbs), measured
    // over `reach` pixels to each side.
    float slopeAt(int x, int reach = 2) const;
    // How many columns from (x, y) towards `direction` (-1 left, +1 right) the first one
    // whose outline lies below y is, up to `reach`: small on a steep flank facing that way.
    int airDistance(int x, int y, int direction, int reach) const;

    // The colour of the pixel (x, y), `depth` pixels below the outline of its column.
    using Shade = std::function<Painter::Colour(int x, int y, float depth)>;
    // A new canvas of getWidth() x `height` with the shape painted and the rest transparent.
    Painter paint(int height, const Shade& shade) const;

  private:
    std::vector<float> tops;
};
