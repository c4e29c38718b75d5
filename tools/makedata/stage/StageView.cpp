/*
 * Builds a stage picture from four finished layers and can shrink a picture to a smaller size. The
 * view owns its layers and only reads them after construction, so compose can be called for any
 * number of scroll positions. The shrinking is static and works on any Painter, a composed screen
 * included.
 */
#include "stage/StageView.h"

#include "pack/StageFiles.h"
#include "stage/StageLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

StageView::StageView(Painter skyLayer, Painter farLayer, Painter groundLayer, Painter frontLayer)
    : sky(std::move(skyLayer)), far(std::move(farLayer)), ground(std::move(groundLayer)),
      front(std::move(frontLayer)) {}

Painter StageView::compose(int scrollX) const {
    Painter screen(StageLayout::SCREEN_WIDTH, StageLayout::SCREEN_HEIGHT);
    for (int y = 0; y < screen.getHeight(); ++y) {
        // Only the first column of the sky is read, and its last row is repeated if the screen is
        // taller.
        const Painter::Colour c = sky.getPixel(0, std::min(y, sky.getHeight() - 1));
        for (int x = 0; x < screen.getWidth(); ++x) {
            screen.setPixel(x, y, c);
        }
    }
    // Back to front: each paste lands on top of the earlier ones. The integer division drops the
    // fraction towards zero, so at half speed a scroll of 101 places the far layer at -50.
    screen.paste(far, -scrollX / StageFiles::FAR_PARALLAX, 0);
    screen.paste(ground, -scrollX, 0);
    screen.paste(front, -scrollX, 0);
    return screen;
}

Painter StageView::shrunk(const Painter& source, int width, int height) {
    Painter result(width, height);
    const float sx = static_cast<float>(source.getWidth()) / static_cast<float>(width);
    const float sy = static_cast<float>(source.getHeight()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(std::floor(static_cast<float>(y) * sy));
        // Each block ends where the next begins. Going from 10 pixels to 4, the step is 2.5 and
        // the blocks are 0-1, 2-4, 5-6 and 7-9. The max keeps at least one source pixel in a
        // block.
        const int y1 = std::max(y0 + 1, static_cast<int>(std::floor(static_cast<float>(y + 1) * sy)));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(std::floor(static_cast<float>(x) * sx));
            const int x1 = std::max(x0 + 1, static_cast<int>(std::floor(static_cast<float>(x + 1) * sx)));
            // Premultiplied sums, so that transparent pixels do not darken the edges.
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int v = y0; v < y1; ++v) {
                for (int u = x0; u < x1; ++u) {
                    const Painter::Colour c = source.getPixel(u, v);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Colour is divided by the summed alpha, alpha by the pixel count: one opaque red
            // pixel among four gives full red at alpha 0.25. A fully transparent block is skipped,
            // which avoids dividing by zero.
            if (a > 0.0f) {
                const float n = static_cast<float>((x1 - x0) * (y1 - y0));
                result.setPixel(x, y, {r / a, g / a, b / a, a / n});
            }
        }
    }
    return result;
}
