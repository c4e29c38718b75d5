/*
 * Paints in floating point and turns the result into bitmaps or files. Shape methods such as
 * polygon, ellipse and text return a Mask, one coverage value per pixel, which unite, cut and
 * intersect combine. Painting methods such as fill, bevel and glow then apply a mask to `pixels`,
 * four premultiplied floats per pixel, while Colour arguments are straight. A mask has to come
 * from a painter of the same size, because it is indexed by the same pixel number. Order matters:
 * bevel and texture only change colour that is already there, so they belong after a fill.
 * toBitmap does the rounding to 8 bits at the very end.
 */
#include "image/Painter.h"

#include "image/ImageWriter.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Sub-rows per pixel row when a polygon is filled; the columns are covered exactly.
constexpr int POLYGON_SUB_ROWS = 8;
// Repeated box blurs come close to a Gaussian. blurred also derives its working area from this
// number, so both stay in step.
constexpr int BLUR_PASSES = 3;
// Gives each octave of fractal its own lattice: with seed 5, octave 2 uses 5 + 2 * 1013 = 2031.
constexpr int NOISE_OCTAVE_SEED_STEP = 1013;
// The shared look of hardware: light from the upper left, halos at 70 %.
constexpr Painter::Point BEVEL_LIGHT = {-0.6f, -1.0f};
constexpr float BEVEL_HIGHLIGHT = 0.45f;
constexpr float BEVEL_SHADOW = 0.55f;
constexpr float HALO_STRENGTH = 0.7f;

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// A pure function of its arguments, so the same seed repaints the same picture. The arithmetic is
// unsigned and wraps, which also makes negative coordinates usable.
std::uint32_t latticeHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 24 bits, which a float holds exactly, and divides by their maximum, so the result
// runs from 0 to 1 inclusive.
float latticeValue(int x, int y, std::uint32_t seed) {
    return static_cast<float>(latticeHash(x, y, seed) & 0xFFFFFF) / 16777215.0f;
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// visible crease.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// One box blur of `radius` along a line of `count` values spaced `stride` apart; the values
// beyond both ends count as 0.
void boxBlurLine(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
    // The results go to scratch first, because the sliding sum still has to subtract original
    // values that lie behind the current position.
    scratch.assign(static_cast<size_t>(count), 0.0f);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0.0f;
    // Starts the window with the first `radius` values; the main loop adds the value at i + radius
    // before it stores. With radius 1 and values 0 3 0, the sum is 3 at every position and the
    // result is 1 1 1.
    for (int i = 0; i < std::min(radius, count); ++i) {
        sum += data[i * stride];
    }
    for (int i = 0; i < count; ++i) {
        if (i + radius < count) {
            sum += data[(i + radius) * stride];
        }
        if (i - radius - 1 >= 0) {
            sum -= data[(i - radius - 1) * stride];
        }
        scratch[static_cast<size_t>(i)] = sum * scale;
    }
    for (int i = 0; i < count; ++i) {
        data[i * stride] = scratch[static_cast<size_t>(i)];
    }
}

// The x where each edge of the outline crosses the line at `y`, in order.
void rowCrossings(const std::vector<Painter::Point>& points, float y, std::vector<float>& crossings) {
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const Painter::Point& a = points[i];
        const Painter::Point& b = points[(i + 1) % points.size()];
        // The test includes the upper end of an edge and excludes the lower one. A corner shared
        // by two edges is therefore not counted twice where the outline passes through, and a
        // horizontal edge never matches, which keeps b.y - a.y away from zero.
        if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
            crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    std::sort(crossings.begin(), crossings.end());
}

// Adds `weight` times the part of each pixel of `line` that lies between pairs of crossings:
// inside the outline.
void coverSpans(float* line, int width, const std::vector<float>& crossings, float weight) {
    // Sorted crossings are taken in pairs, so the even-odd rule applies: an area the outline
    // surrounds twice stays empty.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float left = std::max(0.0f, crossings[i]);
        const float right = std::min(static_cast<float>(width), crossings[i + 1]);
        // For crossings 1.25 and 3.5, pixel 1 gets 0.75, pixel 2 gets 1 and pixel 3 gets 0.5 of
        // the weight. Spans wholly outside the row never enter the loop, because left and right
        // are limited first.
        for (int x = static_cast<int>(std::floor(left)); x < right; ++x) {
            const float covered =
                std::min(right, static_cast<float>(x + 1)) - std::max(left, static_cast<float>(x));
            if (covered > 0.0f) {
                line[x] += covered * weight;
            }
        }
    }
}

