/*
 * Picks a craft to aim at: the favourite while it flies, at whatever distance, otherwise the
 * nearest flying candidate. It stores plain pointers and deletes none, so the craft must outlive
 * their use here.
 */
#include "combat/MissileTargetChooser.h"

#include "combat/Object.h"

MissileTargetChooser::MissileTargetChooser() : favouriteP(nullptr) {}

void MissileTargetChooser::setFavouriteP(Object* craft) {
    favouriteP = craft;
}

void MissileTargetChooser::addCandidate(Object* craft) {
    candidates.push_back(craft);
}

bool MissileTargetChooser::flies(Object* craft) {
    return craft->getEnable() && craft->getHealth() > 0;
}

Object* MissileTargetChooser::choose(float fromX, float fromY) {
    if (favouriteP != nullptr && flies(favouriteP)) {
        return favouriteP;
    }
    Object* nearest = nullptr;
    float nearestSquare = 0;
    for (Object* craft : candidates) {
        if (!flies(craft)) {
            continue;
        }
        const float dx = craft->getX() - fromX;
        const float dy = craft->getY() - fromY;
        const float square = dx * dx + dy * dy;
        // The null test admits the first craft, since no square is below the initial 0. On a tie
        // the earlier candidate stays.
        if (nearest == nullptr || square < nearestSquare) {
            nearest = craft;
            nearestSquare = square;
        }
    }
    // Null when nothing flies.
    return nearest;
}
