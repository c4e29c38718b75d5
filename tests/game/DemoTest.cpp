// The demos of the idle main menu: the turns they take with the high-score table, a demo that
// plays its run figure for figure as the real program replays it whatever the player's
// settings, a key that ends it at once and does nothing else, and the player's game, settings
// and files as they were when it ends.
#include "ScreenSteps.h"
#include "game/Screen.h"
#include "game/WaveMakeup.h"
#include "pack/MenuLayout.h"
#include "player/Player.h"

#include "QV.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int TURN_DUE = 1199;          // menu frames idle: the next one takes the idle turn
constexpr int DEMO_FRAME_LIMIT = 20000; // more than any demo's run

// The line the summary has for the play that has just ended, as --summary writes it.
std::string playEndLine(TestGame& game) {
    const int kills =
        WaveMakeup::total(game.stages[game.currentStage], game.currentWave) - game.remainingEnemies;
    return Screen::join("state ", toNumber(game.state), " stage ", game.currentStage + 1, " wave ",
                        game.currentWave + 1, " score ", game.score, " coins ", game.coins, " hull ",
                        game.player->getHealth(), " shield ", game.player->getShieldHealth(), " kills ",
                        kills, " shots ", game.player->totalBulletsFired());
}

// The demo started, played to its end: a line each time its play ended.
std::vector<std::string> playDemoThrough(TestGame& game) {
    std::vector<std::string> lines;
    for (int frame = 0; game.demo.isPlaying() && frame < DEMO_FRAME_LIMIT; ++frame) {
        const GameState before = game.state;
        game.step();
        if (before == GameState::STATE_PLAY && game.state != GameState::STATE_PLAY && game.demo.isPlaying()) {
            lines.push_back(playEndLine(game));
        }
    }
    return lines;
}

// The checked-in summary of the run in `runFile` (a file of the pack's demos/).
std::vector<std::string> summaryOf(const std::string& runFile) {
    const std::string name = fs::path(runFile).stem().string();
    std::ifstream in(std::string(OUTPOST_DEMO_DIR) + "/" + name + ".summary");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string fileOrNone(const std::string& path) {
    return fs::exists(path) ? TestWorkspace::readFile(path) : "(none)";
}

} // namespace

// Both runs of the pack, each a demo's turn, played through with a player's settings far from
// the recordings' (another level and campaign, rebound keys, debug mode, volumes, a stage reached
// and a score of a game before): each replays its summary line for line, and the player's
// settings, progress and files are as they were after each.
TEST(Demo, PlaysEachRunAsTheProgramReplaysItAndPutsThePlayersGameBack) {
    TestGame& game = TestGame::get();
    ASSERT_EQ(game.demo.getRunCount(), PackFiles::DEMO_RUNS);
    const std::string configBefore = fileOrNone(QV::configFile());
    const std::string scoresBefore = fileOrNone(QV::highScoresFile());
    game.setDifficulty(2);
    game.setCampaignFull(true);
    game.bind(0, ALLEGRO_KEY_Q);
    game.bind(4, ALLEGRO_KEY_A);
    game.debugEnabled = true;
    game.setMusicVolume(3);
    game.setSoundVolume(4);
    game.maxStage = 5;
    game.score = 4321;
    const std::string settings = game.runSettings();

    std::vector<std::string> played;
    for (int demo = 0; demo < PackFiles::DEMO_RUNS; ++demo) {
        ASSERT_NO_FATAL_FAILURE(screens::startDemo(game, 1));
        const std::string run = game.demo.getRunFile();
        SCOPED_TRACE(run);
        played.push_back(run);
        const std::vector<std::string> expected = summaryOf(run);
        ASSERT_FALSE(expected.empty());
        // The run's own keys and level; the player's volumes.
        EXPECT_EQ(game.getKeyFire1(), ALLEGRO_KEY_Z);
        EXPECT_EQ(game.getDifficulty(), run.find("easy") != std::string::npos ? 0 : 1);
        EXPECT_EQ(game.getMusicVolume(), 3);
        EXPECT_EQ(game.getSoundVolume(), 4);
        EXPECT_EQ(playDemoThrough(game), expected);
        EXPECT_FALSE(game.demo.isPlaying());
        EXPECT_EQ(game.state, GameState::STATE_MENU);
        EXPECT_EQ(game.menuScreen.getCursor(), 1);
        EXPECT_EQ(game.runSettings(), settings);
        EXPECT_EQ(game.maxStage, 5);
        EXPECT_EQ(game.score, 4321);
        game.step();
        EXPECT_EQ(game.state, GameState::STATE_MENU) << "the menu is back";
    }
    EXPECT_NE(played[0], played[1]) << "the turns play the runs in turn";
    EXPECT_EQ(fileOrNone(QV::configFile()), configBefore);
    EXPECT_EQ(fileOrNone(QV::highScoresFile()), scoresBefore);
    EXPECT_FALSE(fs::exists(QV::runSaveFile()));

    game.restoreDefaultBindings();
    game.setDifficulty(QV_Game::DIFFICULTY_START);
    game.setCampaignFull(false);
    game.debugEnabled = false;
    game.setMusicVolume(QV_Game::MAX_VOLUME);
    game.setSoundVolume(QV_Game::MAX_VOLUME);
    game.maxStage = 0;
    game.state = GameState::STATE_NONE;
}

