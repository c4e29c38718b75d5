/*
 * Converts a bitmap to straight colour and encodes it. save copies the pixels into a second memory
 * bitmap, undoing the premultiplication on the way, then lets the extension choose the encoder:
 * libpng through writePng for ".png", Allegro's own saver for the rest. Either path ends in one
 * bool, and save prints the message when it is false.
 */
#include "image/ImageWriter.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

bool ImageWriter::save(ALLEGRO_BITMAP* bitmap, const std::string& path) {
    const int w = al_get_bitmap_width(bitmap);
    const int h = al_get_bitmap_height(bitmap);
    const int oldFlags = al_get_new_bitmap_flags();
    // The flags are shared Allegro state, so they are put back right after the one creation they
    // are meant for.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* straight = al_create_bitmap(w, h);
    al_set_new_bitmap_flags(oldFlags);
    if (straight == nullptr) {
        std::fprintf(stderr, "makedata: no memory for %s\n", path.c_str());
        return false;
    }
    ALLEGRO_LOCKED_REGION* src =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* dst =
        al_lock_bitmap(straight, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < h; ++y) {
        const auto* in = static_cast<const unsigned char*>(src->data) + y * src->pitch;
        auto* out = static_cast<unsigned char*>(dst->data) + y * dst->pitch;
        for (int x = 0; x < w; ++x) {
            const unsigned int a = in[4 * x + 3];
            for (int c = 0; c < 3; ++c) {
                // Adding a / 2 rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 =
                // 128. Alpha 0 has no colour to recover and would divide by zero.
                const unsigned int v = a == 0 ? 0 : (in[4 * x + c] * 255u + a / 2) / a;
                out[4 * x + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
            }
            out[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    al_unlock_bitmap(bitmap);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const bool png = std::filesystem::path(path).extension() == ".png";
    bool ok = false;
    if (png) {
        // writePng reads the locked rows directly, so the unlock follows it; Allegro's saver locks
        // the bitmap itself and needs it unlocked first.
        ok = writePng(static_cast<const unsigned char*>(dst->data), dst->pitch, w, h, path);
        al_unlock_bitmap(straight);
    } else {
        al_unlock_bitmap(straight);
        ok = al_save_bitmap(path.c_str(), straight);
    }
    al_destroy_bitmap(straight);
    if (!ok) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
    }
    return ok;
}

bool ImageWriter::writePng(const unsigned char* rows, int pitch, int w, int h, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rowPointers(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // The offset is computed signed because an Allegro pitch may be negative.
        rowPointers[static_cast<size_t>(y)] = const_cast<png_bytep>(rows + static_cast<ptrdiff_t>(y) * pitch);
    }
    bool ok = info != nullptr;
    // libpng reports its errors by jumping back here.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        png_write_image(png, rowPointers.data());
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only in fclose, so its result counts too; it comes first in
    // the test so that the file is closed even after an error.
    return std::fclose(file) == 0 && ok;
}
