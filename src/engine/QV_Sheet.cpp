#include "QV_Sheet.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cstring>

namespace {
// Bytes R, G, B, A in memory, whatever the image's own format.
constexpr int LOCK_FORMAT = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
constexpr int BYTES_PER_PIXEL = 4;
constexpr uint8_t OPAQUE_ALPHA = 255;
// Pixels a side of the largest grid: the largest texture the displays the game runs on take
// (Mesa's software renderer among them), since the image becomes one texture. A larger grid
// would only be held in memory, gigabytes of it near the library's own limit.
constexpr int MAX_SIDE = 16384;
// Pieces of one sheet, at most: each costs the library about half a kilobyte, so a grid of tiny
// pieces would cost far more than its pixels. This keeps that under 40 MB while the largest
// texture still holds 256 x 256 pieces of 64 pixels; the game's sheets have a few hundred.
constexpr long long MAX_PIECES = 65536;
} // namespace

QV_Sheet::QV_Sheet(std::shared_ptr<ALLEGRO_BITMAP> source, std::vector<uint8_t> alpha, int rows, int columnsP,
                   int widthP, int heightP, long long count, bool keepOpacity, QV_Display* display,
                   const std::string& dataPathP)
    : dataPath(dataPathP), columns(columnsP), width(widthP), height(heightP), stride(0),
      image(std::move(source)), opacity(std::move(alpha)) {
    const long long neededWidth = static_cast<long long>(columns) * width;
    const long long neededHeight = static_cast<long long>(rows) * height;
    if (neededWidth > MAX_SIDE || neededHeight > MAX_SIDE || count > MAX_PIECES) {
        QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                            "File '" + dataPath + "' has bad data!");
    }
    if (neededWidth > al_get_bitmap_width(image.get()) || neededHeight > al_get_bitmap_height(image.get())) {
        growImage(static_cast<int>(neededWidth), static_cast<int>(neededHeight), display);
    }
    stride = al_get_bitmap_width(image.get());
    pieces.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        pieces.push_back(al_create_sub_bitmap(image.get(), column * width, row * height, width, height));
    }
    measurePieces(count);
    if (!keepOpacity) {
        opacity = std::vector<uint8_t>(); // released: assigning {} would keep its capacity
    }
}

QV_Sheet::~QV_Sheet() {
    // Sub-bitmaps go before the image they point into.
    for (ALLEGRO_BITMAP* piece : pieces) {
        al_destroy_bitmap(piece);
    }
}

ALLEGRO_BITMAP** QV_Sheet::getPieces() {
    return pieces.data();
}

int QV_Sheet::getCount() const {
    return static_cast<int>(pieces.size());
}

void QV_Sheet::growImage(int neededWidth, int neededHeight, QV_Display* display) {
    ALLEGRO_BITMAP* old = image.get();
    const int oldWidth = al_get_bitmap_width(old);
    const int oldHeight = al_get_bitmap_height(old);
    const int newWidth = std::max(neededWidth, oldWidth);
    const int newHeight = std::max(neededHeight, oldHeight);

    // Filled in memory and uploaded once, never made a render target: textures that have been
    // drawn into draw far slower under software rendering.
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* grown = al_create_bitmap(newWidth, newHeight);
    al_set_new_bitmap_flags(oldFlags);
    if (grown == nullptr) {
        QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                            "File '" + dataPath + "' has bad data!");
    }
    ALLEGRO_LOCKED_REGION* from = al_lock_bitmap(old, LOCK_FORMAT, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* to = al_lock_bitmap(grown, LOCK_FORMAT, ALLEGRO_LOCK_WRITEONLY);
    for (int row = 0; row < newHeight; ++row) {
        auto* line = static_cast<char*>(to->data) + row * to->pitch;
        std::memset(line, 0, static_cast<size_t>(newWidth) * BYTES_PER_PIXEL);
        if (row < oldHeight) {
            std::memcpy(line, static_cast<const char*>(from->data) + row * from->pitch,
                        static_cast<size_t>(oldWidth) * BYTES_PER_PIXEL);
        }
    }
    al_unlock_bitmap(grown);
    al_unlock_bitmap(old);
    grown = QV_Util::toTexture(grown);
    image.reset(grown, al_destroy_bitmap);

    // Row lengths in bytes; the library's sizes are never negative, and saying so spares the
    // compiler's overflow check a range it cannot rule out.
    const auto oldRow = static_cast<size_t>(std::max(oldWidth, 0));
    const auto newRow = static_cast<size_t>(std::max(newWidth, 0));
    std::vector<uint8_t> grownOpacity(newRow * static_cast<size_t>(newHeight), 0);
    for (int row = 0; row < oldHeight; ++row) {
        uint8_t* line = grownOpacity.data() + static_cast<size_t>(row) * newRow;
        if (opacity.empty()) {
            std::fill_n(line, oldRow, OPAQUE_ALPHA);
        } else {
            std::copy_n(opacity.data() + static_cast<size_t>(row) * oldRow, oldRow, line);
        }
    }
    opacity = std::move(grownOpacity);
}

void QV_Sheet::measurePieces(long long count) {
    const auto total = static_cast<size_t>(count);
    if (opacity.empty()) {
        // An opaque image: every piece is solid and painted throughout.
        blank.assign(total, 0);
        solid.assign(total, 1);
        painted.assign(total, Box{0, 0, width, height});
        return;
    }
    blank.assign(total, 0);
    solid.assign(total, 0);
    painted.assign(total, Box{0, 0, 0, 0});
    for (size_t i = 0; i < total; ++i) {
        const int row = static_cast<int>(i / static_cast<size_t>(columns));
        const int column = static_cast<int>(i % static_cast<size_t>(columns));
        int left = width;
        int top = height;
        int right = 0; // one past the last painted column and row
        int bottom = 0;
        bool allOpaque = true;
        for (int py = 0; py < height; ++py) {
            const uint8_t* line = opacity.data() +
                                  static_cast<size_t>(row * height + py) * static_cast<size_t>(stride) +
                                  static_cast<size_t>(column * width);
            for (int px = 0; px < width; ++px) {
                allOpaque = allOpaque && line[px] == OPAQUE_ALPHA;
                if (line[px] != 0) {
                    left = std::min(left, px);
                    right = std::max(right, px + 1);
                    top = std::min(top, py);
                    bottom = py + 1;
                }
            }
        }
        blank[i] = right == 0 ? 1 : 0;
        solid[i] = allOpaque ? 1 : 0;
        if (right > 0) {
            painted[i] = Box{left, top, right - left, bottom - top};
        }
    }
}
