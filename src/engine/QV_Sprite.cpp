/*
 * Moves, animates, scales, draws and hit-tests one sprite whose frames come from a shared
 * QV_Sheet. run() advances the state by one step, draw() puts the current frame on the target, and
 * hitTest() answers whether a point touches the sprite. In the rotated mode the last two depend on
 * each other: draw() measures the box around the turned frame and records the pose, hitTest()
 * works from that record, and a miss asks the next draw() for a fresh one. No mask is ever
 * painted, since a tested point is mapped back into the frame and looked up in the sheet's
 * opacity.
 */
#include "QV_Sprite.h"

#include "QV_Display.h"
#include "QV_Motion.h"
#include "QV_Sheet.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

namespace {
// The centre of mask pixel (mx, my), where the rasteriser samples it.
constexpr float PIXEL_CENTRE = 0.5f;
// Pixels a frame's reach is widened by before it is judged wholly off the target.
constexpr float SEEN_MARGIN = 1;
} // namespace

// With a template, the new sprite shares that sprite's sheet. Otherwise it loads its own, or reads
// just the data file and leaves the picture to restoreSheet(). The grid and frame size are
// therefore known in each case. hitMode is still HIT_NONE while reset() runs; the requested mode
// and its mask state are set up at the end, once the frame size is known.
QV_Sprite::QV_Sprite(const std::string& path, QV_Display* displayP, int startX, int startY,
                     QV_Sprite* templateSprite, HitMode hitModeP, Sheet when)
    : QV_Bitmap(displayP), maskDirty(false), hitMode(HitMode::HIT_NONE), hitWidth(0), hitHeight(0),
      currentFrame(0), startFrame(0), endFrame(0), animation(Animation::NONE), frameDelay(0), delayCount(0),
      speedX(0), speedY(0), gravityX(0), gravityY(0), frictionX(0), frictionY(0), accelerationX(0),
      accelerationY(0), motion(Motion::MOTION_FREE), scaling(Scaling::NONE), scaleStep(0), targetScale(0),
      scrollXP(nullptr), scrollYP(nullptr), rows(0), columns(0), width(0), height(0), frames(nullptr),
      hitMask(nullptr), maskSize(0), maskFrame(0), maskOriginX(0), maskOriginY(0), maskCenterX(0),
      maskCenterY(0), maskScaleX(0), maskScaleY(0), maskAngle(0), maskCos(1), maskSin(0), maskFlags(0) {
    reset();
    x = static_cast<float>(startX);
    y = static_cast<float>(startY);
    scrollXP = nullptr;
    scrollYP = nullptr;
    if (templateSprite != nullptr) {
        // The template branch of loadSprite() copies the grid and the sheet but not this flag.
        opaque = templateSprite->opaque;
        loadSprite(path, templateSprite);
    } else {
        sheetPath = path;
        if (when == Sheet::NOW) {
            // The image before its data file, so that a missing picture is the error met first.
            loadBitmap(path);
            loadSprite(path, nullptr);
        } else {
            loadData(path);
        }
    }
    hitMode = hitModeP;
    maskDirty = false;
    hitWidth = width;
    hitHeight = height;
    // In this mode hitMask serves debug() alone; hitTest() asks the sheet about piece 0. frames is
    // null here when loading the picture was deferred.
    if (hitMode == HitMode::HIT_FIRST_FRAME && frames != nullptr) {
        hitMask = frames[0];
    } else if (hitMode == HitMode::HIT_ROTATED) {
        // Until the first draw takes the frame's pose there is no mask, and tests miss.
        maskSize = 2 * std::max(width, height);
        // Makes the first draw() call refreshMask().
        maskDirty = true;
    }
}

// A template's sheet is shared, not copied: each sprite holds a reference to it, so the frames
// table stays valid after the template itself is gone. When loading, the data file must come first
// because loadFrames() cuts the image by the sizes it gives.
void QV_Sprite::loadSprite(const std::string& path, QV_Sprite* templateSprite) {
    if (templateSprite != nullptr) {
        rows = templateSprite->getRows();
        columns = templateSprite->getColumns();
        width = templateSprite->getWidth();
        height = templateSprite->getHeight();
        sheet = templateSprite->sheet;
        frames = templateSprite->frames;
        return;
    }
    loadData(path);
    loadFrames(path);
}

