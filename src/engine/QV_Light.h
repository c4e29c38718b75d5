// QV_Light: a short flash of light: started at half size, it shrinks to nothing in six runs
// and fades by 5 per run, staying busy (and deaf to new starts) until its opacity reaches 0
// on the 51st run. Owns nothing beyond its sprite; frames come from the shared lights sheet.
#pragma once

#include "QV_Sprite.h"

#include <string>

class QV_Display;

class QV_Light : public QV_Sprite {
  public:
    enum class Action : int {
        NONE,
        LIGHT_FLASH, // a flash running
    };

    // The hit box, pivot at the frame's centre, fixed (its owner places it).
    QV_Light(const std::string& path, QV_Display* display, QV_Sprite* templateSprite);

    // QV_Sprite::reset(), no flash, fixed, pivot at the frame's centre.
    void reset();
    // Ignored while a flash runs.
    void startFlash();
    void run();
    // Only while a flash runs.
    void draw();
    void setScrollXYP(float* xp, float* yp);
    Action getAction() const { return action; }

  private:
    static constexpr float START_SCALE = 0.5f;
    static constexpr float SCALE_STEP = 0.1f; // per run, toward 0
    static constexpr int FADE_STEP = 5;       // opacity per run: 255 lasts 51 runs

    Action action;
};
