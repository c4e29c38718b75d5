/*
 * Runs the real game one frame at a time so that its cost can be measured. A set-up method puts
 * the inherited game state into a known load and feeds the keys as held; frame() or pacedFrame()
 * then advances it, topping up the base's hull before each step so that play goes on. The flag
 * immortalCraft, which the set-ups switch, decides whether the craft are topped up too.
 * loadAndShowIntro() has to come before any set-up, since it does the loading.
 */
#include "BenchGame.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "enemies/RaiderPools.h"
#include "game/GameState.h"
#include "pack/BasePlace.h"
#include "pack/Catalogue.h"
#include "player/Player.h"
#include "world/Stage.h"

#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int RESOLUTION = 2; // 1024 x 768, as main starts the game
constexpr bool FULLSCREEN = true;

constexpr int LAUNCHER_INSTALLED = Catalogue::UNLISTED_WEAPON; // the launcher's weapon once bought
// The maximum load's launcher fires whenever a missile is free: all ten stay in flight.
constexpr int LAUNCHER_RELOAD = 1;
// Hull and shield points that no frame of the benchmark can wear down.
constexpr int UNBREAKABLE = 1000000;

// The maximum load's craft start evenly spread on a ring around the base, world pixels.
constexpr float FULL_TURN = 6.2831853f; // radians
constexpr float RING_CENTRE_X = BasePlace::X;
// The ring is an ellipse: y runs from 450 - 350 = 100 to 450 + 350 = 800, and x reaches 700 to
// either side of the base.
constexpr float RING_CENTRE_Y = 450;
constexpr float RING_RADIUS_X = 700;
constexpr float RING_RADIUS_Y = 350;

// The typical wave: stage 2, wave 5 (indexes from 0).
constexpr int TYPICAL_STAGE = 1;
constexpr int TYPICAL_WAVE = 4;

} // namespace

BenchGame::BenchGame() : Game(RESOLUTION, FULLSCREEN), immortalCraft(false) {
    display->setFadeEnabled(false);
}

void BenchGame::loadAndShowIntro() {
    initGame();
    state = GameState::STATE_INTRO;
    timer->start();
    frame();
}

void BenchGame::keepPlaying() {
    // Measured play must not end: the base is refilled, at maximum load the craft too.
    player->setHealth(player->getMaxHealth());
    if (immortalCraft) {
        keepCraftAlive();
    }
}

void BenchGame::frame() {
    getStartTime();
    QV_Util::clearColor(0, 0, 0);
    keyboard->feedNothing();
    keepPlaying();
    runState();
    drawToDisplay();
}

void BenchGame::pacedFrame() {
    keepPlaying();
    runFrame();
}

// Calls neither keepPlaying() nor runState(), so play stands still however many of these are
// timed.
void BenchGame::blankFrame() {
    QV_Util::clearColor(0, 0, 0);
    display->flip();
}

bool BenchGame::saveFrame(const std::string& path) {
    getStartTime();
    QV_Util::clearColor(0, 0, 0);
    keyboard->feedNothing();
    keepPlaying();
    runState();
    // The picture is taken after the state has drawn and before drawToDisplay(), because a back
    // buffer's contents cannot be relied on once it has been flipped.
    const bool saved = al_save_bitmap(path.c_str(), al_get_backbuffer(display->getDisplay()));
    drawToDisplay();
    return saved;
}

double BenchGame::firstSwapTime() {
    return display->getFirstSwapTime();
}

double BenchGame::lastSwapTime() {
    return display->getLastSwapTime();
}

bool BenchGame::isPlaying() {
    return state == GameState::STATE_PLAY;
}

void BenchGame::pause() {
    pauseScreen.open(false);
}

void BenchGame::goOn() {
    pauseScreen.close();
}

bool BenchGame::isScreenOf(int width, int height) {
    // Left unset on purpose: the && below reads it only when the call has filled it in.
    ALLEGRO_MONITOR_INFO screen;
    return al_get_monitor_info(0, &screen) && screen.x2 - screen.x1 == width &&
           screen.y2 - screen.y1 == height;
}

bool BenchGame::showFullScreen(bool on) {
    if (!display->setFullscreen(on)) {
        return false;
    }
    ALLEGRO_MONITOR_INFO screen;
    // The width to expect: the first monitor's when full screen, the windowed width otherwise or
    // when the monitor cannot be queried. Only widths are compared, not heights.
    const int width =
        on && al_get_monitor_info(0, &screen) ? screen.x2 - screen.x1 : display->getWindowedWidth();
    return display->getWindowWidth() == width;
}