void QV_Sprite::requireFrames(int count) {
    // Multiplied in 64 bits, since a data file may claim 65536 rows and 65536 columns, whose
    // product does not fit an int. Needs just the data file, so it works before the picture is
    // loaded.
    if (static_cast<long long>(rows) * columns < count) {
        const std::string dataPath =
            sheet != nullptr ? sheet->getDataPath() : QV_Util::cutExtension(sheetPath) + ".dat";
        QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                            "File '" + dataPath + "' has bad data!");
    }
}

void QV_Sprite::loadData(std::string path) {
    const std::string dataPath = QV_Util::cutExtension(std::move(path)) + ".dat";
    ALLEGRO_DISPLAY* errorDisplay = display != nullptr ? display->getDisplay() : nullptr;
    std::ifstream in(dataPath);
    if (!in.is_open()) {
        QV_Util::fatalError(errorDisplay, "File '" + dataPath + "' not found!");
    }
    // Four numbers with one word between each pair: "4 a 8 b 32 c 48" gives 4 rows, 8 columns and
    // pieces of 32 x 48 pixels. The words are skipped without being checked, and so is whatever
    // follows the last number.
    std::string label;
    in >> rows >> label >> columns >> label >> width >> label >> height;
    // The stream test catches a missing, non-numeric or too large number. The sign tests matter as
    // well, because QV_Sheet divides by the column count.
    if (!in || rows <= 0 || columns <= 0 || width <= 0 || height <= 0) {
        QV_Util::fatalError(errorDisplay, "File '" + dataPath + "' has bad data!");
    }
}

void QV_Sprite::loadFrames(std::string path) {
    // The image and its alpha plane are moved, so from here on the sheet owns them and not this
    // sprite. Opacity is kept (the `true`) because the pixel tests in hitTest() and maskHit() read
    // it.
    sheet = std::make_shared<QV_Sheet>(std::move(image), std::move(alphaPlane), rows, columns, width, height,
                                       static_cast<long long>(rows) * columns, true, display,
                                       QV_Util::cutExtension(std::move(path)) + ".dat");
    bitmap = nullptr;
    frames = sheet->getPieces();
}

// Does nothing while a sheet is held, so repeated calls load once. The data file is not read
// again; the grid read by the constructor still applies.
void QV_Sprite::restoreSheet() {
    if (sheet == nullptr) {
        loadBitmap(sheetPath);
        loadFrames(sheetPath);
    }
}

// Gives up this sprite's share alone: copies that hold the same sheet keep it alive. Afterwards
// draw() returns early on the null table, while the grid and frame sizes stay known.
void QV_Sprite::releaseSheet() {
    // The frames point into the sheet: they go with it.
    sheet.reset();
    frames = nullptr;
    releaseBitmap();
}

// Puts motion, scaling and animation back to rest but leaves the sheet, the grid and the hit mode
// as they are, so a sprite can be used again without loading.
void QV_Sprite::reset() {
    QV_Bitmap::reset();
    speedX = 0;
    speedY = 0;
    gravityX = 0;
    gravityY = 0;
    frictionX = 0;
    frictionY = 0;
    accelerationX = 0;
    accelerationY = 0;
    scaleStep = 0;
    targetScale = 0;
    delayCount = 0;
    frameDelay = 0;
    currentFrame = 0;
    startFrame = 0;
    endFrame = 0;
    animation = Animation::NONE;
    scaling = Scaling::NONE;
    life = 100;
    motion = Motion::MOTION_FREE;
    if (hitMode == HitMode::HIT_ROTATED) {
        // The pose of a life before is forgotten: until the next draw takes the new one, tests
        // miss, as they do before the first draw.
        hitMask = nullptr;
        maskDirty = true;
    }
}