// The pixels a scaled picture is sampled from: premultiplied RGBA, row by row.
struct Source {
    // Only a reference: the painter that owns the pixels must outlive this object.
    const std::vector<float>& pixels;
    int width;
    int height;

    const float* at(int x, int y) const { return &pixels[static_cast<size_t>(4 * (y * width + x))]; }
};

// A weighted sum of source pixels, and what it gives for one pixel of the scaled picture.
struct Sample {
    float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float weight = 0.0f;

    void add(const float* pixel, float cover) {
        for (int ch = 0; ch < 4; ++ch) {
            sum[ch] += pixel[ch] * cover;
        }
        weight += cover;
    }
    void store(float* pixel) const {
        for (int ch = 0; ch < 4; ++ch) {
            // Dividing by the collected weight gives a true average even where the box is cut off
            // at the border. As the sums are premultiplied, transparent pixels add no colour of
            // their own.
            pixel[ch] = weight > 0.0f ? sum[ch] / weight : 0.0f;
        }
    }
};

// Shrinking: every source pixel the box [left, left + stepX) x [top, top + stepY) covers, by the
// part of it covered.
Sample boxSample(const Source& source, float left, float top, float stepX, float stepY) {
    Sample sample;
    // Rounding can push top + stepY slightly past the last row, so the limit keeps the reads
    // inside the source. Shrinking 3 columns to 2 makes stepX 1.5; the second box starts at 1.5
    // and takes half of column 1 and all of column 2.
    const int bottomRow = std::min(source.height, static_cast<int>(std::ceil(top + stepY)));
    const int rightColumn = std::min(source.width, static_cast<int>(std::ceil(left + stepX)));
    for (int sy = static_cast<int>(top); sy < bottomRow; ++sy) {
        const float coverY =
            std::min(top + stepY, static_cast<float>(sy + 1)) - std::max(top, static_cast<float>(sy));
        for (int sx = static_cast<int>(left); sx < rightColumn; ++sx) {
            const float cover = coverY * (std::min(left + stepX, static_cast<float>(sx + 1)) -
                                          std::max(left, static_cast<float>(sx)));
            sample.add(source.at(sx, sy), cover);
        }
    }
    return sample;
}

// Growing: the four source pixels around (fx, fy), each by its nearness.
Sample bilinearSample(const Source& source, float fx, float fy) {
    Sample sample;
    // At the right and bottom border both neighbours become the same last pixel, so the weights
    // still add up to 1. fx and fy must not be negative; scaled limits them before the call.
    const int x0 = std::min(source.width - 1, static_cast<int>(fx));
    const int y0 = std::min(source.height - 1, static_cast<int>(fy));
    const int xs[2] = {x0, std::min(source.width - 1, x0 + 1)};
    const int ys[2] = {y0, std::min(source.height - 1, y0 + 1)};
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            sample.add(source.at(xs[i], ys[j]), (i == 0 ? 1.0f - tx : tx) * (j == 0 ? 1.0f - ty : ty));
        }
    }
    return sample;
}

} // namespace

// Interpolates straight colours, alpha included. t is not limited here, so the gradient fills
// clamp it themselves.
Painter::Colour Painter::mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Painter::Painter(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h * 4), 0.0f) {}

Painter::Mask Painter::emptyMask() const {
    return Mask(static_cast<size_t>(width * height), 0.0f);
}

