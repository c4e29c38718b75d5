/*
 * Keeps a weapon's figures as the constructor received them, with getters that only read them;
 * reset() derives the resale price again and blanks the text, which setDescription() then has to
 * fill anew.
 */
#include "player/Weapon.h"

#include <utility>

namespace {

// The shop buys back a weapon at a fifth of its price, whole coins.
constexpr int SELL_DIVISOR = 5;

} // namespace

Weapon::Weapon(std::string nameText, int costCoins, int shotsPerMinute, int bulletFrameIndex, int damage,
               float launchSpeed, int iconFrameIndex)
    : cost(costCoins), sell(0), firerate(shotsPerMinute), bulletFrame(bulletFrameIndex),
      iconFrame(iconFrameIndex), bulletDamage(damage), power(launchSpeed), name(std::move(nameText)) {
    // Runs after the initialisers because the resale price is worked out from cost; the 0 given to
    // sell is only a placeholder.
    reset();
}

void Weapon::reset() {
    // Integer division drops the remainder: a cost of 99 sells for 19, and one below 5 for 0.
    sell = cost / SELL_DIVISOR;
    for (std::string& line : description) {
        line.clear();
    }
}

int Weapon::getCost() const {
    return cost;
}
int Weapon::getSell() const {
    return sell;
}
int Weapon::getFirerate() const {
    return firerate;
}
int Weapon::getBulletFrame() const {
    return bulletFrame;
}
int Weapon::getIconFrame() const {
    return iconFrame;
}
int Weapon::getBulletDamage() const {
    return bulletDamage;
}
float Weapon::getPower() const {
    return power;
}
std::string Weapon::getName() {
    return name;
}

std::string Weapon::getDescription(int line) {
    // Keeps the index inside the array, negative values included.
    if (line < 0 || line >= DESCRIPTION_LINES) {
        return "";
    }
    return description[line];
}

void Weapon::setDescription(int line, std::string text) {
    if (line < 0 || line >= DESCRIPTION_LINES) {
        return;
    }
    description[line] = std::move(text);
}