void QV_Sprite::run() {
    if (!enable) {
        return;
    }
    if (animation == Animation::ANIM_LOOP) {
        // delayCount starts at 0, so the first run after startAnimation already advances.
        --delayCount;
        // With a frameDelay of 3 the first run advances and sets the count to 3, and then every
        // third run advances. Delays of 0 and 1 both advance on each run.
        if (delayCount <= 0) {
            delayCount = frameDelay;
            ++currentFrame;
        }
        // Frames 4 to 6 show as 4, 5, 6, 4. When first and last are equal, the step past the end
        // is undone in the same run.
        if (currentFrame > endFrame) {
            currentFrame = startFrame;
        }
    }
    if (scaling == Scaling::SCALE_TO) {
        // Decided after the step: reaching the target exactly does not stop, the next
        // (overshooting) step does and is snapped back.
        scaleX += scaleStep;
        scaleY += scaleStep;
        // From 1 towards 1.5 in steps of 0.25 the scale goes 1.25, 1.5, then 1.75, which is
        // snapped to 1.5 before it can be drawn. One factor passing the target is enough to set
        // both, so unequal factors end equal.
        if ((scaleStep > 0 && (scaleX > targetScale || scaleY > targetScale)) ||
            (scaleStep < 0 && (scaleX < targetScale || scaleY < targetScale))) {
            scaling = Scaling::NONE;
            scaleX = targetScale;
            scaleY = targetScale;
        }
    }
    if (motion == Motion::MOTION_FREE) {
        QV_Motion::step(x, y, speedX, speedY, gravityX, gravityY, frictionX, frictionY, accelerationX,
                        accelerationY);
        // Without horizontal speed the last angle is kept, so a sprite at rest or moving straight
        // up or down does not turn.
        if (speedX != 0) {
            angle = QV_Util::degrees(std::atan2(-speedY, speedX));
        }
    }
}

void QV_Sprite::draw() {
    if (!enable || frames == nullptr) {
        return;
    }
    checkValues();
    const float radians = QV_Util::radians(angle);
    const float screenX = x - scrollOffsetX();
    const float screenY = y - scrollOffsetY();
    // Only the drawing is skipped off the target. The hit box and the mask below are still
    // updated, so an unseen sprite can be hit.
    if (isSeen(screenX, screenY)) {
        al_draw_tinted_scaled_rotated_bitmap(frames[currentFrame], tint(), centerX, centerY, screenX, screenY,
                                             scaleX, scaleY, radians, drawFlags());
    }
    if (hitMode != HitMode::HIT_ROTATED) {
        return;
    }
    // The axis-aligned box around the rotated, scaled frame.
    const float quarter = QV_Util::radians(90 - angle);
    const float w = static_cast<float>(width) * scaleX;
    const float h = static_cast<float>(height) * scaleY;
    // The cosine of (90 - angle) is the sine of the angle, so each side sums the reach of both
    // frame sides along that axis. A 40 x 20 frame at scale 1 turned by 90 degrees gives a box of
    // 20 x 40. The absolute values keep the size positive under negative scales.
    hitWidth = static_cast<int>(std::fabs(std::cos(radians) * w) + std::fabs(std::cos(quarter) * h));
    hitHeight = static_cast<int>(std::fabs(std::sin(radians) * w) + std::fabs(std::sin(quarter) * h));
    // Must follow the box computation, because refreshMask() places the pivot at the middle of
    // hitWidth and hitHeight.
    if (maskDirty) {
        refreshMask();
        maskDirty = false;
    }
}

bool QV_Sprite::isSeen(float screenX, float screenY) {
    QV_Util::Region seen{};
    // Without a known region the frame counts as seen, so it is drawn rather than lost.
    if (!QV_Util::targetRegion(seen)) {
        return true;
    }
    // However the frame is turned, it lies within the circle about the pivot through its
    // farthest corner; a pixel of margin covers the rounding of the corners' placement.
    const float reachX = std::max(centerX, static_cast<float>(width) - centerX) * std::fabs(scaleX);
    // The larger distance from the pivot to either edge counts. A 60 x 80 frame with its pivot at
    // (30, 40) and scale 1 reaches 50 pixels, 51 with the margin.
    const float reachY = std::max(centerY, static_cast<float>(height) - centerY) * std::fabs(scaleY);
    const float reach = std::sqrt(reachX * reachX + reachY * reachY) + SEEN_MARGIN;
    return screenX + reach > seen.left && screenX - reach < seen.right && screenY + reach > seen.top &&
           screenY - reach < seen.bottom;
}

// Copies the whole pose, frame number included, so that tests stay consistent with one draw even
// after run() has turned the sprite or changed its frame. The position is not part of it: the mask
// moves along with the sprite.
void QV_Sprite::refreshMask() {
    const float radians = QV_Util::radians(angle);
    maskFrame = currentFrame;
    hitMask = frames[currentFrame];
    maskOriginX = static_cast<float>(hitWidth / 2);
    maskOriginY = static_cast<float>(hitHeight / 2);
    maskCenterX = centerX;
    maskCenterY = centerY;
    maskScaleX = scaleX;
    maskScaleY = scaleY;
    maskAngle = angle;
    maskCos = std::cos(radians);
    maskSin = std::sin(radians);
    maskFlags = drawFlags();
}

