#include "game/Game.h"

#include "QV.h"
#include "QV_Font.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "enemies/Armadillo.h"
#include "enemies/Bandit.h"
#include "enemies/Cruiser.h"
#include "enemies/Hunter.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <sstream>

// The read-out over the play screen: frame rate, version, cannon angles, camera, stage, wave
// and enemies left; then the collision outlines of the stage and of every armed object.
void Game::showDebug() {
    Stage* stage = stages[currentStage];
    std::stringstream lines[5];
    lines[0] << "FPS: " << fps;
    lines[1] << "Version: " << QV::version();
    lines[2] << "Angles: " << player->getCannonAngle(0) << " " << player->getCannonAngle(1);
    lines[3] << "Scroll X,Y: " << stage->getScrollX() << " " << stage->getScrollY();
    lines[4] << "Stage " << currentStage << "-" << currentWave << " (" << currentStage + 1 << "-"
             << currentWave + 1 << ") Enemies remaining: " << remainingEnemies;
    const int lh = font->getLineHeight();
    for (int k = 0; k < 5; ++k) {
        QV_Util::printText(font->getFont(), lines[k].str(), 0, k * lh, 255, 255, 255);
    }

    stage->debug();
    player->QV_Sprite::debug();
    player->getShield()->QV_Sprite::debug();
    player->getMissileLauncher()->debug();
    forEachCraft([](auto* craft) {
        craft->QV_Sprite::debug();
        craft->getShield()->QV_Sprite::debug();
    });
}