// Feeds a key-down with no key-up after it, so the key counts as held until the keys are cleared.
void BenchGame::holdKey(int key) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = key;
    keyboard->feedEvent(event);
}

void BenchGame::setUpMaximumLoad() {
    gameStart();
    currentStage = 0;
    currentWave = 0;
    updateStagePointers();
    readyStage();
    resetScroll();
    player->restart();
    player->changeWeapon(Catalogue::FLAME_CANNON, 0);
    player->changeWeapon(Catalogue::FLAME_CANNON, 1);
    MissileLauncher* launcher = player->getMissileLauncher();
    launcher->setWeapon(LAUNCHER_INSTALLED);
    launcher->setReloadTime(LAUNCHER_RELOAD);

    int index = 0;
    const int total = RaiderPools::TOTAL_CRAFT;
    raiders.forEachCraft([&](auto* craft) {
        craft->restart(true);
        craft->activateShield(true);
        // The index runs on across the pools, so all craft share one ring. Index 0 has turn 0 and
        // starts 700 to the right of the centre at y 450; a craft a quarter of the way through has
        // sine 1 and starts at y 800.
        const float turn = FULL_TURN * static_cast<float>(index) / static_cast<float>(total);
        craft->setX(RING_CENTRE_X + RING_RADIUS_X * std::cos(turn));
        craft->setY(RING_CENTRE_Y + RING_RADIUS_Y * std::sin(turn));
        ++index;
    });
    immortalCraft = true;
    remainingEnemies = total;
    state = GameState::STATE_PLAY;
    const int held[] = {keyFire1, keyFire2, keyFire3, keyLeft};
    for (int key : held) {
        holdKey(key);
    }
}

void BenchGame::keepCraftAlive() {
    raiders.forEachCraft([](auto* craft) {
        craft->setHealth(UNBREAKABLE);
        craft->getShield()->setHealth(UNBREAKABLE);
    });
}

void BenchGame::setUpTypicalWave() {
    // The same game object may come here straight from the maximum load, whose flag would
    // otherwise keep this wave's craft from falling.
    immortalCraft = false;
    gameStart();
    currentStage = TYPICAL_STAGE;
    currentWave = TYPICAL_WAVE;
    updateStagePointers();
    player->changeWeapon(Catalogue::FAST_CANNON, 0);
    player->changeWeapon(Catalogue::FAST_CANNON, 1);
    player->activateShield(true);
    state = GameState::STATE_START_WAVE;
    holdKey(keyEnter);
    runState(); // the announcement arms the wave and clears the keys
    const int held[] = {keyFire1, keyLeft};
    for (int key : held) {
        holdKey(key);
    }
}

// Really advances play by one update, without drawing it; each call moves the world on.
double BenchGame::timedUpdate() {
    const auto start = std::chrono::steady_clock::now();
    updatePlay();
    // Converting to a floating-point duration keeps fractions of a microsecond.
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

BenchGame::Load BenchGame::countLoad() {
    Load load{0, 0, 0};
    auto countBullets = [&load](Object* craft) {
        for (int c = 0; c < craft->getTotalCannons(); ++c) {
            Bullet** bullets = craft->getCannon(c)->getBulletsP();
            for (int b = 0; b < craft->getTotalBullets(c); ++b) {
                load.bullets += bullets[b]->getAction() != Bullet::Action::NONE ? 1 : 0;
            }
        }
    };
    countBullets(player);
    raiders.forEachCraft([&](auto* craft) {
        load.craft += craft->getEnable() ? 1 : 0;
        // Counted whether or not the craft is enabled, so bullets still in flight from a craft out
        // of play are included.
        countBullets(craft);
    });
    MissileLauncher* launcher = player->getMissileLauncher();
    for (int m = 0; m < launcher->getTotalMissiles(); ++m) {
        load.missiles += launcher->getMissilesP()[m]->getAction() != Missile::Action::NONE ? 1 : 0;
    }
    return load;
}

void BenchGame::setUpLastingTypicalWave() {
    setUpTypicalWave();
    // Has to follow setUpTypicalWave(), which clears the flag.
    immortalCraft = true;
}