bool QV_Sprite::maskHit(int mx, int my) {
    // Zero scales are refused because the mapping below divides by them.
    if (hitMask == nullptr || mx >= maskSize || my >= maskSize || maskScaleX == 0 || maskScaleY == 0) {
        return false;
    }
    // Back from the mask square into the frame: undo the pivot's placement, the rotation,
    // the scale and the pivot, as the draw of the frame into the mask would place it.
    const float dx = static_cast<float>(mx) + PIXEL_CENTRE - maskOriginX;
    const float dy = static_cast<float>(my) + PIXEL_CENTRE - maskOriginY;
    // The inverse of the draw's rotation. For a 40 x 20 frame with pivot (20, 10), scale 1 and 90
    // degrees, the origin is (10, 20); mask pixel (12, 5) gives dx 2.5 and dy -14.5, hence fx 5.5
    // and fy 7.5, which is frame pixel (5, 7).
    const float fx = (dx * maskCos + dy * maskSin) / maskScaleX + maskCenterX;
    const float fy = (dy * maskCos - dx * maskSin) / maskScaleY + maskCenterY;
    // Written as a negated range so that a NaN fails it too; the casts to int below need values in
    // range.
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(width) && fy < static_cast<float>(height))) {
        return false;
    }
    int u = static_cast<int>(fx);
    int v = static_cast<int>(fy);
    if ((maskFlags & ALLEGRO_FLIP_HORIZONTAL) != 0) {
        // A flipped frame is mirrored within its own width: in a frame 40 wide, column 5 shows
        // column 34.
        u = width - 1 - u;
    }
    if ((maskFlags & ALLEGRO_FLIP_VERTICAL) != 0) {
        v = height - 1 - v;
    }
    return sheet->isOpaque(maskFrame, u, v);
}

// Tests from cheap to exact: the box first, then single pixels for the modes that want them.
// Coordinates handed to the pixel tests count from the box's top left corner.
bool QV_Sprite::hitTest(float px, float py) {
    if (hitMode == HitMode::HIT_NONE) {
        return false;
    }
    const HitBox box = getHitBox();
    if (!box.contains(px, py)) {
        return false;
    }
    if (hitMode == HitMode::HIT_BOX) {
        return true;
    }
    const int mx = static_cast<int>(px - box.left);
    const int my = static_cast<int>(py - box.top);
    if (hitMode == HitMode::HIT_FIRST_FRAME) {
        // Piece 0 decides whatever frame is showing, without scale or rotation.
        return sheet->isOpaque(0, mx, my);
    }
    if (maskHit(mx, my)) {
        return true;
    }
    // The recorded pose may be older than the present one, so a miss inside the box has the next
    // draw() record it anew. This call still reports the miss; a hit keeps the pose.
    maskDirty = true;
    return false;
}

void QV_Sprite::debug() {
    if (!enable || hitMode == HitMode::HIT_NONE) {
        return;
    }
    const float left = x - scrollOffsetX() - static_cast<float>(hitWidth / 2);
    const float top = y - scrollOffsetY() - static_cast<float>(hitHeight / 2);
    if (hitMode == HitMode::HIT_FIRST_FRAME) {
        al_draw_bitmap(hitMask, left, top, 0);
    } else if (hitMask != nullptr) {
        // The mask as the pixel test sees it: the frame's black silhouette in its pose of the
        // last refresh, cut to the mask square.
        const float maskX = std::floor(left);
        const float maskY = std::floor(top);
        const auto size = static_cast<float>(maskSize);
        const QV_Util::NarrowedClip square({maskX, maskY, maskX + size, maskY + size});
        if (!square.isEmpty()) {
            // The pivot lands at the box corner plus the mask origin, the same placement that
            // maskHit() undoes. The tint removes the colour but keeps the frame's alpha.
            al_draw_tinted_scaled_rotated_bitmap(hitMask, al_map_rgba(0, 0, 0, 255), maskCenterX, maskCenterY,
                                                 left + maskOriginX, top + maskOriginY, maskScaleX,
                                                 maskScaleY, QV_Util::radians(maskAngle), maskFlags);
        }
    }
    const float halfW = static_cast<float>(hitWidth / 2);
    const float halfH = static_cast<float>(hitHeight / 2);
    const float cx = x - scrollOffsetX();
    const float cy = y - scrollOffsetY();
    al_draw_rectangle(cx - halfW, cy - halfH, cx + halfW, cy + halfH, al_map_rgb(255, 0, 0), 1);
}

