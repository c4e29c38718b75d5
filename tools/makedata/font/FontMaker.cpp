#include "font/FontMaker.h"

#include "image/ImageWriter.h"
#include "pack/FontCells.h"
#include "pack/PackFiles.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <cmath>
#include <cstdio>

namespace {
constexpr int FIRST_GLYPH = 32;
constexpr int GLYPH_COUNT = 95; // 32..126
constexpr int GLYPHS_PER_ROW = 16;

// One bitmap font: every glyph sits in a cell of cellWidth x cellHeight pixels, so the
// font is monospaced and its line height is the cell height.
struct FontStyle {
    const char* file;
    bool mono;                               // rendered from the monospaced TrueType font
    int ttfSize;                             // pixels
    int cellWidth;                           // pixels a character
    int cellHeight;                          // pixels a line
    int baselineShift;                       // pixels the glyphs are moved down inside the cell
    unsigned char topR, topG, topB;          // glyph colour at the top of the cell
    unsigned char bottomR, bottomG, bottomB; // glyph colour at the bottom
    bool shadow; // a dark drop shadow one pixel down and right, for text over pictures
};

// The screens are laid out for the cells of FontCells.
const FontStyle STYLES[] = {
    {"font.tga", true, 14, FontCells::ENGINE.width, FontCells::ENGINE.height, 0, 235, 235, 235, 200, 200, 200,
     true},
    {PackFiles::MENU_FONT, true, 19, FontCells::MENU.width, FontCells::MENU.height, 2, 255, 244, 214, 236,
     178, 96, true},
    {PackFiles::TINY_FONT, true, 12, FontCells::TINY.width, FontCells::TINY.height, 1, 240, 240, 232, 214,
     214, 204, false},
    {PackFiles::PANEL_FONT, true, 14, FontCells::PANEL.width, FontCells::PANEL.height, 2, 225, 245, 255, 150,
     214, 240, true},
};

// The loader's separator colour; never used inside a cell.
const unsigned char BACKGROUND[4] = {255, 0, 255, 255};

ALLEGRO_COLOR mix(const FontStyle& s, float t) {
    auto lerp = [t](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(
            std::floor(static_cast<float>(a) + (static_cast<float>(b) - a) * t + 0.5f));
    };
    return al_map_rgb(lerp(s.topR, s.bottomR), lerp(s.topG, s.bottomG), lerp(s.topB, s.bottomB));
}

// Background everywhere, transparent inside the cells.
void layOutCells(ALLEGRO_BITMAP* sheet, const FontStyle& s) {
    const int w = al_get_bitmap_width(sheet);
    const int h = al_get_bitmap_height(sheet);
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < w; ++x) {
            const int cx = (x - 1) % (s.cellWidth + 1);
            const int cy = (y - 1) % (s.cellHeight + 1);
            const bool inCell = x >= 1 && y >= 1 && cx < s.cellWidth && cy < s.cellHeight;
            for (int c = 0; c < 4; ++c) {
                row[4 * x + c] = inCell ? 0 : BACKGROUND[c];
            }
        }
    }
    al_unlock_bitmap(sheet);
}

// Draws one glyph with a vertical colour gradient: the glyph is drawn once per band of rows,
// clipped to the band.
void drawGlyph(ALLEGRO_FONT* ttf, const FontStyle& s, int code, int left, int top) {
    const char text[2] = {static_cast<char>(code), 0};
    const int width = al_get_text_width(ttf, text);
    const int ascent = al_get_font_ascent(ttf);
    const int descent = al_get_font_descent(ttf);
    const float x = static_cast<float>(left + (s.cellWidth - width) / 2);
    const float y = static_cast<float>(top + (s.cellHeight - ascent - descent) / 2 + s.baselineShift);
    if (s.shadow) {
        al_set_clipping_rectangle(left, top, s.cellWidth, s.cellHeight);
        al_draw_text(ttf, al_map_rgba(0, 0, 0, 200), x + 1, y + 1, 0, text);
    }
    for (int band = 0; band < s.cellHeight; ++band) {
        al_set_clipping_rectangle(left, top + band, s.cellWidth, 1);
        al_draw_text(ttf, mix(s, static_cast<float>(band) / static_cast<float>(s.cellHeight - 1)), x, y, 0,
                     text);
    }
    al_reset_clipping_rectangle();
}

bool makeFont(const std::string& dataDir, const FontStyle& s, const std::string& ttfPath) {
    ALLEGRO_FONT* ttf = al_load_ttf_font(ttfPath.c_str(), s.ttfSize, ALLEGRO_TTF_NO_KERNING);
    if (ttf == nullptr) {
        std::fprintf(stderr, "makedata: cannot load the TrueType font %s\n", ttfPath.c_str());
        return false;
    }
    const int rows = (GLYPH_COUNT + GLYPHS_PER_ROW - 1) / GLYPHS_PER_ROW;
    ALLEGRO_BITMAP* sheet =
        al_create_bitmap(1 + GLYPHS_PER_ROW * (s.cellWidth + 1), 1 + rows * (s.cellHeight + 1));
    layOutCells(sheet, s);
    al_set_target_bitmap(sheet);
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        const int left = 1 + (i % GLYPHS_PER_ROW) * (s.cellWidth + 1);
        const int top = 1 + (i / GLYPHS_PER_ROW) * (s.cellHeight + 1);
        drawGlyph(ttf, s, FIRST_GLYPH + i, left, top);
    }
    // The glyph rectangles that follow the last glyph must not be found: fill the rest of
    // the last row with background.
    const int used = GLYPH_COUNT % GLYPHS_PER_ROW;
    if (used != 0) {
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
        const int top = 1 + (rows - 1) * (s.cellHeight + 1);
        const int startX = 1 + used * (s.cellWidth + 1);
        for (int y = top; y < top + s.cellHeight; ++y) {
            auto* row = static_cast<unsigned char*>(region->data) + y * region->pitch;
            for (int x = startX; x < al_get_bitmap_width(sheet); ++x) {
                for (int c = 0; c < 4; ++c) {
                    row[4 * x + c] = BACKGROUND[c];
                }
            }
        }
        al_unlock_bitmap(sheet);
    }
    al_destroy_font(ttf);
    const bool ok = ImageWriter::save(sheet, dataDir + s.file);
    al_destroy_bitmap(sheet);
    return ok;
}
} // namespace

bool FontMaker::makeAll(const std::string& dataDir, const std::string& textFont,
                        const std::string& monoFont) {
    for (const FontStyle& style : STYLES) {
        if (!makeFont(dataDir, style, style.mono ? monoFont : textFont)) {
            return false;
        }
    }
    return true;
}