// Fewer than three points give a blank mask of full size. The outline closes itself from the last
// point to the first, and parts outside the picture are cut off.
Painter::Mask Painter::polygon(const std::vector<Point>& points) const {
    Mask mask = emptyMask();
    if (points.size() < 3) {
        return mask;
    }
    float minY = points[0].y;
    float maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int firstRow = std::max(0, static_cast<int>(std::floor(minY)));
    const int lastRow = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    const float weight = 1.0f / POLYGON_SUB_ROWS;
    std::vector<float> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        float* line = &mask[static_cast<size_t>(row * width)];
        for (int sub = 0; sub < POLYGON_SUB_ROWS; ++sub) {
            // Each sub-row is sampled at its middle: row 10, sub-row 0 is tested at y = 10.0625.
            rowCrossings(points, static_cast<float>(row) + (static_cast<float>(sub) + 0.5f) * weight,
                         crossings);
            coverSpans(line, width, crossings, weight);
        }
        for (int x = 0; x < width; ++x) {
            // Adding up eight weighted sub-rows can land slightly above 1 through rounding.
            line[x] = std::min(1.0f, line[x]);
        }
    }
    return mask;
}

Painter::Mask Painter::rectangle(float x, float y, float w, float h) const {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Painter::Mask Painter::ellipse(Point centre, float radiusX, float radiusY) const {
    Mask mask = emptyMask();
    // Scales the normalised distance back to pixels by the smaller radius. This is exact for
    // circles and approximate for stretched ellipses. Both radii are divisors and must be above
    // zero.
    const float edge = std::min(radiusX, radiusY);
    const Box box =
        clip(centre.x - radiusX - 2, centre.y - radiusY - 2, centre.x + radiusX + 2, centre.y + radiusY + 2);
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre.x) / radiusX;
            const float dy = (static_cast<float>(y) + 0.5f - centre.y) / radiusY;
            const float outside = (std::sqrt(dx * dx + dy * dy) - 1.0f) * edge;
            // The outline itself gets coverage 0.5 and the edge fades over one pixel: on a circle,
            // a pixel centre 0.25 outside gets 0.25. The two extra pixels in the box leave room
            // for that fade.
            mask[static_cast<size_t>(y * width + x)] = clamp01(0.5f - outside);
        }
    }
    return mask;
}

Painter::Mask Painter::line(Point a, Point b, float thickness) const {
    Mask mask = emptyMask();
    const float half = thickness * 0.5f;
    const Box box = clip(std::min(a.x, b.x) - half - 2, std::min(a.y, b.y) - half - 2,
                         std::max(a.x, b.x) + half + 2, std::max(a.y, b.y) + half + 2);
    const float vx = b.x - a.x;
    const float vy = b.y - a.y;
    // The lower limit avoids dividing by zero when both ends coincide; t is then 0 and the line
    // becomes a round dot.
    const float lengthSquared = std::max(1e-6f, vx * vx + vy * vy);
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - a.x;
            const float py = static_cast<float>(y) + 0.5f - a.y;
            // Finds the nearest point of the segment. Clamping t to its ends is what makes the
            // ends of the line round.
            const float t = clamp01((px * vx + py * vy) / lengthSquared);
            const float dx = px - t * vx;
            const float dy = py - t * vy;
            mask[static_cast<size_t>(y * width + x)] = clamp01(half - std::sqrt(dx * dx + dy * dy) + 0.5f);
        }
    }
    return mask;
}

// Draws the line with Allegro on a temporary bitmap and takes the resulting alpha as coverage. A
// font that cannot be loaded gives a vector without elements, not a blank mask, so test for that
// before painting with it. Letters are handled byte by byte, which suits single-byte characters
// only.
Painter::Mask Painter::text(const std::string& fontPath, int pixelSize, const std::string& line,
                            Point topCentre, float spacing) const {
    ALLEGRO_FONT* font = al_load_ttf_font(fontPath.c_str(), pixelSize, 0);
    if (font == nullptr) {
        std::fprintf(stderr, "makedata: cannot load font %s\n", fontPath.c_str());
        return {};
    }
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* target = al_create_bitmap(width, height);
    al_set_new_bitmap_flags(oldFlags);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(target);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // Spacing lies between letters, not after the last one: three letters 10 wide with spacing 2
    // make 34, so the pen starts 17 left of topCentre.x.
    float total = spacing * static_cast<float>(line.size() > 0 ? line.size() - 1 : 0);
    for (char letter : line) {
        total += static_cast<float>(al_get_text_width(font, std::string(1, letter).c_str()));
    }
    float pen = topCentre.x - total / 2.0f;
    for (char letter : line) {
        const std::string glyph(1, letter);
        al_draw_text(font, al_map_rgb(255, 255, 255), pen, topCentre.y, 0, glyph.c_str());
        pen += static_cast<float>(al_get_text_width(font, glyph.c_str())) + spacing;
    }
    // The drawing target is shared Allegro state; it goes back to the caller's before the
    // temporary bitmap is read and destroyed.
    al_set_target_bitmap(previous);
    al_destroy_font(font);

    Mask mask = emptyMask();
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < width; ++x) {
            mask[static_cast<size_t>(y * width + x)] = static_cast<float>(row[4 * x + 3]) / 255.0f;
        }
    }
    al_unlock_bitmap(target);
    al_destroy_bitmap(target);
    return mask;
}

