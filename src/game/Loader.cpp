#include "game/Game.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Preload.h"
#include "QV_Sample.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "pack/CursorFrames.h"
#include "pack/IconFrames.h"
#include "pack/PackFiles.h"
#include "pack/ScreenLayout.h"
#include "pack/StageMapFrames.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {
// Progress added by each group of files, in percent of the loading bar.
constexpr int PROGRESS_PER_STAGE = 6;
constexpr int PROGRESS_MUSIC = 14;
constexpr int PROGRESS_SOUNDS = 6;
constexpr int PROGRESS_OBJECTS = 8;
// The bar fills the slot of the gauge that the loading picture paints, and the text stands on
// the gauge's line below it.
constexpr QV_Util::LoaderLayout LOADER_LAYOUT = {
    ScreenLayout::LOADING_BAR_X, ScreenLayout::LOADING_BAR_Y, ScreenLayout::LOADING_BAR_WIDTH,
    ScreenLayout::LOADING_BAR_HEIGHT, ScreenLayout::LOADING_TEXT_Y};
// The bar's colour: the gold of the panels' edges.
constexpr int LOADER_RED = 255;
constexpr int LOADER_GREEN = 176;
constexpr int LOADER_BLUE = 64;
constexpr float LOADER_PAUSE = 0.1f; // seconds the full bar stays before the fade
// The panel's place: along the bottom of the screen its picture is painted for.
constexpr float OSD_X = 0;
constexpr float OSD_Y = ScreenLayout::PANEL_TOP;
// The selection cursor loops over its frames, each held 7 frames.
constexpr int CURSOR_LAST_FRAME = CursorFrames::FRAMES - 1;
constexpr int CURSOR_FRAME_DELAY = 7;

// How the loader reads a file of the pack.
enum class Read {
    PICTURE, // a picture, decoded ahead
    SHEET,   // a sprite sheet's picture, named by the sheet's stem, decoded ahead
    MUSIC,   // a piece of music, streamed as it plays: not decoded ahead
    SOUND,   // a sound effect, decoded ahead
    FONT,    // a font, which only its own reader opens
};
// The files that initGame() asks for by name.
enum File {
    LOADER_IMAGE,
    MENU_IMAGE,
    STAGE_MAP_SHEET,
    CURSOR_SHEET,
    ICONS_SHEET,
    SHOP_IMAGE,
    OSD_IMAGE,
    MENU_FONT,
    TINY_FONT,
    PARTICLES_SHEET,
    CANNONS_SHEET,
    SHIELDS_BIG_SHEET,
    SHIELDS_MEDIUM_SHEET,
    SHIELDS_LITTLE_SHEET,
    LIGHTS_SHEET,
    PLAYER_CANNON_SHEET,
    BASE_SHEET,
    HUNTER_SHEET,
    ARMADILLO_SHEET,
    BANDIT_SHEET,
    CRUISER_SHEET,
    FILES,
};
// How long a file is held.
enum class Hold {
    RUN,    // from loading on
    SCREEN, // a picture only one screen shows: not loaded with the rest, only for that screen
};
struct PackFile {
    Read read = Read::PICTURE;
    int id = 0;                        // the File of a picture or font; the sound table entry of a sound
    std::string (*folder)() = nullptr; // QV's path of its folder
    const char* name = nullptr;
    Hold hold = Hold::RUN;
};

// The rows of the sound table's entries: a sound effect below sounds/, a piece below musics/.
constexpr PackFile soundFile(Sound entry, const char* name) {
    return {Read::SOUND, SoundTable::index(entry), QV::soundPath, name};
}
constexpr PackFile musicFile(Sound entry, const char* name) {
    return {Read::MUSIC, SoundTable::index(entry), QV::musicPath, name};
}
constexpr PackFile weaponSound(Catalogue::WeaponId weapon) {
    return soundFile(SoundTable::weaponSound(weapon), PackFiles::WEAPON_SOUNDS[weapon]);
}

