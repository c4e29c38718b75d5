#include "QV_Bitmap.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

QV_Bitmap::QV_Bitmap(std::string path, QV_Display* displayP, QV_Bitmap* templateBitmap)
    : display(nullptr), bitmap(nullptr) {
    reset();
    setDisplay(displayP);
    if (templateBitmap != nullptr) {
        bitmap = templateBitmap->bitmap;
        image = templateBitmap->image;
    } else {
        loadBitmap(path);
    }
}

void QV_Bitmap::loadBitmap(std::string path) {
    bitmap = al_load_bitmap(path.c_str());
    if (bitmap == nullptr) {
        QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                            "File '" + path + "' not found!");
    }
    image.reset(bitmap, al_destroy_bitmap);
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
    al_draw_tinted_scaled_rotated_bitmap(bitmap, tint(), centerX, centerY, x, y, scaleX, scaleY,
                                         QV_Util::radians(angle), drawFlags());
}

ALLEGRO_COLOR QV_Bitmap::tint() {
    return al_map_rgba(static_cast<unsigned char>(alpha * tintRed),
                       static_cast<unsigned char>(alpha * tintGreen),
                       static_cast<unsigned char>(alpha * tintBlue), alpha);
}

int QV_Bitmap::drawFlags() {
    return static_cast<int>(drawFlagsA | drawFlagsB);
}

float QV_Bitmap::getX() {
    return x;
}
float QV_Bitmap::getY() {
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
float QV_Bitmap::getScaleX() {
    return scaleX;
}
float QV_Bitmap::getScaleY() {
    return scaleY;
}
void QV_Bitmap::setScaleX(float value) {
    scaleX = value;
}
void QV_Bitmap::setScaleY(float value) {
    scaleY = value;
}
float QV_Bitmap::getAngle() {
    return angle;
}
void QV_Bitmap::setAngle(float value) {
    angle = value;
}
float QV_Bitmap::getCenterX() {
    return centerX;
}
float QV_Bitmap::getCenterY() {
    return centerY;
}
void QV_Bitmap::setCenterX(float value) {
    centerX = value;
}
void QV_Bitmap::setCenterY(float value) {
    centerY = value;
}
int QV_Bitmap::getLife() {
    return life;
}
void QV_Bitmap::setLife(int value) {
    life = value;
}
uint8_t QV_Bitmap::getAlpha() {
    return alpha;
}
void QV_Bitmap::setAlpha(uint8_t value) {
    alpha = value;
}
bool QV_Bitmap::getEnable() {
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
void QV_Bitmap::setDisplay(QV_Display* displayP) {
    display = displayP;
}
