/*
 * Cuts a painted layer into a grid of tiles, numbers the different ones and writes them out as an
 * image and a text map. The constructor does all the cutting and comparing; write only lays out
 * what it gathered and leaves the object unchanged. Both rely on the same four-byte pixel format,
 * so tile bytes are copied in and out without conversion. A tile's number is its index in the tile
 * list, its place in the image and the value stored in the map's cells.
 */
#include "stage/TileSheet.h"

#include "image/ImageWriter.h"
#include "image/Painter.h"

#include <allegro5/allegro.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

namespace {
constexpr int BYTES_PER_PIXEL = 4;
} // namespace

TileSheet::TileSheet(const Painter& layer, int size)
    : tileSize(size), rows(layer.getHeight() / size), columns(layer.getWidth() / size) {
    const size_t rowBytes = static_cast<size_t>(tileSize * BYTES_PER_PIXEL);
    // Premultiplied bytes: every invisible pixel is all zeros, so every invisible tile
    // equals tile 0.
    tiles.emplace_back(rowBytes * static_cast<size_t>(tileSize), '\0');
    // Maps a tile's whole bytes to its number, so only exact matches share a tile. Numbers follow
    // first appearance: cells A, empty, A, B become 1, 0, 1, 2.
    std::map<std::string, int> known{{tiles[0], 0}};

    ALLEGRO_BITMAP* image = layer.toBitmap();
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(image, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    std::string tile(rowBytes * static_cast<size_t>(tileSize), '\0');
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            for (int y = 0; y < tileSize; ++y) {
                // Rows are stepped by the pitch, in signed arithmetic, because Allegro may pad the
                // rows or store them bottom up with a negative pitch.
                const auto* source = static_cast<const char*>(region->data) +
                                     static_cast<std::ptrdiff_t>(r * tileSize + y) * region->pitch +
                                     c * tileSize * BYTES_PER_PIXEL;
                std::memcpy(&tile[static_cast<size_t>(y) * rowBytes], source, rowBytes);
            }
            const auto found = known.find(tile);
            if (found != known.end()) {
                cells.push_back(found->second);
            } else {
                // The list's size before the push is the index the new tile will get.
                const int number = static_cast<int>(tiles.size());
                known.emplace(tile, number);
                tiles.push_back(tile);
                cells.push_back(number);
            }
        }
    }
    al_unlock_bitmap(image);
    al_destroy_bitmap(image);
}

bool TileSheet::write(const std::string& imagePath) const {
    // A near-square grid keeps the image small in both directions.
    const int count = getTileCount();
    // Tile 0 is always present, so there is at least one column to divide by. Seven tiles give 3
    // columns and 3 rows, with two places left over.
    const int tileColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int tileRows = (count + tileColumns - 1) / tileColumns;

    // The bitmap flags are global to the thread, so they are put back right after this one bitmap
    // is made.
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* sheet = al_create_bitmap(tileColumns * tileSize, tileRows * tileSize);
    al_set_new_bitmap_flags(oldFlags);
    if (sheet == nullptr) {
        std::fprintf(stderr, "makedata: no memory for %s\n", imagePath.c_str());
        return false;
    }
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    const size_t rowBytes = static_cast<size_t>(tileSize * BYTES_PER_PIXEL);
    // A write-only lock does not promise the old contents, and the places after the last tile are
    // never copied to, so everything is cleared to transparent first.
    for (int y = 0; y < tileRows * tileSize; ++y) {
        std::memset(static_cast<char*>(region->data) + static_cast<std::ptrdiff_t>(y) * region->pitch, 0,
                    rowBytes * static_cast<size_t>(tileColumns));
    }
    for (int n = 0; n < count; ++n) {
        const int r = n / tileColumns;
        const int c = n % tileColumns;
        for (int y = 0; y < tileSize; ++y) {
            auto* target = static_cast<char*>(region->data) +
                           static_cast<std::ptrdiff_t>(r * tileSize + y) * region->pitch +
                           c * tileSize * BYTES_PER_PIXEL;
            std::memcpy(target, &tiles[static_cast<size_t>(n)][static_cast<size_t>(y) * rowBytes], rowBytes);
        }
    }
    al_unlock_bitmap(sheet);
    const bool saved = ImageWriter::save(sheet, imagePath);
    // Freed before the result is looked at, so both outcomes release the sheet.
    al_destroy_bitmap(sheet);
    if (!saved) {
        return false;
    }

    // The extension is swapped: ground.png gets its map in ground.map. Binary mode keeps each line
    // end a single byte on every platform.
    const std::string mapPath = imagePath.substr(0, imagePath.rfind('.')) + ".map";
    std::ofstream out(mapPath, std::ios::binary | std::ios::trunc);
    out << rows << " rows\n"
        << columns << " columns\n"
        << tileSize << " tileWidth\n"
        << tileSize << " tileHeight\n"
        << tileRows << " tileRows\n"
        << tileColumns << " tileColumns\n"
        << count << " tileCount\n"
        << "cells:\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            out << (c == 0 ? "" : " ") << cells[static_cast<size_t>(r * columns + c)];
        }
        out << '\n';
    }
    // A stream that failed to open or to write stays failed and ignores later output, so this one
    // check covers the open too. The image has already been saved by then.
    if (!out) {
        std::fprintf(stderr, "makedata: cannot write %s\n", mapPath.c_str());
        return false;
    }
    return true;
}
