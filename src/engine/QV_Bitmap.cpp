#include "QV_Bitmap.h"

#include "QV_Display.h"
#include "QV_PlainBatch.h"
#include "QV_Preload.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
namespace {
// The alpha in the top 8 bits of each 32-bit pixel: the format images are decoded in, so that
// locking converts nothing.
constexpr int ALPHA_LOCK_FORMAT = ALLEGRO_PIXEL_FORMAT_ARGB_8888;
constexpr int ALPHA_SHIFT = 24;
constexpr uint8_t OPAQUE_ALPHA = 255;
} // namespace

QV_Bitmap::QV_Bitmap(const std::string& path, QV_Display* displayP, QV_Bitmap* templateBitmap)
    : display(nullptr), bitmap(nullptr), opaque(false) {
    reset();
    setDisplay(displayP);
    if (templateBitmap != nullptr) {
        bitmap = templateBitmap->bitmap;
        image = templateBitmap->image;
        opaque = templateBitmap->opaque;
    } else {
        loadBitmap(path);
    }
}

QV_Bitmap::QV_Bitmap(QV_Display* displayP) : display(nullptr), bitmap(nullptr), opaque(false) {
    reset();
    setDisplay(displayP);
}

void QV_Bitmap::releaseBitmap() {
    bitmap = nullptr;
    image.reset();
    alphaPlane = std::vector<uint8_t>(); // released: clear() would keep its capacity
    opaque = false;
}

void QV_Bitmap::loadBitmap(const std::string& path) {
    bitmap = QV_Preload::takeBitmap(path);
    if (bitmap == nullptr) {
        bitmap = al_load_bitmap_flags(path.c_str(), ALLEGRO_MEMORY_BITMAP);
    }
    ALLEGRO_DISPLAY* errorDisplay = display != nullptr ? display->getDisplay() : nullptr;
    if (bitmap == nullptr) {
        QV_Util::fatalError(errorDisplay, QV_Util::loadFailure("File", path));
    }
    int largest = MAX_SIDE;
    if (errorDisplay != nullptr && al_get_display_option(errorDisplay, ALLEGRO_MAX_BITMAP_SIZE) > 0) {
        largest = std::min(largest, al_get_display_option(errorDisplay, ALLEGRO_MAX_BITMAP_SIZE));
    }
    if (al_get_bitmap_width(bitmap) > largest || al_get_bitmap_height(bitmap) > largest) {
        QV_Util::fatalError(errorDisplay, "File '" + path + "' has bad data!");
    }
    readAlpha();
    bitmap = QV_Util::toTexture(bitmap);
    image.reset(bitmap, al_destroy_bitmap);
}

void QV_Bitmap::readAlpha() {
    const int w = al_get_bitmap_width(bitmap);
    const int h = al_get_bitmap_height(bitmap);
    alphaPlane.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    bool allOpaque = true;
    ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(bitmap, ALPHA_LOCK_FORMAT, ALLEGRO_LOCK_READONLY);
    for (int row = 0; row < h; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(region->data) +
                                                             row * region->pitch);
        uint8_t* out = alphaPlane.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
        // Every alpha of the row ANDed together is opaque only when each one is: the loop runs
        // over every loaded pixel, without a branch.
        uint8_t rowAlpha = OPAQUE_ALPHA;
        for (int column = 0; column < w; ++column) {
            const auto pixelAlpha = static_cast<uint8_t>(line[column] >> ALPHA_SHIFT);
            out[column] = pixelAlpha;
            rowAlpha &= pixelAlpha;
        }
        allOpaque = allOpaque && rowAlpha == OPAQUE_ALPHA;
    }
    al_unlock_bitmap(bitmap);
    opaque = allOpaque;
    if (opaque) {
        alphaPlane = std::vector<uint8_t>(); // released: assigning {} would keep its capacity
    }
}

void QV_Bitmap::reset() {
    x = 0;
    y = 0;
    scaleX = 1;
    scaleY = 1;
    angle = 0;
    centerX = 0;
    centerY = 0;
    life = 0;
    alpha = 255;
    tintRed = 1;
    tintGreen = 1;
    tintBlue = 1;
    drawFlagsA = 0;
    drawFlagsB = 0;
    enable = true;
}

