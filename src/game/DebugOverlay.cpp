#include "game/Game.h"

#include "QV.h"
#include "QV_Font.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <sstream>

namespace {
// One more than the highest k that debugLine() is asked for; a further line there also needs this
// count raised.
constexpr int DEBUG_LINES = 5;
} // namespace

std::string Game::debugLine(int k) {
    Stage* stage = stages[currentStage];
    std::stringstream line;
    switch (k) {
    case 0:
        line << "FPS: " << fps;
        break;
    case 1:
        line << "Version: " << QV::version();
        break;
    case 2:
        line << "Angles: " << player->getCannonAngle(0) << " " << player->getCannonAngle(1);
        break;
    case 3:
        line << "Scroll X,Y: " << stage->getScrollX() << " " << stage->getScrollY();
        break;
    default:
        // Indices first, then the numbers counted from 1: stage 2, wave 0 reads "Stage 2-0 (3-1)".
        line << "Stage " << currentStage << "-" << currentWave << " (" << currentStage + 1 << "-"
             << currentWave + 1 << ") Enemies remaining: " << remainingEnemies;
        break;
    }
    return line.str();
}

// The read-out over the play screen: frame rate, version, cannon angles, camera, stage, wave
// and enemies left; then the collision outlines of the stage and of every armed object.
void Game::showDebug() {
    const int lh = font->getLineHeight();
    for (int k = 0; k < DEBUG_LINES; ++k) {
        QV_Util::printText(font->getFont(), debugLine(k), 0, k * lh, 255, 255, 255);
    }

    stages[currentStage]->debug();
    player->QV_Sprite::debug();
    player->getShield()->QV_Sprite::debug();
    player->getMissileLauncher()->debug();
    raiders.forEachCraft([](auto* craft) {
        craft->QV_Sprite::debug();
        craft->getShield()->QV_Sprite::debug();
    });
}
