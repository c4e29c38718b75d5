// QV_Sprite: a moving, animated, collidable image cut from a sheet of equal frames described by
// the ".dat" file beside it. Adds a looping frame animation, the per-frame motion model, a
// scale animation, drawing relative to a scroll position held elsewhere and four hit modes.
// Owns a shared handle on its frame sheet: sprites built from a template share its frames.
//
// Derived classes declare their own run/draw/reset/debug and call these by qualified name:
// a derived reset() calls QV_Sprite::reset() first, a derived run() calls QV_Sprite::run()
// once per frame and its draw() calls QV_Sprite::draw() (which also refreshes the hit box).
#pragma once

#include "QV_Bitmap.h"

#include <memory>
#include <string>

class QV_Display;
class QV_Sheet;
struct ALLEGRO_BITMAP;

class QV_Sprite : public QV_Bitmap {
    // A generator steps its particles' fields itself, without a call per field.
    friend class QV_ParticleGenerator;

  public:
    // How hitTest decides.
    enum class HitMode : int {
        HIT_NONE,        // never hit
        HIT_BOX,         // the hit box
        HIT_FIRST_FRAME, // the box, then a pixel test on frame 0, unrotated
        HIT_ROTATED,     // the box, then a pixel test on the rotated and scaled frame
    };

    // The three modes of a sprite, each independent of the others.
    enum class Motion : int {
        FIXED,       // no motion, and the motion setters are ignored
        MOTION_FREE, // moved by the free motion every run
    };
    enum class Animation : int {
        NONE,
        ANIM_LOOP, // looping frames; only reset() stops it
    };
    enum class Scaling : int {
        NONE,
        SCALE_TO, // stepping toward a target scale, none again once it is reached
    };

    // World pixels, every edge inside. A point outside a sprite's box never hits it.
    struct HitBox {
        float left;
        float top;
        float right;
        float bottom;

        bool contains(float px, float py) const {
            return !(px < left || px > right || py < top || py > bottom);
        }
    };

    // When the sheet's image is loaded: with the sprite, or by restoreSheet() once it is needed.
    enum class Sheet { NOW, LATER };
    // Without a template the sheet at `path` and its data file are loaded (with Sheet::LATER the
    // data file alone); with one nothing is loaded and the template's frames are shared (the
    // template may be destroyed first).
    // A missing data file ends the program with "File '<dat path>' not found!", one whose
    // rows, columns, width or height is missing, not a number or not positive, or whose grid is
    // more than a sheet holds (QV_Sheet) with "File '<dat path>' has bad data!".
    QV_Sprite(const std::string& path, QV_Display* display, int x, int y, QV_Sprite* templateSprite,
              HitMode hitMode, Sheet when = Sheet::NOW);

    void loadSprite(const std::string& path, QV_Sprite* templateSprite);
    void loadData(std::string path);
    void loadFrames(std::string path);
    // A sprite of its own sheet, tested by its box or not at all: loads the sheet's image again
    // from the sprite's path, taking a copy decoded ahead if there is one; the errors are the
    // constructor's. Nothing when the sheet is held.
    void restoreSheet();
    // Lets the sheet and its image go (sprites built from this one keep theirs): the sprite keeps
    // its grid and draws nothing until restoreSheet().
    void releaseSheet();
    bool hasSheet() const { return sheet != nullptr; }
    // QV_Bitmap::reset(), then speeds and forces to 0, no animation or scaling, life 100 and
    // free motion. Hit mode, hit box, mask, scroll pointers and frames are kept.
    void reset();
    // One frame: animation step, scale step, then motion. Nothing when disabled.
    void run();
    // The current frame at the world position minus the scroll; in HIT_ROTATED also the hit box
    // around the rotated, scaled frame, and the mask when a test has asked for a fresh one.
    void draw();
    // The hit box in red and, in the pixel modes, the mask in it.
    void debug();
    // World point against the box (edges inclusive), then in the pixel modes the mask.
    // In HIT_ROTATED the mask is the one of the last draw that refreshed it; a miss inside the box
    // asks the next draw for a fresh one. Tens of nanoseconds: no texture is read.
    bool hitTest(float px, float py);
    // The box hitTest checks first: hitWidth x hitHeight about (x, y), the halves rounded down.
    // Collision passes check many points against it before calling hitTest.
    HitBox getHitBox() const {
        const float left = x - static_cast<float>(hitWidth / 2);
        const float top = y - static_cast<float>(hitHeight / 2);
        return {left, top, left + static_cast<float>(hitWidth), top + static_cast<float>(hitHeight)};
    }
    // Whether this sprite's position lies in `box`.
    bool isInside(const HitBox& box) const { return box.contains(x, y); }
    // Shrinks or grows both factors by `step` (a magnitude) per run toward `target`.
    void scaleTo(float target, float step);
    // Loops from `first` to `last`, each frame held `delay` runs; ignored while one runs.
    void startAnimation(int first, int last, int delay);