// Every file of the pack that initGame() loads, in the order it loads them: loadList() queues
// the ones decoded ahead from here, in this order, and initGame() takes every path from here,
// so the files decoded ahead and the files loaded cannot drift apart. The stages' pictures are
// not among them: each is loaded before its stage is played (Game::readyStage); nor are the
// pictures held for their screen only (Game::keepScreenPictures).
constexpr PackFile PACK_FILES[] = {
    {Read::PICTURE, LOADER_IMAGE, QV::dataPath, PackFiles::LOADER_PICTURE},
    {Read::PICTURE, MENU_IMAGE, QV::dataPath, PackFiles::MENU_PICTURE},
    {Read::SHEET, STAGE_MAP_SHEET, QV::objectPath, PackFiles::STAGE_MAP_SHEET, Hold::SCREEN},
    {Read::SHEET, CURSOR_SHEET, QV::objectPath, PackFiles::CURSOR_SHEET},
    {Read::SHEET, ICONS_SHEET, QV::objectPath, PackFiles::ICONS_SHEET},
    {Read::PICTURE, SHOP_IMAGE, QV::dataPath, PackFiles::SHOP_PICTURE, Hold::SCREEN},
    {Read::PICTURE, OSD_IMAGE, QV::dataPath, PackFiles::PANEL_PICTURE},
    musicFile(Sound::MENU_MUSIC, PackFiles::MENU_MUSIC),
    musicFile(Sound::PLAY_MUSIC, PackFiles::PLAY_MUSIC),
    // Entries 0 to 6 of the sound table: the weapons' firing sounds.
    weaponSound(Catalogue::BASIC_CANNON),
    weaponSound(Catalogue::FAST_CANNON),
    weaponSound(Catalogue::LASER_CANNON),
    weaponSound(Catalogue::TRIPLE_CANNON),
    weaponSound(Catalogue::PLASMA_CANNON),
    weaponSound(Catalogue::FLAME_CANNON),
    weaponSound(Catalogue::SHELL_CANNON),
    soundFile(Sound::METAL_HIT, PackFiles::METAL_HIT_SOUND),
    soundFile(Sound::SHIELD_HIT, PackFiles::SHIELD_HIT_SOUND),
    soundFile(Sound::MENU_CLICK, PackFiles::MENU_CLICK_SOUND),
    soundFile(Sound::EXPLOSION_SMALL, PackFiles::EXPLOSION_SMALL_SOUND),
    soundFile(Sound::EXPLOSION_MEDIUM, PackFiles::EXPLOSION_MEDIUM_SOUND),
    soundFile(Sound::EXPLOSION_LARGE, PackFiles::EXPLOSION_LARGE_SOUND),
    soundFile(Sound::ENEMY_FIRE, PackFiles::ENEMY_FIRE_SOUND),
    soundFile(Sound::PURCHASE, PackFiles::PURCHASE_SOUND),
    soundFile(Sound::WAVE_END, PackFiles::WAVE_END_SOUND),
    soundFile(Sound::GAME_OVER, PackFiles::GAME_OVER_SOUND),
    {Read::FONT, MENU_FONT, QV::dataPath, PackFiles::MENU_FONT},
    {Read::FONT, TINY_FONT, QV::dataPath, PackFiles::TINY_FONT},
    {Read::SHEET, PARTICLES_SHEET, QV::objectPath, PackFiles::PARTICLES_SHEET},
    {Read::SHEET, CANNONS_SHEET, QV::objectPath, PackFiles::CANNONS_SHEET},
    {Read::SHEET, SHIELDS_BIG_SHEET, QV::objectPath, PackFiles::SHIELDS_BIG_SHEET},
    {Read::SHEET, SHIELDS_MEDIUM_SHEET, QV::objectPath, PackFiles::SHIELDS_MEDIUM_SHEET},
    {Read::SHEET, SHIELDS_LITTLE_SHEET, QV::objectPath, PackFiles::SHIELDS_LITTLE_SHEET},
    {Read::SHEET, LIGHTS_SHEET, QV::objectPath, PackFiles::LIGHTS_SHEET},
    {Read::SHEET, PLAYER_CANNON_SHEET, QV::objectPath, PackFiles::PLAYER_CANNON_SHEET},
    {Read::SHEET, BASE_SHEET, QV::objectPath, PackFiles::BASE_SHEET},
    {Read::SHEET, HUNTER_SHEET, QV::objectPath, PackFiles::HUNTER_SHEET},
    {Read::SHEET, ARMADILLO_SHEET, QV::objectPath, PackFiles::ARMADILLO_SHEET},
    {Read::SHEET, BANDIT_SHEET, QV::objectPath, PackFiles::BANDIT_SHEET},
    {Read::SHEET, CRUISER_SHEET, QV::objectPath, PackFiles::CRUISER_SHEET},
};

// A row that initGame() asks for by its File.
constexpr bool isNamed(const PackFile& row) {
    return row.read == Read::PICTURE || row.read == Read::SHEET || row.read == Read::FONT;
}

// A row that fills the sound table's entry of its id.
constexpr bool isSound(const PackFile& row) {
    return row.read == Read::MUSIC || row.read == Read::SOUND;
}