// A request is ignored while another is under way, or when either factor already equals the
// target. The step is given as a positive amount per run; its direction is chosen here.
void QV_Sprite::scaleTo(float target, float step) {
    if (scaling == Scaling::SCALE_TO || step == 0 || scaleX == target || scaleY == target) {
        return;
    }
    if (target > scaleX || target > scaleY) {
        scaleStep = step;
    }
    // Shrinking wins when the two factors lie on both sides of the target.
    if (scaleX > target || scaleY > target) {
        // With factors 2 and 1 and a target of 1.5 this replaces the growing step; the first run
        // then finds the smaller factor below the target and snaps both to 1.5.
        scaleStep = -step;
    }
    scaling = Scaling::SCALE_TO;
    targetScale = target;
}

// Ignored while an animation runs; reset() ends one. The range is not checked here and draw()
// indexes the table with it, so `last` must be below rows x columns, which requireFrames() can
// establish beforehand.
void QV_Sprite::startAnimation(int first, int last, int delay) {
    if (animation != Animation::NONE) {
        return;
    }
    animation = Animation::ANIM_LOOP;
    startFrame = first;
    endFrame = last;
    currentFrame = first;
    frameDelay = delay;
}

float QV_Sprite::scrollOffsetX() {
    return scrollXP != nullptr ? *scrollXP : 0;
}
float QV_Sprite::scrollOffsetY() {
    return scrollYP != nullptr ? *scrollYP : 0;
}

int QV_Sprite::getCurrentFrame() const {
    return currentFrame;
}
// Ignored during an animation, when run() owns the frame number. The value is stored unchecked.
void QV_Sprite::setCurrentFrame(int frame) {
    if (animation == Animation::NONE) {
        currentFrame = frame;
    }
}

float QV_Sprite::getSpeedX() const {
    return speedX;
}
float QV_Sprite::getSpeedY() const {
    return speedY;
}

// This and the setters below for speed, gravity, friction and acceleration silently drop the value
// unless the motion is free, the one mode in which run() uses them.
void QV_Sprite::setSpeedX(float value) {
    if (motion == Motion::MOTION_FREE) {
        speedX = value;
    }
}
void QV_Sprite::setSpeedY(float value) {
    if (motion == Motion::MOTION_FREE) {
        speedY = value;
    }
}
void QV_Sprite::setGravityX(float value) {
    if (motion == Motion::MOTION_FREE) {
        gravityX = value;
    }
}
void QV_Sprite::setGravityY(float value) {
    if (motion == Motion::MOTION_FREE) {
        gravityY = value;
    }
}
void QV_Sprite::setFrictionX(float value) {
    if (motion == Motion::MOTION_FREE) {
        frictionX = value;
    }
}
void QV_Sprite::setFrictionY(float value) {
    if (motion == Motion::MOTION_FREE) {
        frictionY = value;
    }
}
float QV_Sprite::getAccelerationX() const {
    return accelerationX;
}
float QV_Sprite::getAccelerationY() const {
    return accelerationY;
}
void QV_Sprite::setAccelerationX(float value) {
    if (motion == Motion::MOTION_FREE) {
        accelerationX = value;
    }
}
void QV_Sprite::setAccelerationY(float value) {
    if (motion == Motion::MOTION_FREE) {
        accelerationY = value;
    }
}

int QV_Sprite::getRows() const {
    return rows;
}
int QV_Sprite::getColumns() const {
    return columns;
}
// The size of one unscaled frame, not of the sheet or of the hit box.
int QV_Sprite::getWidth() const {
    return width;
}
int QV_Sprite::getHeight() const {
    return height;
}
// Needs a loaded sheet and an index within the grid; neither is checked. The sheet keeps ownership
// of the returned frame.
ALLEGRO_BITMAP* QV_Sprite::getFrame(int index) {
    return frames[index];
}
// Keeps the pointer, not the value: the offset is read afresh at each use, so the variable must
// outlive its use here. Null means no scrolling.
void QV_Sprite::setScrollXP(float* xp) {
    scrollXP = xp;
}
void QV_Sprite::setScrollYP(float* yp) {
    scrollYP = yp;
}
