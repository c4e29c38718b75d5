#include "game/Game.h"

#include "QV.h"
#include "QV_Font.h"

void Game::initGame() {
    menuFont = new QV_Font(QV::dataPath() + "font_menu.png", display);
    tinyFont = new QV_Font(QV::dataPath() + "font_tiny.png", display);
    maxStage = 0;
    currentWave = 0;
    currentStage = 0;
    remainingEnemies = 0;
    coins = 0;
    cursor = 0;
    menuPage = 0;
}
