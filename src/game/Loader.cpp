#include "game/Game.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Preload.h"
#include "QV_Sample.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "enemies/Armadillo.h"
#include "enemies/Bandit.h"
#include "enemies/Cruiser.h"
#include "enemies/Hunter.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "pack/IconFrames.h"
#include "pack/StageMapFrames.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <string>

namespace {
// Progress added by each group of files, in percent of the loading bar.
constexpr int PROGRESS_PER_STAGE = 6;
constexpr int PROGRESS_MUSIC = 14;
constexpr int PROGRESS_SOUNDS = 6;
constexpr int PROGRESS_OBJECTS = 8;
// The bar fills the slot of the gauge that the loading picture paints, and the text stands on
// the gauge's line below it (pixels of the 1024 x 768 picture).
constexpr QV_Util::LoaderLayout LOADER_LAYOUT = {272, 646, 480, 14, 670};
// The bar's colour: the gold of the panels' edges.
constexpr int LOADER_RED = 255;
constexpr int LOADER_GREEN = 176;
constexpr int LOADER_BLUE = 64;
constexpr float LOADER_PAUSE = 0.1f; // seconds the full bar stays before the fade
constexpr int WEAPON_SOUNDS = 7;     // cannon0.ogg .. cannon6.ogg, entries 0..6
// The panel's place: along the bottom of a 1024 x 768 screen.
constexpr float OSD_X = 0;
constexpr float OSD_Y = 672;
// The selection cursor loops over its 7 frames, each held 7 frames.
constexpr int CURSOR_LAST_FRAME = 6;
constexpr int CURSOR_FRAME_DELAY = 7;

// The files loaded, below their folders (QV's paths).
constexpr const char* LOADER_IMAGE = "loader.png";
constexpr const char* MENU_IMAGE = "menu.png";
constexpr const char* SHOP_IMAGE = "shop.png";
constexpr const char* OSD_IMAGE = "osd.png";
constexpr const char* STAGE_MAP_SHEET = "stagemap.png";
constexpr const char* CURSOR_SHEET = "cursor.png";
constexpr const char* ICONS_SHEET = "icons.png";
constexpr const char* PARTICLES_SHEET = "particles.png";
constexpr const char* CANNONS_SHEET = "cannons.png";
constexpr const char* SHIELDS_BIG_SHEET = "shields_big.png";
constexpr const char* SHIELDS_MEDIUM_SHEET = "shields_medium.png";
constexpr const char* SHIELDS_LITTLE_SHEET = "shields_little.png";
constexpr const char* LIGHTS_SHEET = "lights.png";
constexpr const char* PLAYER_CANNON_SHEET = "player/cannon.png";
constexpr const char* BASE_IMAGE = "player/base.png";
constexpr const char* HUNTER_IMAGE = "enemies/hunter.png";
constexpr const char* ARMADILLO_IMAGE = "enemies/armadillo.png";
constexpr const char* BANDIT_IMAGE = "enemies/bandit.png";
constexpr const char* CRUISER_IMAGE = "enemies/cruiser.png";
constexpr const char* MENU_MUSIC = "menu.ogg";
constexpr const char* PLAY_MUSIC = "play.ogg";
// Further effects, by their entry of the sound table.
struct EffectFile {
    int entry;
    const char* name;
};
constexpr EffectFile EFFECT_SOUNDS[] = {
    {Object::SAMPLE_METAL_HIT, "metal_hit.ogg"},
    {Object::SAMPLE_SHIELD_HIT, "shield_hit.ogg"},
    {Game::SAMPLE_MENU_CLICK, "menu.ogg"},
    {Object::SAMPLE_EXPLOSION_SMALL, "explosion_small.ogg"},
    {Object::SAMPLE_EXPLOSION_MEDIUM, "explosion_medium.ogg"},
    {Object::SAMPLE_EXPLOSION_LARGE, "explosion_large.ogg"},
    {Object::SAMPLE_ENEMY_FIRE, "enemy_fire.ogg"},
    {Game::SAMPLE_PURCHASE, "purchase.ogg"},
    {Game::SAMPLE_WAVE_END, "wave_end.ogg"},
    {Game::SAMPLE_GAME_OVER, "game_over.ogg"},
};

std::string weaponSoundPath(int weapon) {
    return QV::soundPath() + "cannon" + std::to_string(weapon) + ".ogg";
}

QV_Sprite* loadSheet(const std::string& name, QV_Display* display) {
    return new QV_Sprite(QV::objectPath() + name, display, 0, 0, nullptr, QV_Sprite::HIT_BOX);
}

// Entry 0 of a pool loads the kind's image; the others share it through entry 0 as template.
template <class Craft, int Count>
void buildPool(Craft* (&pool)[Count], Object* (&armed)[Count], const std::string& image, QV_Display* display,
               QV_Sprite* particles, QV_Sprite* cannons, QV_Sprite* shield, QV_Sprite* lights) {
    pool[0] = new Craft(QV::objectPath() + image, display, particles, cannons, shield, lights, nullptr);
    for (int i = 1; i < Count; ++i) {
        pool[i] = new Craft("", display, particles, cannons, shield, lights, pool[0]);
    }
    for (int i = 0; i < Count; ++i) {
        armed[i] = pool[i];
    }
}
} // namespace