// Any key ends a demo in the frame it goes down, wherever the demo is, and reaches nothing
// else: Enter on GAME START starts no game, Escape leaves nothing. The player's saved run stays
// as it was, on the disk and on the menu.
TEST(Demo, AKeyEndsItAtOnceAndDoesNothingElse) {
    TestGame& game = TestGame::get();
    const std::string save = TestWorkspace::root() + QV::runSaveFile();
    TestWorkspace::writeFile(save, "");
    game.savesKept = true;
    testing::internal::CaptureStderr();
    game.loadSavedRun(); // an empty file is no save: set aside, and the menu has no CONTINUE
    testing::internal::GetCapturedStderr();
    game.saveRun();
    ASSERT_TRUE(game.hasSavedRun());
    const std::string saved = TestWorkspace::readFile(save);
    const int startRow = 3; // GAME START, below CONTINUE GAME

    const struct {
        const char* name;
        int key;
        int framesIn; // frames of the demo before the key
    } cases[] = {
        {"Enter on the stage map", ALLEGRO_KEY_ENTER, 0},
        {"Escape in play", ALLEGRO_KEY_ESCAPE, 400},
        {"a letter on the announcement", ALLEGRO_KEY_A, 150},
        {"a modifier alone", ALLEGRO_KEY_LSHIFT, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(screens::startDemo(game, startRow));
        game.idle(c.framesIn);
        ASSERT_TRUE(game.demo.isPlaying());
        game.stepWithKeyDown(c.key);
        EXPECT_FALSE(game.demo.isPlaying());
        EXPECT_EQ(game.state, GameState::STATE_MENU);
        EXPECT_EQ(game.menuScreen.getCursor(), startRow);
        game.stepWithKeyUp(c.key);
        game.idle(3);
        EXPECT_EQ(game.state, GameState::STATE_MENU);
        EXPECT_FALSE(game.menuScreen.isNewGameAsked());
        EXPECT_EQ(game.menuScreen.rowText(0), "  CONTINUE GAME  ");
        EXPECT_EQ(TestWorkspace::readFile(save), saved);
    }
    fs::remove(save);
    fs::remove(save + ".bad");
    game.loadSavedRun();
    game.savesKept = false;
    game.state = GameState::STATE_NONE;
}

// The idle turns of the main menu go table, demo, table, demo while it is left alone; a key on
// the menu begins them again with the table, and a settings page left alone shows the table
// every time.
TEST(Demo, TakesEverySecondIdleTurnOfTheMainMenu) {
    TestGame& game = TestGame::get();
    const auto idleTurn = [&game](int page) {
        game.state = GameState::STATE_MENU;
        game.menuScreen.openPage(page);
        game.step(); // the visit's first frame: its count starts afresh
        game.menuScreen.setIdleFrames(TURN_DUE);
        game.step();
        const bool demo = game.demo.isPlaying();
        if (demo) {
            game.tap(ALLEGRO_KEY_SPACE);
        }
        EXPECT_EQ(game.state, demo ? GameState::STATE_MENU : GameState::STATE_HIGH_SCORES);
        return demo;
    };
    game.demo.restartTurns();
    EXPECT_FALSE(idleTurn(MenuLayout::PAGE_MAIN));
    EXPECT_TRUE(idleTurn(MenuLayout::PAGE_MAIN));
    EXPECT_FALSE(idleTurn(MenuLayout::PAGE_MAIN));
    EXPECT_TRUE(idleTurn(MenuLayout::PAGE_MAIN));
    EXPECT_FALSE(idleTurn(MenuLayout::PAGE_MAIN));
    // A key on the menu: the table comes first again.
    game.state = GameState::STATE_MENU;
    game.menuScreen.showMainPage();
    screens::press(game, ALLEGRO_KEY_DOWN);
    EXPECT_FALSE(idleTurn(MenuLayout::PAGE_MAIN));
    EXPECT_FALSE(idleTurn(MenuLayout::PAGE_OPTIONS));
    EXPECT_FALSE(idleTurn(MenuLayout::PAGE_SETUP));
    game.menuScreen.showMainPage();
    game.state = GameState::STATE_NONE;
}
