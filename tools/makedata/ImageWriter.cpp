/*
 * Turns a premultiplied bitmap back into straight colour in a memory copy of the same size and
 * saves that copy, so the caller's bitmap stays as it was.
 */
#include "ImageWriter.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <filesystem>

bool ImageWriter::save(ALLEGRO_BITMAP* bitmap, const std::string& path) {
    const int w = al_get_bitmap_width(bitmap);
    const int h = al_get_bitmap_height(bitmap);
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* straight = al_create_bitmap(w, h);
    // The flags are the library's shared setting for new bitmaps, put back so that the caller's
    // later ones are unaffected.
    al_set_new_bitmap_flags(oldFlags);
    if (straight == nullptr) {
        std::fprintf(stderr, "makedata: no memory for %s\n", path.c_str());
        return false;
    }
    ALLEGRO_LOCKED_REGION* src = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* dst = al_lock_bitmap(straight, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < h; ++y) {
        const auto* in = static_cast<const unsigned char*>(src->data) + y * src->pitch;
        auto* out = static_cast<unsigned char*>(dst->data) + y * dst->pitch;
        for (int x = 0; x < w; ++x) {
            const unsigned int a = in[4 * x + 3];
            for (int c = 0; c < 3; ++c) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // Alpha 0 would divide by zero, so it becomes black.
                const unsigned int v = a == 0 ? 0 : (in[4 * x + c] * 255u + a / 2) / a;
                // Colour above its alpha would overflow a byte: 200 at alpha 100 gives 510.
                out[4 * x + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
            }
            out[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    al_unlock_bitmap(bitmap);
    al_unlock_bitmap(straight);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const bool ok = al_save_bitmap(path.c_str(), straight);
    al_destroy_bitmap(straight);
    if (!ok) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
    }
    return ok;
}