QV_Game::LoadList Game::loadList() {
    LoadList list;
    // In the order initGame() asks for them, the loading screen's own picture first.
    for (const char* name : {LOADER_IMAGE, MENU_IMAGE}) {
        list.images.push_back(QV::dataPath() + name);
    }
    for (const char* name : {STAGE_MAP_SHEET, CURSOR_SHEET, ICONS_SHEET}) {
        list.images.push_back(QV::objectPath() + name);
    }
    for (const char* name : {SHOP_IMAGE, OSD_IMAGE}) {
        list.images.push_back(QV::dataPath() + name);
    }
    for (int i = 0; i < TOTAL_STAGES; ++i) {
        for (const std::string& path : Stage::imagePaths(QV::stagePath(i))) {
            list.images.push_back(path);
        }
    }
    for (const char* name : {PARTICLES_SHEET, CANNONS_SHEET, SHIELDS_BIG_SHEET, SHIELDS_MEDIUM_SHEET,
                             SHIELDS_LITTLE_SHEET, LIGHTS_SHEET, PLAYER_CANNON_SHEET, BASE_IMAGE,
                             HUNTER_IMAGE, ARMADILLO_IMAGE, BANDIT_IMAGE, CRUISER_IMAGE}) {
        list.images.push_back(QV::objectPath() + name);
    }
    // Not the music: it is streamed from its file as it plays, never decoded whole.
    for (int i = 0; i < WEAPON_SOUNDS; ++i) {
        list.samples.push_back(weaponSoundPath(i));
    }
    for (const EffectFile& effect : EFFECT_SOUNDS) {
        list.samples.push_back(QV::soundPath() + effect.name);
    }
    return list;
}

void Game::loadingFrame(const char* text) {
    ++loadingFrames;
    QV_Util::loader(loaderBitmap->getBitmap(), font->getFont(), text, loadingProgress, LOADER_LAYOUT,
                    LOADER_RED, LOADER_GREEN, LOADER_BLUE);
    display->flip();
}