// Runs box blurs along rows and then columns, several times over. A radius of 0 or less returns
// the mask unchanged. Shapes that touch the picture's border fade there, because everything beyond
// it counts as 0.
Painter::Mask Painter::blurred(const Mask& mask, int radius) const {
    Mask result = mask;
    if (radius <= 0) {
        return result;
    }
    // Only the shape and the reach of the passes around it can become non-zero.
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (mask[static_cast<size_t>(y * width + x)] != 0.0f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // x1 is still -1 when no pixel was covered, so there is nothing to spread.
    if (x1 < 0) {
        return result;
    }
    // Each pass carries values at most `radius` further. Radius 4 thus needs 12 pixels around the
    // shape, plus one to spare; a smaller area would cut the blur off at its rim.
    const int reach = BLUR_PASSES * radius + 1;
    x0 = std::max(0, x0 - reach);
    y0 = std::max(0, y0 - reach);
    x1 = std::min(width - 1, x1 + reach);
    y1 = std::min(height - 1, y1 + reach);
    std::vector<float> scratch;
    for (int pass = 0; pass < BLUR_PASSES; ++pass) {
        for (int y = y0; y <= y1; ++y) {
            boxBlurLine(&result[static_cast<size_t>(y * width + x0)], x1 - x0 + 1, 1, radius, scratch);
        }
        for (int x = x0; x <= x1; ++x) {
            boxBlurLine(&result[static_cast<size_t>(y0 * width + x)], y1 - y0 + 1, width, radius, scratch);
        }
    }
    return result;
}

// Takes the larger coverage, not the sum, so overlapping shapes never exceed 1. The loop runs over
// the first mask's size, and the other must be at least as long.
void Painter::unite(Mask& into, const Mask& other) {
    for (size_t i = 0; i < into.size(); ++i) {
        into[i] = std::max(into[i], other[i]);
    }
}

// Keeps the share that `other` leaves open: coverage 0.8 cut by 0.5 becomes 0.4, so soft edges
// stay soft.
void Painter::cut(Mask& from, const Mask& other) {
    for (size_t i = 0; i < from.size(); ++i) {
        from[i] *= 1.0f - other[i];
    }
}

void Painter::intersect(Mask& into, const Mask& other) {
    for (size_t i = 0; i < into.size(); ++i) {
        into[i] *= other[i];
    }
}

// Overwrites every pixel, alpha included, instead of blending over what was there.
void Painter::clear(Colour c) {
    for (int i = 0; i < width * height; ++i) {
        pixels[static_cast<size_t>(4 * i)] = c.r * c.a;
        pixels[static_cast<size_t>(4 * i + 1)] = c.g * c.a;
        pixels[static_cast<size_t>(4 * i + 2)] = c.b * c.a;
        pixels[static_cast<size_t>(4 * i + 3)] = c.a;
    }
}

void Painter::fill(const Mask& mask, Colour c) {
    for (int i = 0; i < width * height; ++i) {
        if (mask[static_cast<size_t>(i)] > 0.0f) {
            over(i, c, mask[static_cast<size_t>(i)]);
        }
    }
}

void Painter::fillLinear(const Mask& mask, Point from, Colour a, Point to, Colour b) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float lengthSquared = std::max(1e-6f, dx * dx + dy * dy);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            if (mask[static_cast<size_t>(i)] <= 0.0f) {
                continue;
            }
            // Projects the pixel centre on the line from `from` to `to`. With from y = 0 and to y
            // = 10, row 2 has its centre at 2.5 and gets t = 0.25. Beyond either end the end
            // colour continues, and equal points give colour a throughout.
            const float t = ((static_cast<float>(x) + 0.5f - from.x) * dx +
                             (static_cast<float>(y) + 0.5f - from.y) * dy) /
                            lengthSquared;
            over(i, mix(a, b, clamp01(t)), mask[static_cast<size_t>(i)]);
        }
    }
}