// Each of the ids 0 to count - 1 has exactly one row of those that `kind` accepts, and no row of
// those has another id (a sound past the table's end is refused as a missing one is).
constexpr bool oneRowEach(bool (*kind)(const PackFile&), int count) {
    int rowsOfKind = 0;
    for (const PackFile& row : PACK_FILES) {
        rowsOfKind += kind(row) ? 1 : 0;
    }
    if (rowsOfKind != count) {
        return false;
    }
    for (int id = 0; id < count; ++id) {
        int rows = 0;
        for (const PackFile& row : PACK_FILES) {
            rows += kind(row) && row.id == id ? 1 : 0;
        }
        if (rows != 1) {
            return false;
        }
    }
    return true;
}
static_assert(oneRowEach(isNamed, FILES), "initGame() finds each file it names in the table");
static_assert(oneRowEach(isSound, SoundTable::TOTAL), "initGame() fills the whole sound table");

std::string pathOf(const PackFile& row) {
    return row.folder() + row.name + (row.read == Read::SHEET ? PackFiles::SHEET_PICTURE : "");
}

// The path of the file that initGame() names `file`.
std::string path(File file) {
    for (const PackFile& row : PACK_FILES) {
        if (isNamed(row) && row.id == file) {
            return pathOf(row);
        }
    }
    return "";
}

QV_Sprite* loadSheet(File sheet, QV_Display* display) {
    return new QV_Sprite(path(sheet), display, 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
}

} // namespace

