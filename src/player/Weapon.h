// Weapon: one cannon weapon of the base's catalogue: its price and resale price, its rate of
// fire and the look, damage and launch speed of its bullets, with the two lines of text the
// shop shows for it. The base owns the seven records and mounts them on its cannons.
#pragma once

#include <string>

class Weapon {
  public:
    static constexpr int DESCRIPTION_LINES = 2;

    // firerate in shots per minute, power in pixels per frame.
    Weapon(std::string name, int cost, int shotsPerMinute, int bulletFrame, int bulletDamage,
           float launchSpeed, int iconFrame);
    // A new game: the resale price from the cost, both text lines empty.
    void reset();

    int getCost() const;
    int getSell() const;
    int getFirerate() const;
    int getBulletFrame() const;
    int getIconFrame() const;
    int getBulletDamage() const;
    float getPower() const;
    std::string getName();
    // Lines 0 and 1; any other line reads "" and is never written.
    std::string getDescription(int line);
    void setDescription(int line, std::string text);

  private:
    int cost;
    int sell;
    int firerate;
    int bulletFrame;
    int iconFrame;
    int bulletDamage;
    float power;
    std::string name;
    std::string description[DESCRIPTION_LINES];
};