void Painter::fillRadial(const Mask& mask, Point centre, float radius, Colour inner, Colour outer) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            if (mask[static_cast<size_t>(i)] <= 0.0f) {
                continue;
            }
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            // radius is a divisor and must be above zero; pixels further out than it get the outer
            // colour.
            over(i, mix(inner, outer, clamp01(std::sqrt(dx * dx + dy * dy) / radius)),
                 mask[static_cast<size_t>(i)]);
        }
    }
}

void Painter::bevel(const Mask& mask, int radius, Point lightDirection, float highlight, float shadow) {
    // The blurred mask serves as a height map: it climbs from the edge inwards and is flat in the
    // middle of a shape wider than the blur.
    const Mask heightField = blurred(mask, radius);
    const float length =
        std::sqrt(lightDirection.x * lightDirection.x + lightDirection.y * lightDirection.y + 1.0f);
    const float lx = lightDirection.x / length;
    const float ly = lightDirection.y / length;
    const float lz = 1.0f / length;
    // A wider blur makes a gentler slope, so the factor grows with the radius to keep the lighting
    // about equally strong.
    const float steepness = static_cast<float>(radius) * 2.0f;
    // The slope is read from the neighbours on all four sides, so the outermost ring of pixels is
    // left out.
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            const int i = y * width + x;
            const float coverage = mask[static_cast<size_t>(i)];
            if (coverage <= 0.0f) {
                continue;
            }
            const float gx =
                (heightField[static_cast<size_t>(i + 1)] - heightField[static_cast<size_t>(i - 1)]) *
                steepness;
            const float gy =
                (heightField[static_cast<size_t>(i + width)] - heightField[static_cast<size_t>(i - width)]) *
                steepness;
            // The surface rises towards the inside, so its normal leans down the gradient.
            const float nLength = std::sqrt(gx * gx + gy * gy + 1.0f);
            // Subtracting lz makes flat ground exactly 0, so level areas keep their colour. Edges
            // turned to the light come out positive, those turned away negative.
            const float facing = (-gx * lx - gy * ly + lz) / nLength - lz;
            const float s = std::max(-1.0f, std::min(1.0f, facing * 2.0f)) * coverage;
            float* p = &pixels[static_cast<size_t>(4 * i)];
            for (int ch = 0; ch < 3; ++ch) {
                if (s > 0.0f) {
                    // In premultiplied colour, white equals the alpha value; moving towards p[3]
                    // therefore brightens without passing alpha. The shadow branch scales towards
                    // black: s = -0.5 with shadow 0.55 multiplies by 0.725.
                    p[ch] += (p[3] - p[ch]) * highlight * s;
                } else {
                    p[ch] *= 1.0f + shadow * s;
                }
            }
        }
    }
}

Painter::RowSpan Painter::rowSpan(const Mask& mask) const {
    // bottom is one past the last covered row. A blank mask keeps top = height and bottom = 0, and
    // shade recognises it by top >= bottom.
    RowSpan span = {height, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (mask[static_cast<size_t>(y * width + x)] > 0.0f) {
                span.top = std::min(span.top, y);
                span.bottom = std::max(span.bottom, y + 1);
            }
        }
    }
    return span;
}

// The order builds up layers: the halo goes first so that the fill covers its inner part, the
// bevel then lights the fill, and the rim is added last so that neither hides it.
void Painter::shade(const Mask& shape, const Finish& finish) {
    const RowSpan rows = rowSpan(shape);
    const int top = rows.top;
    const int bottom = rows.bottom;
    if (top >= bottom) {
        return;
    }
    // A glow colour with alpha 0 switches off both the halo and the rim.
    const bool glows = finish.glow.a > 0.0f;
    if (glows && finish.halo > 0) {
        glow(shape, finish.glow, finish.halo, HALO_STRENGTH);
    }
    // The gradient spans the shape's own rows, not the picture's, so a small shape still shows the
    // full range from lit to shade.
    fillLinear(shape, {0.0f, static_cast<float>(top)}, finish.lit, {0.0f, static_cast<float>(bottom)},
               finish.shade);
    bevel(shape, finish.bevel, BEVEL_LIGHT, BEVEL_HIGHLIGHT, BEVEL_SHADOW);
    if (glows) {
        rim(shape, finish.glow, 1);
    }
}

