// What every screen shares: the confirm key, and the time a waiting screen gives a player.
#include "ScreenSteps.h"
#include "TestGame.h"
#include "TestWorkspace.h"

#include "QV_Display.h"
#include "QV_Sprite.h"
#include "QV_Timer.h"
#include "game/GameState.h"
#include "game/Screen.h"
#include "pack/MenuLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace {
// A frame's handler is not needed to read the confirm key: the keys of the last step stay in
// the tables until the next one.
bool confirmsAfterDown(int key) {
    TestGame& game = TestGame::get();
    const GameState state = game.state;
    game.state = GameState::STATE_NONE; // no handler: the frame only takes the key
    game.stepWithKeyDown(key);
    const bool confirmed = game.generalKey();
    game.stepWithKeyUp(key);
    game.state = state;
    return confirmed;
}
} // namespace

TEST(ConfirmKey, IsAnyFireKeyEnterOrSpaceButNotEscape) {
    const struct {
        const char* name;
        int key;
        bool confirms;
    } cases[] = {
        {"fire 1", ALLEGRO_KEY_Z, true},    {"fire 2", ALLEGRO_KEY_X, true},
        {"fire 3", ALLEGRO_KEY_C, true},    {"enter", ALLEGRO_KEY_ENTER, true},
        {"space", ALLEGRO_KEY_SPACE, true}, {"escape", ALLEGRO_KEY_ESCAPE, false},
        {"left", ALLEGRO_KEY_LEFT, false},  {"debug", ALLEGRO_KEY_F8, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(confirmsAfterDown(c.key), c.confirms) << c.name;
    }
    // A key held from an earlier frame is no confirm.
    TestGame& game = TestGame::get();
    game.state = GameState::STATE_NONE;
    game.stepWithKeyDown(ALLEGRO_KEY_ENTER);
    game.step();
    EXPECT_FALSE(game.generalKey());
    game.stepWithKeyUp(ALLEGRO_KEY_ENTER);
}

// Alt+Enter switches between the window and full screen on any screen, and its Enter is no
// confirm: on the menu's GAME START row it starts nothing.
TEST(WindowKeys, AltEnterSwitchesFullScreenAndConfirmsNothing) {
    TestGame& game = TestGame::get();
    game.state = GameState::STATE_MENU;
    game.menuScreen.openPage(MenuLayout::PAGE_MAIN, 2);
    ASSERT_FALSE(game.getDisplay()->isFullscreen());
    for (bool fullscreen : {true, false}) {
        game.stepWithKeyDown(ALLEGRO_KEY_ALT);
        game.stepWithKeyDown(ALLEGRO_KEY_ENTER);
        EXPECT_EQ(game.getDisplay()->isFullscreen(), fullscreen);
        EXPECT_EQ(game.state, GameState::STATE_MENU);
        EXPECT_NE(TestWorkspace::readFile("config.cfg")
                      .find(fullscreen ? "[fullscreen]\n1\n" : "[fullscreen]\n0\n"),
                  std::string::npos)
            << "the choice is saved";
        game.stepWithKeyUp(ALLEGRO_KEY_ENTER);
        game.stepWithKeyUp(ALLEGRO_KEY_ALT);
    }
    EXPECT_EQ(game.getDisplay()->getWindowWidth(), 1024) << "the window is back at the logical size";
    game.menuScreen.showMainPage();
}

// The screens that wait for a key give way by themselves after 200 ticks of the screen clock
// (about 3.3 s), to the screen that follows, and stop the clock; the title card gives way to
// the high-score table, whose clock starts afresh.
TEST(ScreenTimeOut, EachWaitingScreenGivesWayAfterItsTime) {
    const struct {
        const char* name;
        GameState state;
        GameState next;
        bool clockRuns;
    } cases[] = {
        {"intro", GameState::STATE_INTRO, GameState::STATE_HIGH_SCORES, true},
        {"wave announcement", GameState::STATE_START_WAVE, GameState::STATE_PLAY, false},
        {"game over without a score for the table", GameState::STATE_GAME_OVER, GameState::STATE_MENU, false},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.player->reset();
        game.currentStage = 0;
        game.currentWave = 0;
        game.updateStagePointers();
        game.score = 0;
        game.state = c.state;
        game.timer->start();
        screens::expectActsAfterTicks(game, 200, [&] { return game.state != c.state; });
        EXPECT_EQ(game.state, c.next) << c.name;
        EXPECT_EQ(game.timer->isStarted(), c.clockRuns) << c.name;
    }
    game.state = GameState::STATE_NONE;
}

// The window's close request ends the game from every screen, in the frame that takes it, as
// GAME EXIT does; play is left first as Escape leaves it, with its summary line (state 2, the
// menu), and a settings page's changes are kept as leaving the page keeps them. A demo ends
// first, and its play writes no line.
TEST(WindowClose, EndsTheGameFromEveryScreen) {
    TestGame& game = TestGame::get();
    const std::string folder = TestWorkspace::freshDir("window-close");
    const auto enterPlay = [&] {
        game.state = GameState::STATE_START;
        game.step();
        for (int screen = 0; screen < 3 && game.state != GameState::STATE_PLAY; ++screen) {
            screens::press(game, ALLEGRO_KEY_ENTER);
        }
    };
    const struct {
        const char* name;
        std::function<void()> reach;
        bool writesSummary;
    } cases[] = {
        {"the title card", [&] { game.state = GameState::STATE_INTRO; }, false},
        {"the main menu", [&] { game.state = GameState::STATE_MENU; }, false},
        {"a settings page with a change",
         [&] {
             game.state = GameState::STATE_MENU;
             game.menuScreen.openPage(MenuLayout::PAGE_OPTIONS);
             game.setMusicVolume(3);
         },
         false},
        {"the epigraph", [&] { game.state = GameState::STATE_PROLOGUE; }, false},
        {"the stage map", [&] { game.state = GameState::STATE_START_STAGE; }, false},
        {"play", enterPlay, true},
        {"the pause",
         [&] {
             enterPlay();
             screens::press(game, ALLEGRO_KEY_P);
         },
         true},
        {"the high-score table", [&] { game.state = game.highScoresScreen.show(std::nullopt); }, false},
        {"a demo's play: not the player's, no summary",
         [&] {
             screens::startDemo(game);
             game.idle(400);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reach();
        const GameState reached = game.state;
        const std::string summaryPath = folder + "summary.txt";
        std::FILE* summary = std::fopen(summaryPath.c_str(), "w");
        ASSERT_NE(summary, nullptr);
        game.setSummaryFile(summary, summaryPath);
        game.stepWithDisplayEvent(ALLEGRO_EVENT_DISPLAY_CLOSE);
        game.setSummaryFile(nullptr, "");
        std::fclose(summary);
        EXPECT_EQ(game.state, GameState::STATE_EXIT) << "from state " << toNumber(reached);
        EXPECT_FALSE(game.pauseScreen.isOpen());
        const std::string line = TestWorkspace::readFile(summaryPath);
        if (c.writesSummary) {
            EXPECT_EQ(line.rfind("state 2 stage 1 wave 1 ", 0), 0u) << line;
        } else {
            EXPECT_EQ(line, "");
        }
        game.state = GameState::STATE_MENU;
        game.menuScreen.showMainPage();
    }
    EXPECT_NE(TestWorkspace::readFile("config.cfg").find("[music_volume]\n3\n"), std::string::npos)
        << "the page's change is saved";
    game.setMusicVolume(QV_Game::MAX_VOLUME);
    game.saveSettings(nullptr);
}

// The cursor's animation runs in the frames' updates: a screen's draw, however often it runs,
// leaves the cursor as its update left it, and the frames move it on.
TEST(ScreenDraw, LeavesTheCursorAsTheUpdateLeftIt) {
    TestGame& game = TestGame::get();
    QV_Sprite* cursor = game.cursorSprite;
    const struct {
        const char* name;
        GameState state;
        Screen& screen;
        std::function<void()> open;
    } cases[] = {
        {"the menu", GameState::STATE_MENU, game.menuScreen, [&] { game.menuScreen.showMainPage(); }},
        {"the table, a row marked", GameState::STATE_HIGH_SCORES, game.highScoresScreen,
         [&] { game.highScoresScreen.show(0); }},
        {"the wave end", GameState::STATE_END_WAVE, game.waveEndScreen, [] {}},
        {"the shop", GameState::STATE_SHOP, game.shopScreen, [&] { game.shopScreen.open(); }},
    };
    for (const auto& c : cases) {
        c.open();
        game.state = c.state;
        game.step();
        const int frame = cursor->getCurrentFrame();
        screens::drawnOnScreen(game, [&] {
            for (int draw = 0; draw < 20; ++draw) {
                c.screen.draw();
            }
        });
        EXPECT_EQ(cursor->getCurrentFrame(), frame) << c.name;
        game.idle(10); // longer than a cursor frame is held
        EXPECT_EQ(game.state, c.state) << c.name;
        EXPECT_NE(cursor->getCurrentFrame(), frame) << c.name;
    }
    game.state = GameState::STATE_NONE;
}
