/*
 * The purchase counter drives the rest: clicks sets the price, picks the text group that is read
 * and decides whether a percentage shows. click() raises it to maxClicks + 1 at most, the value
 * that marks the item as fully upgraded.
 */
#include "player/Item.h"

#include <sstream>
#include <utility>

namespace {

constexpr int START_MAX_CLICKS = 10;
constexpr int START_PERCENTAGE = 10;

} // namespace

Item::Item(std::string nameText, int baseCostCoins, int iconFrameIndex)
    : clicks(0), maxClicks(0), baseCost(baseCostCoins), iconFrame(iconFrameIndex), percentage(0),
      enablePercentage(false), name(std::move(nameText)) {
    reset();
}

void Item::reset() {
    clicks = 0;
    maxClicks = START_MAX_CLICKS;
    percentage = START_PERCENTAGE;
    enablePercentage = true;
    for (std::string& slot : description) {
        slot.clear();
    }
}

// With a base price of 500 the cost is 500, 750 and 1000 at 0, 1 and 2 clicks.
int Item::getCost() const {
    return baseCost + (baseCost / 2) * clicks;
}

void Item::click() {
    if (clicks <= maxClicks) {
        ++clicks;
    }
}

bool Item::isUpgradable() const {
    return clicks >= 1 && clicks <= maxClicks;
}

std::string Item::getDescription(int i) {
    int slot = i;
    if (i < FIRST_GENERAL_SLOT && clicks != 0) {
        slot = isUpgradable() ? i + GROUP_LINES : i + 2 * GROUP_LINES;
    }
    if (slot < 0 || slot >= DESCRIPTION_SLOTS) {
        return "";
    }
    return description[slot];
}

void Item::setDescription(int i, std::string text) {
    if (i < 0 || i >= DESCRIPTION_SLOTS) {
        return;
    }
    description[i] = std::move(text);
}

std::string Item::getPercentageString() {
    if (!enablePercentage || !isUpgradable()) {
        return "";
    }
    std::ostringstream text;
    text << clicks * percentage << "%";
    return text.str();
}

int Item::getClicks() const {
    return clicks;
}
// The count is stored unchecked; Player::isPurchaseCount() knows the limits.
void Item::setClicks(int count) {
    clicks = count;
}
int Item::getMaxClicks() const {
    return maxClicks;
}
void Item::setMaxClicks(int count) {
    maxClicks = count;
}
int Item::getIconFrame() const {
    return iconFrame;
}
void Item::setPercentage(int percent) {
    percentage = percent;
}
void Item::setEnablePercentage(bool on) {
    enablePercentage = on;
}
std::string Item::getName() {
    return name;
}
