#include "game/Game.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Sample.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "enemies/Armadillo.h"
#include "enemies/Bandit.h"
#include "enemies/Cruiser.h"
#include "enemies/Hunter.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <string>

namespace {
// Progress added by each group of files, in percent of the loading bar.
constexpr int PROGRESS_PER_STAGE = 6;
constexpr int PROGRESS_MUSIC = 14;
constexpr int PROGRESS_SOUNDS = 6;
constexpr int PROGRESS_OBJECTS = 8;
constexpr int LOADER_BAR_HEIGHT = 20; // pixels
constexpr int LOADER_BAR_TOP = 1;
constexpr float LOADER_PAUSE = 0.1f; // seconds the full bar stays before the fade
constexpr int WEAPON_SOUNDS = 7;     // cannon0.ogg .. cannon6.ogg, entries 0..6
// The panel's place: along the bottom of a 1024 x 768 screen.
constexpr float OSD_X = 0;
constexpr float OSD_Y = 672;
// The selection cursor loops over its 7 frames, each held 7 frames.
constexpr int CURSOR_LAST_FRAME = 6;
constexpr int CURSOR_FRAME_DELAY = 7;

QV_Sprite* loadSheet(const std::string& name, QV_Display* display) {
    return new QV_Sprite(QV::objectPath() + name, display, 0, 0, nullptr, QV_Sprite::HIT_BOX);
}

// Entry 0 of a pool loads the kind's image; the others share it through entry 0 as template.
template <class Craft, int Count>
void buildPool(Craft* (&pool)[Count], const std::string& image, QV_Display* display, QV_Sprite* particles,
               QV_Sprite* cannons, QV_Sprite* shield, QV_Sprite* lights) {
    pool[0] = new Craft(QV::objectPath() + image, display, particles, cannons, shield, lights, nullptr);
    for (int i = 1; i < Count; ++i) {
        pool[i] = new Craft("", display, particles, cannons, shield, lights, pool[0]);
    }
}
} // namespace

void Game::loadingFrame(const char* text) {
    ++loadingFrames;
    QV_Util::loader(loaderBitmap->getBitmap(), font->getFont(), text, loadingProgress, screenWidth,
                    LOADER_BAR_HEIGHT, LOADER_BAR_TOP, 255, 255, 255);
}

void Game::initGame() {
    loaderBitmap = new QV_Bitmap(QV::dataPath() + "loader.png", display, nullptr);
    loadingProgress = 0;
    loadingFrame("Loading stages ...");
    menuBitmap = new QV_Bitmap(QV::dataPath() + "menu.png", display, nullptr);
    stageMapSprite = loadSheet("stagemap.png", display);
    cursorSprite = loadSheet("cursor.png", display);
    iconsSprite = loadSheet("icons.png", display);
    shopBitmap = new QV_Bitmap(QV::dataPath() + "shop.png", display, nullptr);
    osd = new Osd(QV::dataPath() + "osd.png", display, iconsSprite);
    for (int i = 0; i < TOTAL_STAGES; ++i) {
        stages[i] = new Stage(QV::stagePath(i), display);
        loadingProgress += PROGRESS_PER_STAGE;
        loadingFrame("Loading stages ...");
    }

    loadingFrame("Loading musics ...");
    samples[SAMPLE_MENU_MUSIC] = new QV_Sample(QV::musicPath() + "menu.ogg", audio, nullptr);
    loadingProgress += PROGRESS_MUSIC;
    loadingFrame("Loading musics ...");

    loadingFrame("Loading sounds ...");
    for (int i = 0; i < WEAPON_SOUNDS; ++i) {
        samples[i] = new QV_Sample(QV::soundPath() + "cannon" + std::to_string(i) + ".ogg", audio, nullptr);
    }
    samples[SAMPLE_METAL_HIT] = new QV_Sample(QV::soundPath() + "metal_hit.ogg", audio, nullptr);
    samples[SAMPLE_SHIELD_HIT] = new QV_Sample(QV::soundPath() + "shield_hit.ogg", audio, nullptr);
    samples[SAMPLE_MENU_CLICK] = new QV_Sample(QV::soundPath() + "menu.ogg", audio, nullptr);
    loadingProgress += PROGRESS_SOUNDS;
    loadingFrame("Loading sounds ...");

    loadingFrame("Loading objects ...");
    menuFont = new QV_Font(QV::dataPath() + "font_menu.png", display);
    tinyFont = new QV_Font(QV::dataPath() + "font_tiny.png", display);
    particlesSprite = loadSheet("particles.png", display);
    cannonsSprite = loadSheet("cannons.png", display);
    shieldsBigSprite = loadSheet("shields_big.png", display);
    shieldsMediumSprite = loadSheet("shields_medium.png", display);
    shieldsLittleSprite = loadSheet("shields_little.png", display);
    lightsSprite = loadSheet("lights.png", display);
    playerCannonSprite = loadSheet("player/cannon.png", display);
    player = new Player(QV::objectPath() + "player/base.png", display, this, particlesSprite, playerCannonSprite,
                        shieldsBigSprite, lightsSprite, samples);
    loadEnemies();
    loadingProgress += PROGRESS_OBJECTS;
    loadingFrame("Loading objects ...");
    loadingFrame("Loading objects ...");

    QV_Util::wait(LOADER_PAUSE);
    delete loaderBitmap;
    loaderBitmap = nullptr;
    maxStage = 0;
    currentWave = 0;
    currentStage = 0;
    remainingEnemies = 0;
    coins = 0;
    cursor = 0;
    menuPage = 0;
    wireObjects();
    Screen::fadeOut(display);
}

void Game::loadEnemies() {
    buildPool(hunters, "enemies/hunter.png", display, particlesSprite, cannonsSprite, shieldsLittleSprite,
              lightsSprite);
    buildPool(armadillos, "enemies/armadillo.png", display, particlesSprite, cannonsSprite, shieldsLittleSprite,
              lightsSprite);
    buildPool(bandits, "enemies/bandit.png", display, particlesSprite, cannonsSprite, shieldsLittleSprite,
              lightsSprite);
    buildPool(cruisers, "enemies/cruiser.png", display, particlesSprite, cannonsSprite, shieldsMediumSprite,
              lightsSprite);
}

void Game::wireObjects() {
    player->setScoreP(&score);
    player->setRemainingEnemiesP(&remainingEnemies);
    player->setHuntersP(hunters);
    player->setArmadillosP(armadillos);
    player->setBanditsP(bandits);
    player->setCruisersP(cruisers);
    forEachCraft([this](auto* craft) {
        craft->setPlayerP(player);
        craft->setSamplesP(samples);
    });
    updateStagePointers();
    cursorSprite->startAnimation(0, CURSOR_LAST_FRAME, CURSOR_FRAME_DELAY);
    osd->setX(OSD_X);
    osd->setY(OSD_Y);
    osd->setPlayerP(player);
    osd->setScoreP(&score);
    osd->setCoinsP(&coins);
}
