/*
 * `action` drives the flash: startFlash() sets it, run() clears it once the light has faded out,
 * and draw() shows nothing without it.
 */
#include "QV_Light.h"

QV_Light::QV_Light(const std::string& path, QV_Display* displayP, QV_Sprite* templateSprite)
    : QV_Sprite(path, displayP, 0, 0, templateSprite, HitMode::HIT_BOX), action(Action::NONE) {
    reset();
}

void QV_Light::reset() {
    // The base reset comes first, so that the pivot and motion set below are what remains.
    QV_Sprite::reset();
    setCenterX(static_cast<float>(width / 2));
    setCenterY(static_cast<float>(height / 2));
    motion = Motion::FIXED;
    action = Action::NONE;
}

void QV_Light::startFlash() {
    if (action != Action::NONE) {
        return;
    }
    scaleX = START_SCALE;
    scaleY = START_SCALE;
    scaleTo(0, SCALE_STEP);
    alpha = 255;
    action = Action::LIGHT_FLASH;
}

void QV_Light::run() {
    if (!enable) {
        return;
    }
    QV_Sprite::run();
    if (action == Action::LIGHT_FLASH) {
        // 255 is a multiple of 5, so the opacity lands exactly on 0; a step of 4 would wrap past
        // it and the flash would never end.
        alpha = static_cast<uint8_t>(alpha - FADE_STEP);
        if (alpha == 0) {
            action = Action::NONE;
        }
    }
}

void QV_Light::draw() {
    if (action != Action::NONE) {
        QV_Sprite::draw();
    }
}

void QV_Light::setScrollXYP(float* xp, float* yp) {
    setScrollXP(xp);
    setScrollYP(yp);
}
