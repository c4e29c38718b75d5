// Painter: a floating-point RGBA canvas and the tools all our art is painted with:
// anti-aliased shapes as coverage masks, shaded and bevelled fills, glows and glowing rims,
// soft radial light and seeded noise. It owns its pixels (premultiplied colour); save() and
// toBitmap() hand them to Allegro. Everything it does is deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ALLEGRO_BITMAP;

class Painter {
  public:
    // Straight (not premultiplied) colour, every channel 0 to 1.
    struct Colour {
        float r, g, b, a;
    };
    struct Point {
        float x, y;
    };
    // Coverage 0 to 1 for every pixel of the canvas, row by row.
    using Mask = std::vector<float>;

    // 0xRRGGBB with an opacity, for colour tables.
    static constexpr Colour hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    static Colour mix(Colour a, Colour b, float t);
    static Colour withAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

    Painter(int width, int height);
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // Shapes. Coordinates are pixels with (0, 0) the top left corner of the canvas; a pixel's
    // centre is at (x + 0.5, y + 0.5). Polygons use the even-odd rule.
    Mask emptyMask() const;
    Mask polygon(const std::vector<Point>& points) const;
    Mask rectangle(float x, float y, float w, float h) const;
    Mask ellipse(Point centre, float radiusX, float radiusY) const;
    // A stroke with round ends.
    Mask line(Point a, Point b, float thickness) const;
    // One line of text centred on topCentre.x with its top at topCentre.y, `spacing` extra
    // pixels between letters; empty (size 0) when the font cannot be loaded.
    Mask text(const std::string& fontPath, int pixelSize, const std::string& line, Point topCentre,
              float spacing) const;
    // Three box blurs, close to a Gaussian of about `radius` pixels.
    Mask blurred(const Mask& mask, int radius) const;
    // The rows the mask paints: from `top` up to, not including, `bottom` (top >= bottom
    // when it paints nothing).
    struct RowSpan {
        int top, bottom;
    };
    RowSpan rowSpan(const Mask& mask) const;
    static void unite(Mask& into, const Mask& other);
    static void cut(Mask& from, const Mask& other);
    static void intersect(Mask& into, const Mask& other);

    // Painting: each step composites onto what is already there.
    void clear(Colour c);
    void fill(const Mask& mask, Colour c);
    // Colour runs from `a` at `from` to `b` at `to`, held beyond both ends.
    void fillLinear(const Mask& mask, Point from, Colour a, Point to, Colour b);
    void fillRadial(const Mask& mask, Point centre, float radius, Colour inner, Colour outer);
    // Lights the mask as a raised shape: slopes facing `lightDirection` brighten by up to
    // `highlight`, slopes facing away darken by up to `shadow`. The slope is `radius` wide.
    void bevel(const Mask& mask, int radius, Point lightDirection, float highlight, float shadow);
    // The look of all our hardware in one call: a halo of `glow` behind the shape, a gradient
    // from `lit` at its top to `shade` at its bottom, a bevel lit from the upper left and a
    // glowing rim. A glow with alpha 0 leaves out halo and rim.
    struct Finish {
        Colour lit, shade, glow;
        int bevel; // pixels of slope at the edge
        int halo;  // pixels the halo reaches out; 0 for none
    };
    void shade(const Mask& shape, const Finish& finish);
    // An exhaust flame from `nozzle` pointing to -x, `length` long and `width` wide at the
    // nozzle: an `outer` teardrop with a hot `core`, and its light.
    void exhaust(Point nozzle, float length, float width, Colour outer, Colour core);
    // A glowing projectile along x: an `outer` ellipse with a hot `core` towards its front.
    void bolt(Point centre, float length, float thickness, Colour outer, Colour core);
    // Multiplies the colour inside the mask by 1 - amount / 2 ... 1 + amount / 2 of fractal noise.
    void texture(const Mask& mask, float featureSize, float amount, std::uint32_t seed);
    // Additive light around (and over) the mask, `radius` pixels wide.
    void glow(const Mask& mask, Colour c, int radius, float strength);
    // Additive light along the inside of the mask's edge, about `thickness` pixels wide.
    void rim(const Mask& mask, Colour c, int thickness);
    // Additive soft disc of light: intensity (1 - d / radius) ^ falloff.
    void light(Point centre, float radius, Colour c, float falloff);
    // Draws `source` over this canvas with its top left at (x, y).
    void paste(const Painter& source, int x, int y);
    // A copy of the region (x, y, w, h) turned a quarter turn clockwise (w and h swap).
    Painter quarterTurn(int x, int y, int w, int h) const;
    // A copy resized to w x h: each pixel the average over its footprint when shrinking,
    // interpolated between the nearest four when growing.
    Painter scaled(int w, int h) const;
    // Clears every pixel fainter than `minimumAlpha`, so that a pixel hit test on the picture
    // matches what the player sees rather than the faint outskirts of its glow.
    void dropFaint(float minimumAlpha);
    void setPixel(int x, int y, Colour c);
    Colour getPixel(int x, int y) const;

    // Smooth value noise in [0, 1] on a unit lattice, the same for the same arguments.
    static float noise(float x, float y, std::uint32_t seed);
    // Octaves of noise, each half the size and weight of the one before; in [0, 1].
    static float fractal(float x, float y, int octaves, std::uint32_t seed);

    // Outlines. `half` runs from the nose along the upper side; the lower side is its mirror
    // image about y = axisY, so the result is a closed, symmetric outline.
    static std::vector<Point> mirrored(const std::vector<Point>& half, float axisY);
    // The outline scaled about the origin, turned by `degrees` (clockwise) and moved by `offset`.
    static std::vector<Point> placed(const std::vector<Point>& points, Point offset, float scale,
                                     float degrees);

    // A new memory bitmap with this canvas's pixels; the caller destroys it.
    ALLEGRO_BITMAP* toBitmap() const;
    // Writes the canvas as a PNG through ImageWriter; false (with a message) on failure.
    bool save(const std::string& path) const;

  private:
    // Inclusive pixel bounds of a region, clipped to the canvas.
    struct Box {
        int x0, y0, x1, y1;
    };
    Box clip(float left, float top, float right, float bottom) const;
    void over(int index, Colour c, float coverage);
    void add(int index, Colour c, float amount);

    int width;
    int height;
    std::vector<float> pixels; // premultiplied RGBA, row by row
};
