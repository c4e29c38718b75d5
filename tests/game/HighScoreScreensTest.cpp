// The high-score screens: the name entry after a game over that enters the table, driven by
// keys, the table with the new entry marked (also in a replay, which writes no scores), and
// the table shown by a menu left alone.
#include "ScreenSteps.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "game/GameState.h"
#include "pack/MenuLayout.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_RunRecord.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
class HighScoreScreens : public testing::Test {
  protected:
    void SetUp() override {
        path = TestWorkspace::freshDir("high-score-screens") + "highscores.txt";
        TestWorkspace::writeFile(path, "last_name OLD\n800 1 2 2026-12-01 OLD\n");
        game.highScores.load(path);
    }
    void TearDown() override { game.score = 0; }
    TestGame& game = TestGame::get();
    std::string path;
};
} // namespace

TEST_F(HighScoreScreens, AScoreThatEntersAsksForANameThenShowsItMarked) {
    // The entry keeps the level the game was played at, not the one the options page has now.
    game.runDifficulty = 2;
    game.state = GameState::STATE_GAME_OVER;
    game.score = 1500;
    game.currentStage = 1;
    game.currentWave = 4;
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_NAME_ENTRY);
    EXPECT_EQ(game.nameEntryScreen.getName(), "OLD") << "the last name used is offered";

    // Letters (the fire keys among them), a blank and digits type; Backspace takes back.
    const int keys[] = {ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_BACKSPACE,
                        ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_Z,         ALLEGRO_KEY_X,
                        ALLEGRO_KEY_SPACE,     ALLEGRO_KEY_7,         ALLEGRO_KEY_BACKSPACE,
                        ALLEGRO_KEY_PAD_9,     ALLEGRO_KEY_ESCAPE,    ALLEGRO_KEY_F8};
    for (int key : keys) {
        game.tap(key);
        ASSERT_EQ(game.state, GameState::STATE_NAME_ENTRY) << "key " << key;
    }
    EXPECT_EQ(game.nameEntryScreen.getName(), "ZX 9");
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_HIGH_SCORES);
    EXPECT_EQ(game.highScoresScreen.getMarkedRank(), 0);
    EXPECT_EQ(game.highScores.getEntry(0).name, "ZX 9");
    EXPECT_EQ(game.highScores.getEntry(0).score, 1500);
    EXPECT_EQ(game.highScores.getEntry(0).stage, 2);
    EXPECT_EQ(game.highScores.getEntry(0).wave, 5);
    EXPECT_EQ(game.highScores.getEntry(0).level, Difficulty::Level::Hard);
    EXPECT_EQ(game.highScores.getEntry(1).name, "OLD");
    EXPECT_EQ(game.highScores.getEntry(1).level, Difficulty::Level::Normal) << "a line of before the levels";
    // The old entry is written again with its level.
    const std::string file = TestWorkspace::readFile(path);
    EXPECT_NE(file.find("\n1500 2 5 2 " + HighScores::today() + " ZX 9\n800 1 2 1 2026-12-01 OLD\n"),
              std::string::npos)
        << file;
    game.runDifficulty = QV_Game::DIFFICULTY_START;
}

// A run won: RUN COMPLETE, then the entry, marked in the table and in the file beside the stage
// and wave it was won at; then the run goes on to the screen its wave end chose.
TEST_F(HighScoreScreens, ARunWonIsMarkedInTheTableAndGoesOn) {
    game.setCampaignFull(false);
    game.player->reset();
    game.player->restart();
    game.runRound = 1; // a run won before in this program went on to its next round
    game.currentStage = 2;
    game.currentWave = 9;
    game.maxStage = 2;
    game.updateStagePointers();
    game.waveEndScreen.setChoice(0);
    game.score = 2000;
    game.state = GameState::STATE_END_WAVE;
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_RUN_COMPLETE);
    EXPECT_EQ(game.runCompleteScreen.line(0), "RUN COMPLETE");
    EXPECT_EQ(game.runCompleteScreen.line(9), "ROUND 2 BEGINS AT THE FIRST STAGE");
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_NAME_ENTRY);
    screens::press(game, ALLEGRO_KEY_ENTER); // the last name, offered
    ASSERT_EQ(game.state, GameState::STATE_HIGH_SCORES);
    ASSERT_TRUE(game.highScoresScreen.getMarkedRank());
    const HighScores::Entry& won = game.highScores.getEntry(*game.highScoresScreen.getMarkedRank());
    EXPECT_TRUE(won.completed);
    EXPECT_EQ(won.stage, 3);
    EXPECT_EQ(won.wave, 10);
    EXPECT_NE(TestWorkspace::readFile(path).find(" 3 10 1 won " + HighScores::today() + " OLD\n"),
              std::string::npos)
        << TestWorkspace::readFile(path);
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_START_STAGE);
    EXPECT_EQ(game.currentStage, 0);
    // An old game's line, the won one read back: the mark stays.
    HighScores again;
    again.load(path);
    EXPECT_TRUE(again.getEntry(0).completed);
    EXPECT_FALSE(again.getEntry(1).completed);
}

