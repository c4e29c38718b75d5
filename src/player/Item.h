// Item: one shop upgrade of the base's catalogue: its price, how often it has been bought
// and may still be upgraded, the percentage it shows per purchase, and its eleven text slots
// (three lines for each purchase state, then two general lines). The base owns the ten records
// and applies their effects (Player::applyItem) when the shop sells them.
#pragma once

#include <string>

class Item {
  public:
    // Slots 0-2 show while not bought, 3-5 while bought and upgradable, 6-8 once fully
    // upgraded; 9 and 10 always.
    static constexpr int DESCRIPTION_SLOTS = 11;
    static constexpr int GROUP_LINES = 3;
    static constexpr int FIRST_GENERAL_SLOT = 9;

    Item(std::string name, int baseCost, int iconFrame);
    // A new game: not bought, ten upgrades allowed, 10 percent shown per purchase, no texts.
    void reset();

    // Every purchase made raises the price by half the base price, whole coins.
    int getCost() const;
    // One purchase; clicks stop at maxClicks + 1, fully upgraded.
    void click();
    // Line i of the current purchase state's group, or a general line for i of 9 and 10.
    // An index that names no slot reads "".
    std::string getDescription(int i);
    // Writes slot i directly, whatever the purchase state; an index outside the slots is ignored.
    void setDescription(int i, std::string text);
    // "<clicks x percentage>%" while bought and upgradable with percentages shown, else "".
    std::string getPercentageString();

    int getClicks() const;
    void setClicks(int count);
    int getMaxClicks() const;
    void setMaxClicks(int count);
    int getIconFrame() const;
    void setPercentage(int percent);
    void setEnablePercentage(bool on);
    std::string getName();

  private:
    bool isUpgradable() const;

    int clicks;
    int maxClicks;
    int baseCost;
    int iconFrame;
    int percentage;
    bool enablePercentage;
    std::string name;
    std::string description[DESCRIPTION_SLOTS];
};