// The plume extends from the nozzle towards smaller x and starts one pixel to the right of it. A
// length of 0 or less paints nothing.
void Painter::exhaust(Point nozzle, float length, float w, Colour outer, Colour core) {
    if (length <= 0.0f) {
        return;
    }
    const float half = w * 0.5f;
    const Mask plume = polygon({{nozzle.x + 1.0f, nozzle.y - half},
                                {nozzle.x - length * 0.35f, nozzle.y - half * 0.8f},
                                {nozzle.x - length, nozzle.y},
                                {nozzle.x - length * 0.35f, nozzle.y + half * 0.8f},
                                {nozzle.x + 1.0f, nozzle.y + half}});
    // The radius is at least 1, because blurred would not spread the plume at all with 0.
    glow(plume, outer, std::max(1, static_cast<int>(w * 0.5f)), HALO_STRENGTH);
    fillLinear(plume, nozzle, outer, {nozzle.x - length, nozzle.y}, withAlpha(outer, 0.1f));
    // The small constants keep both radii above zero for tiny plumes. With length 20 the core is
    // centred 4 left of the nozzle and has a horizontal radius of 8.5.
    const Mask hot = ellipse({nozzle.x - length * 0.2f, nozzle.y}, length * 0.4f + 0.5f, half * 0.45f + 0.3f);
    fill(hot, core);
    light(nozzle, w * 1.6f, outer, 2.0f);
}

// length and thickness are passed on as radii, so a bolt of length 10 is about 20 pixels long. Its
// core sits a fifth of the length towards larger x.
void Painter::bolt(Point centre, float length, float thickness, Colour outer, Colour core) {
    const Mask body = ellipse(centre, length, thickness);
    glow(body, outer, 3, 1.0f);
    fill(body, outer);
    fill(ellipse({centre.x + length * 0.2f, centre.y}, length * 0.6f, thickness * 0.5f), core);
}

void Painter::texture(const Mask& mask, float featureSize, float amount, std::uint32_t seed) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            const float coverage = mask[static_cast<size_t>(i)];
            if (coverage <= 0.0f) {
                continue;
            }
            // Noise is read at picture coordinates, so two masks textured with the same seed and
            // featureSize share one continuous pattern. featureSize is the pixel width of the
            // coarsest noise cells and must not be zero.
            const float n =
                fractal(static_cast<float>(x) / featureSize, static_cast<float>(y) / featureSize, 4, seed);
            // The noise is centred on 0, so amount 0.4 varies the brightness between 0.8 and 1.2
            // times.
            const float factor = 1.0f + (amount * (n - 0.5f)) * coverage;
            float* p = &pixels[static_cast<size_t>(4 * i)];
            for (int ch = 0; ch < 3; ++ch) {
                // Brightening stops at alpha, which keeps the premultiplied colour valid.
                p[ch] = std::min(p[3], p[ch] * factor);
            }
        }
    }
}

// Adds light inside the shape as well as around it; paint the shape afterwards if its own colour
// should not be brightened.
void Painter::glow(const Mask& mask, Colour c, int radius, float strength) {
    const Mask halo = blurred(mask, radius);
    for (int i = 0; i < width * height; ++i) {
        if (halo[static_cast<size_t>(i)] > 0.0f) {
            add(i, c, halo[static_cast<size_t>(i)] * strength);
        }
    }
}

void Painter::rim(const Mask& mask, Colour c, int thickness) {
    const Mask inner = blurred(mask, thickness);
    for (int i = 0; i < width * height; ++i) {
        const float m = mask[static_cast<size_t>(i)];
        if (m > 0.0f) {
            // Deep inside, mask and blurred mask are equal and nothing is added. Near the edge the
            // blur falls below the mask: 1 against 0.7 gives 0.6. Negative differences are clamped
            // away.
            add(i, c, m * clamp01(2.0f * (m - inner[static_cast<size_t>(i)])));
        }
    }
}