TEST_F(HighScoreScreens, ANameIsTwelveCharactersAndNeverOnlyBlanks) {
    game.state = GameState::STATE_GAME_OVER;
    game.score = 900;
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_NAME_ENTRY);
    for (int i = 0; i < 3; ++i) {
        game.tap(ALLEGRO_KEY_BACKSPACE);
    }
    game.tap(ALLEGRO_KEY_SPACE);
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_NAME_ENTRY) << "a blank name is kept";
    for (int i = 0; i < 14; ++i) {
        game.tap(ALLEGRO_KEY_A + i);
    }
    EXPECT_EQ(game.nameEntryScreen.getName(), " ABCDEFGHIJK");
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_HIGH_SCORES);
    EXPECT_EQ(game.highScores.getEntry(0).name, "ABCDEFGHIJK") << "the blank in front is dropped";
}

TEST_F(HighScoreScreens, AScoreThatDoesNotEnterGoesStraightToTheMenu) {
    for (int i = 0; i < 10; ++i) {
        HighScores::Entry entry;
        entry.name = "TOP";
        entry.score = 10000;
        entry.stage = 1;
        entry.wave = 1;
        entry.date = "2026-12-18";
        game.highScores.insert(entry);
    }
    game.state = GameState::STATE_GAME_OVER;
    game.score = 10000; // a tie with the last place does not enter
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    game.score = 0;
    game.highScores.load(TestWorkspace::freshDir("high-score-empty") + "highscores.txt");
    game.state = GameState::STATE_GAME_OVER;
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_MENU) << "no score, no name asked, even in an empty table";
}

// The window closed on the name entry keeps the score, on the disk too: with the name as typed
// so far, or as PLAYER when it has no character (blanks alone are none).
TEST_F(HighScoreScreens, TheWindowClosedOnTheNameEntryKeepsTheScore) {
    const struct {
        const char* name;
        std::vector<int> keys; // typed over the last name offered, OLD
        const char* kept;
    } cases[] = {
        {"a name half typed", {ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_A}, "OA"},
        {"the name taken back to blanks",
         {ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_SPACE},
         "PLAYER"},
    };
    for (const auto& c : cases) {
        SetUp(); // the table afresh for each case
        game.state = GameState::STATE_GAME_OVER;
        game.score = 1500;
        screens::press(game, ALLEGRO_KEY_ENTER);
        ASSERT_EQ(game.state, GameState::STATE_NAME_ENTRY) << c.name;
        for (int key : c.keys) {
            game.tap(key);
        }
        game.stepWithDisplayEvent(ALLEGRO_EVENT_DISPLAY_CLOSE);
        EXPECT_EQ(game.state, GameState::STATE_EXIT) << c.name;
        HighScores read;
        read.load(path);
        ASSERT_EQ(read.getCount(), 2) << c.name;
        EXPECT_EQ(read.getEntry(0).name, c.kept) << c.name;
        EXPECT_EQ(read.getEntry(0).score, 1500) << c.name;
    }
    game.state = GameState::STATE_NONE;
}

// A player at the menu keeps it: every key going down starts the twenty seconds again, in the
// frames the menu itself runs (a key's own frames, down, its character and up, included).
TEST_F(HighScoreScreens, KeysPressedOnTheMenuKeepTheTableAway) {
    game.menuScreen.showMainPage();
    game.state = GameState::STATE_NONE;
    game.step(); // a frame elsewhere: the menu's visit, and its count, start afresh
    game.state = GameState::STATE_MENU;
    game.step();
    game.menuScreen.setIdleFrames(1190); // ten frames short of twenty seconds
    for (int press = 0; press < 3; ++press) {
        game.tap(press % 2 == 0 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP);
        game.idle(100);
        ASSERT_EQ(game.state, GameState::STATE_MENU) << "press " << press;
    }
    EXPECT_EQ(game.menuScreen.getCursor(), 1) << "the menu took the keys";
}