    int getCurrentFrame() const;
    // Ignored while an animation runs.
    void setCurrentFrame(int frame);
    // The motion setters are ignored on a fixed sprite. speedY is positive upward.
    float getSpeedX() const;
    float getSpeedY() const;
    void setSpeedX(float value);
    void setSpeedY(float value);
    void setGravityX(float value);
    void setGravityY(float value);
    void setFrictionX(float value);
    void setFrictionY(float value);
    float getAccelerationX() const;
    float getAccelerationY() const;
    void setAccelerationX(float value);
    void setAccelerationY(float value);
    int getHitWidth() const { return hitWidth; }
    int getHitHeight() const { return hitHeight; }
    // The frame grid and the frame size; getHeight() is the frame height here.
    int getRows() const;
    int getColumns() const;
    int getWidth() const;
    int getHeight() const;
    ALLEGRO_BITMAP* getFrame(int index);
    // Frames are not checked when drawn: whoever selects frames of a sheet calls this at loading
    // with the highest frame it selects plus one. A sheet (this sprite's own or its template's)
    // with fewer frames ends the program with "File '<dat path>' has bad data!".
    void requireFrames(int count);
    void setScrollXP(float* xp);
    void setScrollYP(float* yp);

  protected:
    // The scroll offset: the values behind the pointers, 0 where a pointer is null.
    float scrollOffsetX();
    float scrollOffsetY();
    // Whether a draw of the current frame with its pivot at (screenX, screenY) may change a pixel
    // of the target: false when it lies wholly off the target's clip. Under software rendering a
    // draw costs a microsecond even where nothing of it is shown.
    bool isSeen(float screenX, float screenY);
    // Freezes the pose of the current frame as the HIT_ROTATED mask.
    void refreshMask();
    bool maskHit(int mx, int my);

    bool maskDirty; // HIT_ROTATED: the next draw refreshes the mask
    HitMode hitMode;
    int hitWidth; // pixels, the hit box centred on (x, y)
    int hitHeight;
    int currentFrame;
    int startFrame;
    int endFrame;
    Animation animation;
    int frameDelay; // runs each frame is held
    int delayCount;
    float speedX; // pixels per run; speedY positive upward
    float speedY;
    float gravityX; // added to the speeds every run
    float gravityY;
    float frictionX; // fraction of the speed taken off every run
    float frictionY;
    float accelerationX; // added to the speeds every run, after friction
    float accelerationY;
    Motion motion;
    Scaling scaling;
    float scaleStep; // per run, with its sign
    float targetScale;
    float* scrollXP; // not owned, may be null
    float* scrollYP;
    int rows;
    int columns;
    int width; // pixels, one frame
    int height;
    ALLEGRO_BITMAP** frames; // rows x columns, row by row; owned by `sheet`
    // Mode 2: frame 0. Mode 3: the frame the mask was taken from, null until the first draw.
    ALLEGRO_BITMAP* hitMask;
    std::shared_ptr<QV_Sheet> sheet;
    std::string sheetPath; // the image of a sheet of its own; empty for a template's

    // The HIT_ROTATED mask is the frame as drawn into a square of maskSize pixels with its pivot
    // on (maskOriginX, maskOriginY); these fields freeze that pose when the mask is refreshed.
    int maskSize;
    int maskFrame;
    float maskOriginX;
    float maskOriginY;
    float maskCenterX;
    float maskCenterY;
    float maskScaleX;
    float maskScaleY;
    float maskAngle; // degrees
    float maskCos;
    float maskSin;
    int maskFlags;
};