void Painter::light(Point centre, float radius, Colour c, float falloff) {
    const Box box =
        clip(centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 1, centre.y + radius + 1);
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d < 1.0f) {
                // falloff is an exponent: halfway out, a falloff of 2 leaves 0.25 of the light.
                // The test d < 1 keeps the base of the power above zero.
                add(y * width + x, c, std::pow(1.0f - d, falloff));
            }
        }
    }
}

void Painter::paste(const Painter& source, int px, int py) {
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int tx = px + x;
            const int ty = py + y;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                continue;
            }
            const float* s = &source.pixels[static_cast<size_t>(4 * (y * source.width + x))];
            float* d = &pixels[static_cast<size_t>(4 * (ty * width + tx))];
            for (int ch = 0; ch < 4; ++ch) {
                // The source is already premultiplied, so it is not multiplied by its alpha again,
                // and one formula serves colour and alpha alike.
                d[ch] = s[ch] + d[ch] * (1.0f - s[3]);
            }
        }
    }
}

// Turns the region clockwise, so a w by h area becomes h wide and w high. Its bottom left pixel
// lands at the top left. Parts of the region outside the picture stay transparent.
Painter Painter::quarterTurn(int px, int py, int w, int h) const {
    Painter turned(h, w);
    for (int y = 0; y < w; ++y) {
        for (int x = 0; x < h; ++x) {
            const int sx = px + y;
            const int sy = py + h - 1 - x;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                continue;
            }
            for (int ch = 0; ch < 4; ++ch) {
                turned.pixels[static_cast<size_t>(4 * (y * h + x) + ch)] =
                    pixels[static_cast<size_t>(4 * (sy * width + sx) + ch)];
            }
        }
    }
    return turned;
}

Painter Painter::scaled(int w, int h) const {
    Painter out(w, h);
    const Source source{pixels, width, height};
    const float stepX = static_cast<float>(width) / static_cast<float>(w);
    const float stepY = static_cast<float>(height) / static_cast<float>(h);
    // One growing axis is enough to choose the bilinear way for both. At equal size each box
    // covers exactly one pixel, so the picture is copied.
    const bool shrinking = stepX >= 1.0f && stepY >= 1.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Sample sample =
                shrinking
                    ? boxSample(source, static_cast<float>(x) * stepX, static_cast<float>(y) * stepY, stepX,
                                stepY)
                    : bilinearSample(source, std::max(0.0f, (static_cast<float>(x) + 0.5f) * stepX - 0.5f),
                                     std::max(0.0f, (static_cast<float>(y) + 0.5f) * stepY - 0.5f));
            sample.store(&out.pixels[static_cast<size_t>(4 * (y * w + x))]);
        }
    }
    return out;
}

void Painter::dropFaint(float minimumAlpha) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // A pixel exactly at the minimum is kept. Colour is cleared along with alpha, since
        // premultiplied colour may not remain without it.
        if (pixels[i + 3] < minimumAlpha) {
            std::fill(pixels.begin() + static_cast<long>(i), pixels.begin() + static_cast<long>(i + 4), 0.0f);
        }
    }
}

