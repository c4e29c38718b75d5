/*
 * Works in two passes, because the size of the sheet is known only once every picture has its
 * place. The first loads the images in name order and sets them out in rows; the second draws
 * caption, checkered ground and picture for each, and frees it. The caller must have Allegro and
 * its image, font and primitives addons ready.
 */
#include "image/ContactSheet.h"

#include "image/ImageWriter.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int MAX_WIDTH = 2048; // pixels a row may fill before the next row starts
constexpr int GAP = 10;         // pixels between pictures
constexpr int CAPTION = 12;     // pixels above each picture for its name
constexpr int CHECKER = 8;      // pixels a square of the ground

struct Entry {
    std::string name; // path inside the data folder
    ALLEGRO_BITMAP* image;
    int x, y;
};

// The comparison is case-sensitive, so a file ending in .PNG is left out.
bool isImage(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".png" || ext == ".tga";
}

} // namespace

bool ContactSheet::write(const std::string& dataDir, const std::string& outputPath) {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(dataDir)) {
        if (file.is_regular_file() && isImage(file.path())) {
            names.push_back(std::filesystem::relative(file.path(), dataDir).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting gives the same layout for the same files.
    std::sort(names.begin(), names.end());

    std::vector<Entry> entries;
    int x = GAP;
    int y = GAP;
    int rowHeight = 0;
    int width = 0;
    for (const std::string& name : names) {
        // The path is joined without a separator, so `dataDir` must end with a slash.
        ALLEGRO_BITMAP* image = al_load_bitmap((dataDir + name).c_str());
        if (image == nullptr) {
            std::fprintf(stderr, "makedata: cannot read %s%s for the contact sheet\n", dataDir.c_str(),
                         name.c_str());
            return false;
        }
        // The built-in font is 8 pixels wide per character, so a name of 20 characters reserves
        // 160 pixels even over a 32-pixel picture.
        const int w = std::max(al_get_bitmap_width(image), 8 * static_cast<int>(name.size()));
        const int h = al_get_bitmap_height(image) + CAPTION;
        // The first test keeps a picture wider than MAX_WIDTH from leaving an empty row behind; it
        // takes a row of its own and widens the sheet.
        if (x > GAP && x + w > MAX_WIDTH) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        entries.push_back({name, image, x, y});
        x += w + GAP;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight + GAP;

    // Without images the width is 0, so at least 1 is asked for.
    ALLEGRO_BITMAP* sheet = al_create_bitmap(std::max(width, 1), height);
    ALLEGRO_FONT* font = al_create_builtin_font();
    if (sheet == nullptr || font == nullptr) {
        std::fprintf(stderr, "makedata: no memory for the contact sheet\n");
        return false;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgb(40, 40, 46));
    for (const Entry& e : entries) {
        al_draw_text(font, al_map_rgb(230, 230, 230), static_cast<float>(e.x), static_cast<float>(e.y), 0,
                     e.name.c_str());
        const int top = e.y + CAPTION;
        const int w = al_get_bitmap_width(e.image);
        const int h = al_get_bitmap_height(e.image);
        for (int cy = 0; cy < h; cy += CHECKER) {
            for (int cx = 0; cx < w; cx += CHECKER) {
                const bool light = (cx / CHECKER + cy / CHECKER) % 2 == 0;
                al_draw_filled_rectangle(static_cast<float>(e.x + cx), static_cast<float>(top + cy),
                                         static_cast<float>(e.x + std::min(w, cx + CHECKER)),
                                         static_cast<float>(top + std::min(h, cy + CHECKER)),
                                         light ? al_map_rgb(96, 96, 104) : al_map_rgb(72, 72, 80));
            }
        }
        al_draw_bitmap(e.image, static_cast<float>(e.x), static_cast<float>(top), 0);
        al_destroy_bitmap(e.image);
    }
    // The caller's target is restored before the sheet is saved and destroyed, so the sheet is no
    // longer being drawn to by then.
    al_set_target_bitmap(previous);
    al_destroy_font(font);
    const bool ok = ImageWriter::save(sheet, outputPath);
    al_destroy_bitmap(sheet);
    return ok;
}