// Twenty seconds of a menu without a key show the table; any key there returns to the menu and
// does nothing else: Enter on GAME START starts no game.
TEST_F(HighScoreScreens, AMenuLeftAloneShowsTheTableUntilAKey) {
    game.menuScreen.openPage(MenuLayout::PAGE_MAIN, 2);
    game.state = GameState::STATE_NONE;
    game.step(); // a frame elsewhere: the menu's visit, and its count, start afresh
    game.state = GameState::STATE_MENU;
    game.step();
    game.menuScreen.setIdleFrames(1150); // most of twenty seconds gone: a key starts them again
    screens::press(game, ALLEGRO_KEY_UP);
    EXPECT_LE(game.menuScreen.getIdleFrames(), 1);
    game.menuScreen.openPage(MenuLayout::PAGE_MAIN, 2);
    game.step(); // the visit's first frame
    game.menuScreen.setIdleFrames(1190);
    game.idle(9);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    game.step();
    ASSERT_EQ(game.state, GameState::STATE_HIGH_SCORES);
    EXPECT_EQ(game.highScoresScreen.getMarkedRank(), std::nullopt);
    game.idle(30);
    EXPECT_EQ(game.state, GameState::STATE_HIGH_SCORES);
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    game.step();
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_EQ(game.menuScreen.getCursor(), 2);
}

// A replay shows the table as the run did, its entry marked, but the scores on the disk are
// the player's: none is written.
TEST_F(HighScoreScreens, AReplayEntersItsScoreButWritesNone) {
    const std::string file = std::filesystem::absolute(QV::highScoresFile()).string();
    TestWorkspace::writeFile(file, "last_name OLD\n800 1 2 2026-12-01 OLD\n");
    QV_RunRecord recording;
    game.run.replay = &recording;
    game.loadHighScores();
    game.state = GameState::STATE_GAME_OVER;
    game.score = 1500;
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_NAME_ENTRY);
    screens::press(game, ALLEGRO_KEY_ENTER);
    game.run.replay = nullptr;
    ASSERT_EQ(game.state, GameState::STATE_HIGH_SCORES);
    EXPECT_EQ(game.highScoresScreen.getMarkedRank(), 0);
    EXPECT_EQ(game.highScores.getEntry(0).score, 1500);
    EXPECT_EQ(TestWorkspace::readFile(file), "last_name OLD\n800 1 2 2026-12-01 OLD\n");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    std::filesystem::remove(file);
}

// The key that leaves the table, or the title card, does nothing else; a modifier alone leaves
// neither, so that Alt+Enter there switches the display and the screen stays.
TEST_F(HighScoreScreens, TheKeyThatLeavesDoesNothingElse) {
    const struct {
        const char* name;
        GameState screen;
        std::vector<int> keys; // going down one a frame, in this order, and let go at the end
        GameState after;
        bool switches; // between the window and full screen
    } cases[] = {
        {"Alt+Enter on the table",
         GameState::STATE_HIGH_SCORES,
         {ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER},
         GameState::STATE_HIGH_SCORES,
         true},
        {"AltGr+Enter on the table",
         GameState::STATE_HIGH_SCORES,
         {ALLEGRO_KEY_ALTGR, ALLEGRO_KEY_ENTER},
         GameState::STATE_HIGH_SCORES,
         true},
        {"Shift alone on the table",
         GameState::STATE_HIGH_SCORES,
         {ALLEGRO_KEY_LSHIFT},
         GameState::STATE_HIGH_SCORES,
         false},
        {"Alt+Enter on the title card",
         GameState::STATE_INTRO,
         {ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER},
         GameState::STATE_INTRO,
         true},
        {"Enter on the table",
         GameState::STATE_HIGH_SCORES,
         {ALLEGRO_KEY_ENTER},
         GameState::STATE_MENU,
         false},
        {"Alt then Down on the table",
         GameState::STATE_HIGH_SCORES,
         {ALLEGRO_KEY_ALT, ALLEGRO_KEY_DOWN},
         GameState::STATE_MENU,
         false},
        {"Enter on the title card",
         GameState::STATE_INTRO,
         {ALLEGRO_KEY_ENTER},
         GameState::STATE_MENU,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.menuScreen.openPage(MenuLayout::PAGE_MAIN, 2); // GAME START: a confirm would start a game
        game.state = c.screen;
        game.timer->start();
        const bool fullscreen = game.getDisplay()->isFullscreen();
        for (int key : c.keys) {
            game.stepWithKeyDown(key);
        }
        for (int key : c.keys) {
            game.stepWithKeyUp(key);
        }
        game.step();
        EXPECT_EQ(game.state, c.after);
        EXPECT_EQ(game.menuScreen.getCursor(), 2);
        EXPECT_EQ(game.getDisplay()->isFullscreen() != fullscreen, c.switches);
        if (game.getDisplay()->isFullscreen()) {
            game.getDisplay()->setFullscreen(false);
            game.setFullscreen(false);
        }
    }
    game.saveSettings(nullptr);
    game.menuScreen.showMainPage();
    game.state = GameState::STATE_MENU;
}