// Replaces the pixel instead of blending, and ignores positions outside the picture.
void Painter::setPixel(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    float* p = &pixels[static_cast<size_t>(4 * (y * width + x))];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

// Returns straight colour, the reverse of setPixel, and transparent black where alpha is 0,
// avoiding the division. Unlike setPixel it does not check the position, so x and y must lie
// inside the picture.
Painter::Colour Painter::getPixel(int x, int y) const {
    const float* p = &pixels[static_cast<size_t>(4 * (y * width + x))];
    if (p[3] <= 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Blends the lattice values at the four corners of the cell around (x, y), so the result stays
// between 0 and 1. floor, unlike a plain cast, picks the right cell for negative coordinates too.
float Painter::noise(float x, float y, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(ix));
    const float fy = smooth(y - static_cast<float>(iy));
    const float top =
        latticeValue(ix, iy, seed) + (latticeValue(ix + 1, iy, seed) - latticeValue(ix, iy, seed)) * fx;
    const float bottom = latticeValue(ix, iy + 1, seed) +
                         (latticeValue(ix + 1, iy + 1, seed) - latticeValue(ix, iy + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

float Painter::fractal(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight *
               noise(x * scale, y * scale, seed + static_cast<std::uint32_t>(o * NOISE_OCTAVE_SEED_STEP));
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that total restores the
    // full range from 0 to 1. At least one octave is needed, or this divides by zero.
    return sum / total;
}

// Walks the half outline backwards so that the mirrored side continues where it ended. Points
// exactly on the axis are not repeated: (0,5) (4,2) (8,5) about y = 5 gains only (4,8).
std::vector<Painter::Point> Painter::mirrored(const std::vector<Point>& half, float axisY) {
    std::vector<Point> outline = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        if (it->y != axisY) {
            outline.push_back({it->x, 2.0f * axisY - it->y});
        }
    }
    return outline;
}

std::vector<Painter::Point> Painter::placed(const std::vector<Point>& points, Point offset, float scale,
                                            float degrees) {
    const double radians = static_cast<double>(degrees) * 3.141592653589793 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    std::vector<Point> result;
    result.reserve(points.size());
    for (const Point& p : points) {
        // Rotates about the origin, then scales, then moves. As y points down, positive degrees
        // turn clockwise on screen: (1,0) at 90 degrees, scale 10 and offset (50,50) lands at
        // (50,60).
        result.push_back({offset.x + scale * (p.x * c - p.y * s), offset.y + scale * (p.x * s + p.y * c)});
    }
    return result;
}

// The caller owns the bitmap and must destroy it; nullptr means that it could not be created.
ALLEGRO_BITMAP* Painter::toBitmap() const {
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
    al_set_new_bitmap_flags(oldFlags);
    if (bitmap == nullptr) {
        return nullptr;
    }
    // This format fixes the byte order in memory as R, G, B, A, matching the channel order of
    // `pixels`.
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < width; ++x) {
            const float* p = &pixels[static_cast<size_t>(4 * (y * width + x))];
            const float alpha = clamp01(p[3]);
            for (int ch = 0; ch < 4; ++ch) {
                // Premultiplied colour never exceeds its alpha.
                const float v = ch == 3 ? alpha : std::min(alpha, clamp01(p[ch]));
                row[4 * x + ch] = static_cast<unsigned char>(std::lround(v * 255.0f));
            }
        }
    }
    al_unlock_bitmap(bitmap);
    return bitmap;
}

bool Painter::save(const std::string& path) const {
    ALLEGRO_BITMAP* bitmap = toBitmap();
    if (bitmap == nullptr) {
        std::fprintf(stderr, "makedata: no memory for %s\n", path.c_str());
        return false;
    }
    const bool ok = ImageWriter::save(bitmap, path);
    al_destroy_bitmap(bitmap);
    return ok;
}

// The bounds are inclusive. A box entirely outside the picture ends up with its first index above
// its last, so the callers' loops do not run.
Painter::Box Painter::clip(float left, float top, float right, float bottom) const {
    return {std::max(0, static_cast<int>(left)), std::max(0, static_cast<int>(top)),
            std::min(width - 1, static_cast<int>(right)), std::min(height - 1, static_cast<int>(bottom))};
}

// Blends a straight colour over the premultiplied pixel. Alpha 0.5 at coverage 0.5 gives a = 0.25,
// leaving 0.75 of what was there. index counts pixels, not floats, and is not checked.
void Painter::over(int index, Colour c, float coverage) {
    float* p = &pixels[static_cast<size_t>(4 * index)];
    const float a = c.a * coverage;
    p[0] = c.r * a + p[0] * (1.0f - a);
    p[1] = c.g * a + p[1] * (1.0f - a);
    p[2] = c.b * a + p[2] * (1.0f - a);
    p[3] = a + p[3] * (1.0f - a);
}

// Leaves what lies beneath at full strength, unlike over. Alpha grows with the colour, so light is
// visible on transparent ground too, and each channel stops at 1.
void Painter::add(int index, Colour c, float amount) {
    float* p = &pixels[static_cast<size_t>(4 * index)];
    const float a = c.a * amount;
    p[0] = std::min(1.0f, p[0] + c.r * a);
    p[1] = std::min(1.0f, p[1] + c.g * a);
    p[2] = std::min(1.0f, p[2] + c.b * a);
    p[3] = std::min(1.0f, p[3] + a);
}
