// Shield: the energy bubble of an armed craft. Holds its own hit points, which the collision
// passes wear down before the hull; flashes turned towards each impact, collapses in a
// shrinking fade when emptied, and may recharge one point at a time. Owns nothing beyond its
// sprite. Frame 0 of its sheet is the hit-test shape; frames 1 (idle), 2 and 3 are drawn.
//
// Disabled and empty after reset(); the owner activates it (sets health, enables it) and keeps
// it on the craft. The hit test ignores `enable`: callers test health above 0 first.
#pragma once

#include "QV_Sprite.h"

#include <cstdint>
#include <string>

class Bullet;
class QV_Display;

class Shield : public QV_Sprite {
  public:
    enum class Action : int {
        NONE,            // holding, or off
        SHIELD_HIT,      // just struck: the next run starts the flash
        FADE_OUT,        // the hit's flash fading
        SHIELD_COLLAPSE, // emptied, shrinking and fading out
    };

    // The armed object passes HIT_FIRST_FRAME, the pixel test on frame 0.
    Shield(const std::string& name, QV_Display* display, QV_Sprite* templateSprite, HitMode hitMode);

    // Loses the bullet's damage and flashes, turned towards the bullet; at 0 or below it
    // reads 0, collapses and stops recharging.
    void hit(Bullet* bullet);
    // Nothing when disabled. A flash fades over 25 frames; a collapse shrinks and fades over
    // 63 frames, the last few mirrored as the scale passes zero, then switches the shield off
    // with `down` set. While holding, one point back every rechargeStep frames up to
    // maxHealth, when the recharge is on.
    void run();
    // During a flash or collapse, frames 3 and 2 over each other.
    void draw();
    // Disabled, empty, not down, idle look; recharge off, one point a minute once it is on.
    void reset();
    // A new wave: the look of the last one's hits ends with it. A flash is over, a collapse
    // has ended (the shield is off and down), and the shield faces as it did when bought, so
    // that its hit shape does not point at the last wave's last hit.
    void settle();
    void setScrollXYP(float* sx, float* sy);

    int getHealth() const;
    void setHealth(int value);
    int getMaxHealth() const;
    void setMaxHealth(int value);
    int getRechargeStep() const;
    // A shorter step shortens the wait for the next point at once.
    void setRechargeStep(int value);
    void setRechargeEnable(bool on);
    bool isRechargeEnable() const;
    int getRechargeCount() const;
    void setRechargeCount(int count);
    Action getAction() const { return action; }
    bool getDown() const;
    // Collapsed or not, for a saved run's shield.
    void setDown(bool collapsed);

  private:
    static constexpr int FRAME_IDLE = 1;
    static constexpr int FRAME_GLOW = 2; // drawn under FRAME_FLASH during a flash or collapse
    static constexpr int FRAME_FLASH = 3;
    static constexpr uint8_t FLASH_ALPHA = 250;
    static constexpr uint8_t FLASH_FADE = 10; // per frame: 25 frames
    static constexpr uint8_t COLLAPSE_ALPHA = 252;
    static constexpr uint8_t COLLAPSE_FADE = 4;      // per frame: 63 frames
    static constexpr float COLLAPSE_SHRINK = 0.018f; // scale lost per frame
    static constexpr int RECHARGE_SECONDS = 60;      // per point, at the display's frame rate

    void fadeFlash();
    void collapse();
    void recharge();

    Action action;
    int health = 0;        // 0 is no protection
    int maxHealth = 0;     // the recharge's ceiling
    int rechargeStep = 0;  // frames per point
    int rechargeCount = 0; // frames to the next point
    bool down = false;     // collapsed since the last reset
    bool rechargeEnable = false;
};