void Game::initGame() {
    loaderBitmap = new QV_Bitmap(QV::dataPath() + LOADER_IMAGE, display, nullptr);
    loadingProgress = 0;
    loadingFrame("Loading stages ...");
    menuBitmap = new QV_Bitmap(QV::dataPath() + MENU_IMAGE, display, nullptr);
    // Frames are not checked when drawn: a sheet with fewer than the pack promises is refused now.
    stageMapSprite = loadSheet(STAGE_MAP_SHEET, display);
    stageMapSprite->requireFrames(StageMapFrames::FRAMES);
    cursorSprite = loadSheet(CURSOR_SHEET, display);
    cursorSprite->requireFrames(CURSOR_LAST_FRAME + 1);
    iconsSprite = loadSheet(ICONS_SHEET, display);
    iconsSprite->requireFrames(IconFrames::FRAMES);
    shopBitmap = new QV_Bitmap(QV::dataPath() + SHOP_IMAGE, display, nullptr);
    osd = new Osd(QV::dataPath() + OSD_IMAGE, display, iconsSprite);
    for (int i = 0; i < TOTAL_STAGES; ++i) {
        stages[i] = new Stage(QV::stagePath(i), display);
        loadingProgress += PROGRESS_PER_STAGE;
        loadingFrame("Loading stages ...");
    }

    loadingFrame("Loading music ...");
    // Both pieces are held the same way: compressed, streamed at the music volume, off the pool.
    samples[SAMPLE_MENU_MUSIC] = new QV_Sample(QV::musicPath() + MENU_MUSIC, audio, QV_Audio::MUSIC);
    samples[SAMPLE_PLAY_MUSIC] = new QV_Sample(QV::musicPath() + PLAY_MUSIC, audio, QV_Audio::MUSIC);
    loadingProgress += PROGRESS_MUSIC;
    loadingFrame("Loading music ...");

    loadingFrame("Loading sounds ...");
    for (int i = 0; i < WEAPON_SOUNDS; ++i) {
        samples[i] = new QV_Sample(weaponSoundPath(i), audio, nullptr);
    }
    for (const EffectFile& effect : EFFECT_SOUNDS) {
        samples[effect.entry] = new QV_Sample(QV::soundPath() + effect.name, audio, nullptr);
    }
    loadingProgress += PROGRESS_SOUNDS;
    loadingFrame("Loading sounds ...");

    loadingFrame("Loading objects ...");
    menuFont = new QV_Font(QV::dataPath() + "font_menu.png", display);
    tinyFont = new QV_Font(QV::dataPath() + "font_tiny.png", display);
    particlesSprite = loadSheet(PARTICLES_SHEET, display);
    cannonsSprite = loadSheet(CANNONS_SHEET, display);
    shieldsBigSprite = loadSheet(SHIELDS_BIG_SHEET, display);
    shieldsMediumSprite = loadSheet(SHIELDS_MEDIUM_SHEET, display);
    shieldsLittleSprite = loadSheet(SHIELDS_LITTLE_SHEET, display);
    lightsSprite = loadSheet(LIGHTS_SHEET, display);
    playerCannonSprite = loadSheet(PLAYER_CANNON_SHEET, display);
    player = new Player(QV::objectPath() + BASE_IMAGE, display, this, particlesSprite, playerCannonSprite,
                        shieldsBigSprite, lightsSprite, samples);
    loadEnemies();
    loadingProgress += PROGRESS_OBJECTS;
    loadingFrame("Loading objects ...");
    loadingFrame("Loading objects ...");

    highScores.load(QV::highScoresFile());

    // Everything asked for has been handed out: the workers end here, before play.
    QV_Preload::finish();
    QV_Util::keepFreedMemory();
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
    buildPool(hunters, armedHunters, HUNTER_IMAGE, display, particlesSprite, cannonsSprite,
              shieldsLittleSprite, lightsSprite);
    buildPool(armadillos, armedArmadillos, ARMADILLO_IMAGE, display, particlesSprite, cannonsSprite,
              shieldsLittleSprite, lightsSprite);
    buildPool(bandits, armedBandits, BANDIT_IMAGE, display, particlesSprite, cannonsSprite,
              shieldsLittleSprite, lightsSprite);
    buildPool(cruisers, armedCruisers, CRUISER_IMAGE, display, particlesSprite, cannonsSprite,
              shieldsMediumSprite, lightsSprite);
}

void Game::wireObjects() {
    player->setScoreP(&score);
    player->setRemainingEnemiesP(&remainingEnemies);
    player->setHuntersP(armedHunters, Hunter::POOL_SIZE);
    player->setArmadillosP(armedArmadillos, Armadillo::POOL_SIZE);
    player->setBanditsP(armedBandits, Bandit::POOL_SIZE);
    player->setCruisersP(armedCruisers, Cruiser::POOL_SIZE);
    forEachCraft([this](auto* craft) {
        craft->setPlayerP(player);
        craft->setSamplesP(samples);
        if (craft->isStruckByMissiles()) {
            missileTargets.addCandidate(craft);
        }
    });
    missileTargets.setFavouriteP(armadillos[0]);
    player->setMissileTargetChooserP(&missileTargets);
    updateStagePointers();
    cursorSprite->startAnimation(0, CURSOR_LAST_FRAME, CURSOR_FRAME_DELAY);
    osd->setX(OSD_X);
    osd->setY(OSD_Y);
    osd->setPlayerP(player);
    osd->setScoreP(&score);
    osd->setCoinsP(&coins);
}