// Works on the stored angle, so a draw also changes what getAngle() returns. Exactly 360 stays
// 360.
void QV_Bitmap::checkValues() {
    if (angle < 0) {
        angle += 360;
    }
    if (angle > 360) {
        angle -= 360;
    }
}

void QV_Bitmap::draw() {
    if (!enable) {
        return;
    }
    checkValues();
    if (opaque && alpha == OPAQUE_ALPHA) {
        const QV_PlainBatch plain(isWhiteTint());
        QV_Util::drawOpaque(bitmap, tint(), centerX, centerY, x, y, scaleX, scaleY, QV_Util::radians(angle),
                            drawFlags());
        return;
    }
    al_draw_tinted_scaled_rotated_bitmap(bitmap, tint(), centerX, centerY, x, y, scaleX, scaleY,
                                         QV_Util::radians(angle), drawFlags());
}

void QV_Bitmap::drawPart(float left, float top, float right, float bottom) {
    if (!enable || left >= right || top >= bottom) {
        return;
    }
    // Image coordinates of the rectangle's corner, and its size in the image.
    const float sx = centerX + (left - x) / scaleX;
    const float sy = centerY + (top - y) / scaleY;
    al_draw_tinted_scaled_rotated_bitmap_region(bitmap, sx, sy, (right - left) / scaleX,
                                                (bottom - top) / scaleY, tint(), 0, 0, left, top, scaleX,
                                                scaleY, 0, drawFlags());
}

ALLEGRO_COLOR QV_Bitmap::tint() const {
    return al_map_rgba(static_cast<unsigned char>(alpha * tintRed),
                       static_cast<unsigned char>(alpha * tintGreen),
                       static_cast<unsigned char>(alpha * tintBlue), alpha);
}

int QV_Bitmap::drawFlags() const {
    return static_cast<int>(drawFlagsA | drawFlagsB);
}

bool QV_Bitmap::isWhiteTint() const {
    return alpha == OPAQUE_ALPHA && tintRed == 1 && tintGreen == 1 && tintBlue == 1;
}

float QV_Bitmap::getX() const {
    return x;
}
float QV_Bitmap::getY() const {
    return y;
}
void QV_Bitmap::setX(float value) {
    x = value;
}
void QV_Bitmap::setY(float value) {
    y = value;
}
float* QV_Bitmap::getXP() {
    return &x;
}
float* QV_Bitmap::getYP() {
    return &y;
}
float QV_Bitmap::getScaleX() const {
    return scaleX;
}
float QV_Bitmap::getScaleY() const {
    return scaleY;
}
void QV_Bitmap::setScaleX(float value) {
    scaleX = value;
}
void QV_Bitmap::setScaleY(float value) {
    scaleY = value;
}
float QV_Bitmap::getAngle() const {
    return angle;
}
void QV_Bitmap::setAngle(float value) {
    angle = value;
}
float QV_Bitmap::getCenterX() const {
    return centerX;
}
float QV_Bitmap::getCenterY() const {
    return centerY;
}
void QV_Bitmap::setCenterX(float value) {
    centerX = value;
}
void QV_Bitmap::setCenterY(float value) {
    centerY = value;
}
int QV_Bitmap::getLife() const {
    return life;
}
void QV_Bitmap::setLife(int value) {
    life = value;
}
uint8_t QV_Bitmap::getAlpha() const {
    return alpha;
}
void QV_Bitmap::setAlpha(uint8_t value) {
    alpha = value;
}
bool QV_Bitmap::getEnable() const {
    return enable;
}
void QV_Bitmap::setEnable(bool value) {
    enable = value;
}
ALLEGRO_BITMAP* QV_Bitmap::getBitmap() {
    return bitmap;
}
int QV_Bitmap::getHeight() {
    return al_get_bitmap_height(bitmap);
}
bool QV_Bitmap::isOpaque() const {
    return opaque;
}
void QV_Bitmap::setDisplay(QV_Display* displayP) {
    display = displayP;
}
