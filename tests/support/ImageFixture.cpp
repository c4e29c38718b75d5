/*
 * Paints pictures whose colours encode a cell number, and turns bitmaps back into pixels from
 * which that number can be decoded. Writing goes from the sheet to the grid to the image, each
 * step supplying the next with sizes or a paint function. Checking a draw goes the other way: open
 * a canvas, draw, then close it to get the pixels. Encoder and decoder share the two mark
 * constants, so they must change together.
 */
#include "ImageFixture.h"

#include "EngineApp.h"
#include "TestWorkspace.h"

#include <allegro5/allegro_image.h>

namespace {
// indexColor: red carries the index + 1, green and blue mark the colour as one of ours.
constexpr unsigned char MARK_GREEN = 200;
constexpr unsigned char MARK_BLUE = 100;
} // namespace

// Adding 1 keeps red above zero for index 0; 254 gives 255, and 255 would wrap to 0, which the
// decoder rejects.
ALLEGRO_COLOR ImageFixture::indexColor(int index) {
    return al_map_rgba(static_cast<unsigned char>(index + 1), MARK_GREEN, MARK_BLUE, 255);
}

void ImageFixture::writeImage(const std::string& path, int width, int height,
                              const std::function<ALLEGRO_COLOR(int, int)>& paint) {
    EngineApp::get(); // Allegro and its image addon
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    const int flags = al_get_new_bitmap_flags();
    // The new-bitmap flags are shared state, so they are put back right after the creation;
    // otherwise later bitmaps would become memory bitmaps too.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* image = al_create_bitmap(width, height);
    al_set_new_bitmap_flags(flags);
    al_set_target_bitmap(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            al_put_pixel(x, y, paint(x, y));
        }
    }
    al_save_bitmap(path.c_str(), image);
    al_destroy_bitmap(image);
    al_set_target_bitmap(previous);
}

void ImageFixture::writeGrid(const std::string& path, int rows, int columns, int width, int height) {
    // With 3 columns of 8 x 4 cells, pixel (17, 5) is in row 1, column 2, so it gets index 1 * 3 +
    // 2 = 5.
    writeImage(path, columns * width, rows * height,
               [&](int x, int y) { return indexColor((y / height) * columns + x / width); });
}

std::string ImageFixture::writeSheet(const std::string& name, int rows, int columns, int width, int height) {
    const std::string dir = TestWorkspace::freshDir(name);
    writeGrid(dir + name + ".png", rows, columns, width, height);
    TestWorkspace::writeFile(dir + name + ".dat", std::to_string(rows) + " rows " + std::to_string(columns) +
                                                      " columns\n" + std::to_string(width) + " width " +
                                                      std::to_string(height) + " height\n");
    return dir + name + ".png";
}

uint32_t ImageFixture::Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        // Outside the picture reads as fully transparent, so index gives -1 and alpha gives 0
        // there.
        return 0;
    }
    return rgba[static_cast<size_t>(y * width + x)];
}

int ImageFixture::Pixels::index(int x, int y) const {
    const uint32_t pixel = at(x, y);
    const uint32_t mark =
        (static_cast<uint32_t>(MARK_GREEN) << 16) | (static_cast<uint32_t>(MARK_BLUE) << 8) | 0xff;
    // Index 5 is stored as 0x06c864ff: the low three bytes must match exactly, so a blended or
    // translucent pixel is normally refused.
    if ((pixel & 0xffffff) != mark || (pixel >> 24) == 0) {
        return -1;
    }
    return static_cast<int>(pixel >> 24) - 1;
}

uint8_t ImageFixture::Pixels::alpha(int x, int y) const {
    return static_cast<uint8_t>(at(x, y) & 0xff);
}

ImageFixture::Pixels ImageFixture::read(ALLEGRO_BITMAP* bitmap) {
    Pixels pixels;
    pixels.width = al_get_bitmap_width(bitmap);
    pixels.height = al_get_bitmap_height(bitmap);
    pixels.rgba.resize(static_cast<size_t>(pixels.width * pixels.height));
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are stepped by the pitch, which can differ from 4 * width; the locked format puts
        // the bytes in the order red, green, blue, alpha.
        const auto* line = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned char* p = line + 4 * x;
            pixels.rgba[static_cast<size_t>(y * pixels.width + x)] =
                (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                (static_cast<uint32_t>(p[2]) << 8) | p[3];
        }
    }
    al_unlock_bitmap(bitmap);
    return pixels;
}

ALLEGRO_BITMAP* ImageFixture::beginCanvas(int width, int height, float offsetX, float offsetY) {
    ALLEGRO_BITMAP* canvas = al_create_bitmap(width, height);
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    ALLEGRO_TRANSFORM shift;
    al_identity_transform(&shift);
    al_translate_transform(&shift, offsetX, offsetY);
    // Allegro keeps a transform per target bitmap, so this must follow the target change, and the
    // shift ends with the canvas.
    al_use_transform(&shift);
    return canvas;
}

ImageFixture::Pixels ImageFixture::endCanvas(ALLEGRO_BITMAP* canvas, ALLEGRO_DISPLAY* display) {
    Pixels pixels = read(canvas);
    // The target moves off the canvas before it is destroyed, and the pixels have been copied by
    // then.
    al_set_target_backbuffer(display);
    al_destroy_bitmap(canvas);
    return pixels;
}
