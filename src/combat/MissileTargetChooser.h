// MissileTargetChooser: decides which craft the base's missiles home on, among armed objects
// that the game lists once at loading: its favourite while that one flies, else the nearest
// candidate that flies. Owns its list of pointers, not the craft.
#pragma once

#include <vector>

class Object;

class MissileTargetChooser {
  public:
    MissileTargetChooser();

    // At loading: the craft chosen before any other while it flies; null for none. Not owned.
    void setFavouriteP(Object* craft);
    // At loading: one more craft that missiles strike. Of two candidates at the same distance,
    // the one added first is chosen.
    void addCandidate(Object* craft);
    // For a missile at (fromX, fromY), world pixels: the favourite while it flies, else the
    // nearest candidate that flies; null when none does. A craft flies while it is enabled and
    // its hull is above 0: a falling wreck does not.
    Object* choose(float fromX, float fromY);

  private:
    static bool flies(Object* craft);

    Object* favouriteP;
    std::vector<Object*> candidates; // filled at loading only: no allocation during play
};