QV_Game::LoadList Game::loadList() {
    LoadList list;
    for (const PackFile& row : PACK_FILES) {
        if (row.hold == Hold::SCREEN) {
            continue;
        }
        switch (row.read) {
        case Read::PICTURE:
        case Read::SHEET:
            list.images.push_back(pathOf(row));
            break;
        case Read::SOUND:
            list.samples.push_back(pathOf(row));
            break;
        case Read::MUSIC: // streamed from its file as it plays, never decoded whole
        case Read::FONT:
            break;
        }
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
    loaderBitmap = new QV_Bitmap(path(LOADER_IMAGE), display, nullptr);
    loadingProgress = 0;
    loadingFrame("Loading stages ...");
    openAudio();
    menuBitmap = new QV_Bitmap(path(MENU_IMAGE), display, nullptr);
    // Frames are not checked when drawn: a sheet with fewer than the pack promises is refused now.
    stageMapSprite = new QV_Sprite(path(STAGE_MAP_SHEET), display, 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX,
                                   QV_Sprite::Sheet::LATER);
    stageMapSprite->requireFrames(StageMapFrames::FRAMES);
    cursorSprite = loadSheet(CURSOR_SHEET, display);
    cursorSprite->requireFrames(CURSOR_LAST_FRAME + 1);
    iconsSprite = loadSheet(ICONS_SHEET, display);
    iconsSprite->requireFrames(IconFrames::FRAMES);
    shopBitmap = new QV_Bitmap(display);
    osd = new Osd(path(OSD_IMAGE), display, iconsSprite);
    for (int i = 0; i < TOTAL_STAGES; ++i) {
        stages[i] = new Stage(QV::stagePath(i), display);
        loadingProgress += PROGRESS_PER_STAGE;
        loadingFrame("Loading stages ...");
    }

    loadingFrame("Loading music ...");
    // Both pieces are held the same way: compressed, streamed at the music volume, off the pool.
    for (const PackFile& row : PACK_FILES) {
        if (row.read == Read::MUSIC) {
            samples[static_cast<Sound>(row.id)] = new QV_Sample(pathOf(row), audio, QV_Audio::MUSIC);
        }
    }
    loadingProgress += PROGRESS_MUSIC;
    loadingFrame("Loading music ...");

    loadingFrame("Loading sounds ...");
    for (const PackFile& row : PACK_FILES) {
        if (row.read == Read::SOUND) {
            samples[static_cast<Sound>(row.id)] = new QV_Sample(pathOf(row), audio, nullptr);
        }
    }
    loadingProgress += PROGRESS_SOUNDS;
    loadingFrame("Loading sounds ...");

    loadingFrame("Loading objects ...");
    menuFont = new QV_Font(path(MENU_FONT), display);
    tinyFont = new QV_Font(path(TINY_FONT), display);
    particlesSprite = loadSheet(PARTICLES_SHEET, display);
    cannonsSprite = loadSheet(CANNONS_SHEET, display);
    shieldsBigSprite = loadSheet(SHIELDS_BIG_SHEET, display);
    shieldsMediumSprite = loadSheet(SHIELDS_MEDIUM_SHEET, display);
    shieldsLittleSprite = loadSheet(SHIELDS_LITTLE_SHEET, display);
    lightsSprite = loadSheet(LIGHTS_SHEET, display);
    playerCannonSprite = loadSheet(PLAYER_CANNON_SHEET, display);
    player = new Player(path(BASE_SHEET), display, this, particlesSprite, playerCannonSprite,
                        shieldsBigSprite, lightsSprite, &samples);
    loadEnemies();
    loadingProgress += PROGRESS_OBJECTS;
    loadingFrame("Loading objects ...");
    loadingFrame("Loading objects ...");

    // The full bar stays LOADER_PAUSE on the screen while the last of the loading is done.
    const auto fullBarShown = std::chrono::steady_clock::now();
    loadHighScores();
    loadSavedRun();
    demo.load(QV::dataPath());
    // Everything asked for has been handed out: the workers end here, before play.
    QV_Preload::finish();
    QV_Util::keepFreedMemory();
    const std::chrono::duration<float> spent = std::chrono::steady_clock::now() - fullBarShown;
    QV_Util::wait(std::max(0.0f, LOADER_PAUSE - spent.count()));
    delete loaderBitmap;
    loaderBitmap = nullptr;
    maxStage = 0;
    currentWave = 0;
    currentStage = 0;
    remainingEnemies = 0;
    coins = 0;
    wireObjects();
    Screen::fadeOut(display);
}

void Game::preloadMenuPicture() {
    if (!menuBitmap->hasBitmap()) {
        QV_Preload::queueImages({path(MENU_IMAGE)});
    }
}

void Game::readyMenuPicture() {
    if (!menuBitmap->hasBitmap()) {
        menuBitmap->loadBitmap(path(MENU_IMAGE));
    }
}

void Game::releaseMenuPicture() {
    if (menuBitmap->hasBitmap()) {
        menuBitmap->releaseBitmap();
        QV_Util::giveBackFreedMemory();
    }
}

void Game::preloadShopPicture() {
    if (!shopBitmap->hasBitmap() && !shopPictureQueued) {
        QV_Preload::queueImages({path(SHOP_IMAGE)});
        shopPictureQueued = true;
    }
}

void Game::preloadStageMapSheet() {
    if (!stageMapSprite->hasSheet() && !stageMapSheetQueued) {
        QV_Preload::queueImages({path(STAGE_MAP_SHEET)});
        stageMapSheetQueued = true;
    }
}

void Game::keepScreenPictures() {
    if (state != GameState::STATE_SHOP && shopBitmap->hasBitmap()) {
        shopBitmap->releaseBitmap();
        QV_Util::giveBackFreedMemory();
    } else if (state == GameState::STATE_SHOP && !shopBitmap->hasBitmap()) {
        shopBitmap->loadBitmap(path(SHOP_IMAGE));
        shopPictureQueued = false;
    }
    if (state != GameState::STATE_START_STAGE && stageMapSprite->hasSheet()) {
        stageMapSprite->releaseSheet();
        QV_Util::giveBackFreedMemory();
    } else if (state == GameState::STATE_START_STAGE && !stageMapSprite->hasSheet()) {
        stageMapSprite->restoreSheet();
        stageMapSheetQueued = false;
    }
}

void Game::releaseScreenPictures() {
    if (shopPictureQueued) {
        QV_Preload::discardImages({path(SHOP_IMAGE)});
        shopPictureQueued = false;
    }
    if (stageMapSheetQueued) {
        QV_Preload::discardImages({path(STAGE_MAP_SHEET)});
        stageMapSheetQueued = false;
    }
    keepScreenPictures();
}

void Game::loadEnemies() {
    // Each kind's sheet and shield, in the kinds' order: only the cruisers' shield is larger.
    const struct {
        File sheet;
        QV_Sprite* shield;
    } looks[StageFiles::KINDS] = {{HUNTER_SHEET, shieldsLittleSprite},
                                  {ARMADILLO_SHEET, shieldsLittleSprite},
                                  {BANDIT_SHEET, shieldsLittleSprite},
                                  {CRUISER_SHEET, shieldsMediumSprite}};
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        raiders.build(static_cast<StageFiles::Kind>(kind), path(looks[kind].sheet), display, particlesSprite,
                      cannonsSprite, looks[kind].shield, lightsSprite);
    }
}

void Game::wireObjects() {
    player->setScoreP(&score);
    player->setRemainingEnemiesP(&remainingEnemies);
    raiders.wire(player, &samples);
    updateStagePointers();
    cursorSprite->startAnimation(0, CURSOR_LAST_FRAME, CURSOR_FRAME_DELAY);
    osd->setX(OSD_X);
    osd->setY(OSD_Y);
    osd->setPlayerP(player);
    osd->setScoreP(&score);
    osd->setCoinsP(&coins);
}
