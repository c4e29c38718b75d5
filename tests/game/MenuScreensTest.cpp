// The title card, the main menu with its pages, cursor, clicks and music, and the prologue.
#include "ScreenSteps.h"
#include "TestGame.h"
#include "game/Epigraph.h"
#include "game/GameState.h"
#include "game/HowToPlayScreen.h"
#include "game/Screen.h"

#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Sets page and cursor directly and runs no frame, so opening a page this way presses no key. The
// page is set as well as the state because the tests work on the game that TestGame::get()
// returns, and an earlier one may have left the menu elsewhere.
void openMenu(TestGame& game, int page, int cursor) {
    game.menuScreen.openPage(page, cursor);
    game.state = GameState::STATE_MENU;
}

// Refuses lower-case letters only: spaces, digits and punctuation pass, and so does an empty line,
// so callers check the length separately.
bool isCapitalsText(const std::string& line) {
    for (char c : line) {
        // The cast matters because islower() is undefined for a negative value, which a plain char
        // outside ASCII can be.
        if (std::islower(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The timer is started by hand because the state is set directly. It has to be stopped again once
// the card is left.
TEST(Intro, ConfirmInItsFirstFrameSkipsIt) {
    TestGame& game = TestGame::get();
    game.state = GameState::STATE_INTRO;
    game.timer->start();
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_MENU) << "a confirm skips the high-score table too";
    EXPECT_FALSE(game.timer->isStarted());
}

// At the first start the title card leads to the HOW TO PLAY pages, by a confirm or its
// time-out, once; the next title card leads to the menu again.
TEST(Intro, FirstStartShowsHowToPlayOnce) {
    TestGame& game = TestGame::get();
    // One pass for each way of leaving the card: the key press first, then the time-out. The flag
    // is set anew in each pass because the visit to the help pages clears it.
    for (const bool confirm : {true, false}) {
        game.introScreen.setHelpFirst(true);
        game.state = GameState::STATE_INTRO;
        game.timer->start();
        if (confirm) {
            screens::press(game, ALLEGRO_KEY_SPACE);
        } else {
            // The condition asks only whether the card was left; where it led is checked below, by
            // the same lines for both ways.
            screens::expectActsAfterTicks(game, Screen::TIMEOUT,
                                          [&] { return game.state != GameState::STATE_INTRO; });
        }
        EXPECT_EQ(game.state, GameState::STATE_HOW_TO_PLAY) << confirm;
        EXPECT_EQ(game.howToPlayScreen.getPage(), 0) << confirm;
        EXPECT_FALSE(game.introScreen.isHelpFirst()) << confirm;
        // A second visit with the flag left as the first one put it: this is what proves that the
        // pages come once.
        game.state = GameState::STATE_INTRO;
        game.timer->start();
        screens::press(game, ALLEGRO_KEY_SPACE);
        EXPECT_EQ(game.state, GameState::STATE_MENU) << confirm;
    }
    game.state = GameState::STATE_NONE;
}

// From row 0 the first four presses reach rows 1, 2, 3 and 4; the fifth finds no further row,
// leaves the cursor on 4 and still clicks, hence five clicks for four moves.
TEST(MainMenu, FiveDownsStopAtTheLastRowWithFiveClicks) {
    TestGame& game = TestGame::get();
    openMenu(game, 0, 0);
    screens::silence();
    const int clicks = screens::startsDuring(game.samples[Sound::MENU_CLICK], [&] {
        for (int i = 0; i < 5; ++i) {
            game.tap(ALLEGRO_KEY_DOWN);
        }
    });
    EXPECT_EQ(game.menuScreen.getCursor(), 4);
    // The text is compared with its padding, so a change of the row's width fails here too.
    EXPECT_EQ(game.menuScreen.rowText(4), "  GAME EXIT      ");
    EXPECT_EQ(clicks, 5);
}

// Each case is one key press from a given page and row. Up, down and right click even where
// nothing moves; left, Escape and the confirm keys are silent. Closing a page puts the cursor on
// row 0 of the main page, not on the row that opened it: the options page opens from row 1 and
// returns to row 0.
TEST(MainMenu, KeysMoveTheCursorAndOpenAndCloseThePages) {
    const struct {
        const char* name;
        int page;
        int cursor;
        int key;
        int toPage;
        int toCursor;
        int clicks;
        GameState state;
    } cases[] = {
        {"down", 0, 1, ALLEGRO_KEY_DOWN, 0, 2, 1, GameState::STATE_MENU},
        {"down at the last row still clicks", 0, 4, ALLEGRO_KEY_DOWN, 0, 4, 1, GameState::STATE_MENU},
        {"up", 0, 2, ALLEGRO_KEY_UP, 0, 1, 1, GameState::STATE_MENU},
        {"up at the first row still clicks", 0, 0, ALLEGRO_KEY_UP, 0, 0, 1, GameState::STATE_MENU},
        {"right on setup opens its page", 0, 0, ALLEGRO_KEY_RIGHT, 1, 0, 1, GameState::STATE_MENU},
        {"right on options opens its page", 0, 1, ALLEGRO_KEY_RIGHT, 2, 0, 1, GameState::STATE_MENU},
        {"right on start only clicks", 0, 2, ALLEGRO_KEY_RIGHT, 0, 2, 1, GameState::STATE_MENU},
        {"right on how to play opens its pages", 0, 3, ALLEGRO_KEY_RIGHT, 0, 3, 1,
         GameState::STATE_HOW_TO_PLAY},
        {"confirm on how to play opens its pages", 0, 3, ALLEGRO_KEY_SPACE, 0, 3, 0,
         GameState::STATE_HOW_TO_PLAY},
        {"confirm on setup opens its page", 0, 0, ALLEGRO_KEY_ENTER, 1, 0, 0, GameState::STATE_MENU},
        {"confirm on options opens its page", 0, 1, ALLEGRO_KEY_SPACE, 2, 0, 0, GameState::STATE_MENU},
        {"left does nothing on the main page", 0, 2, ALLEGRO_KEY_LEFT, 0, 2, 0, GameState::STATE_MENU},
        {"confirm on start starts a game", 0, 2, ALLEGRO_KEY_Z, 0, 2, 0, GameState::STATE_START},
        {"confirm on exit ends the program", 0, 4, ALLEGRO_KEY_ENTER, 0, 4, 0, GameState::STATE_EXIT},
        {"left closes the setup page silently", 1, 3, ALLEGRO_KEY_LEFT, 0, 0, 0, GameState::STATE_MENU},
        {"left on back closes the options page", 2, 6, ALLEGRO_KEY_LEFT, 0, 0, 0, GameState::STATE_MENU},
        {"confirm on back closes the setup page", 1, 8, ALLEGRO_KEY_ENTER, 0, 0, 0, GameState::STATE_MENU},
        {"confirm on back closes the options page", 2, 6, ALLEGRO_KEY_X, 0, 0, 0, GameState::STATE_MENU},
        {"escape closes a page", 2, 1, ALLEGRO_KEY_ESCAPE, 0, 0, 0, GameState::STATE_MENU},
        {"down on the setup page", 1, 0, ALLEGRO_KEY_DOWN, 1, 1, 1, GameState::STATE_MENU},
        {"down at the setup page's last row", 1, 8, ALLEGRO_KEY_DOWN, 1, 8, 1, GameState::STATE_MENU},
        {"up at the options page's first row", 2, 0, ALLEGRO_KEY_UP, 2, 0, 1, GameState::STATE_MENU},
        {"down at the options page's last row", 2, 6, ALLEGRO_KEY_DOWN, 2, 6, 1, GameState::STATE_MENU},
        {"confirm on a value row changes nothing", 2, 2, ALLEGRO_KEY_ENTER, 2, 2, 0, GameState::STATE_MENU},
        {"right on back stays", 2, 6, ALLEGRO_KEY_RIGHT, 2, 6, 1, GameState::STATE_MENU},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        // Sets the state again as well, since some cases leave the menu for a game, the help pages
        // or the exit.
        openMenu(game, c.page, c.cursor);
        // The earlier cases' clicks may still be playing on a busy machine: a full pool would
        // drop this case's click.
        screens::silence();
        // Only the press is inside the count, so nothing done while setting up the case can add a
        // click.
        const int clicks =
            screens::startsDuring(game.samples[Sound::MENU_CLICK], [&] { screens::press(game, c.key); });
        EXPECT_EQ(game.menuScreen.getPage(), c.toPage) << c.name;
        EXPECT_EQ(game.menuScreen.getCursor(), c.toCursor) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(game.state, c.state) << c.name;
    }
}

// The controller on the screens: the stick moves the selection and button 1 confirms, through
// the bindings in force (fire 1 moved to A: button 1 still confirms).
TEST(MainMenu, ControllerMovesTheSelectionAndConfirms) {
    TestGame& game = TestGame::get();
    // A made-up address used purely as an identity: the events carry the same value as the one
    // given to the keyboard. There is no joystick behind it, so it must not be dereferenced.
    ALLEGRO_JOYSTICK* const pad = reinterpret_cast<ALLEGRO_JOYSTICK*>(0x1000);
    game.getKeyboard()->setController(pad, -1);
    game.bind(4, ALLEGRO_KEY_A);
    openMenu(game, 0, 0);
    ALLEGRO_EVENT event{};
    event.joystick.id = pad;
    event.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
    event.joystick.axis = 1;
    // Each round is one push and one return to the centre, and moves the selection one row. Two
    // rounds go from row 0 to row 2, GAME START, which the button then confirms.
    for (int row = 1; row <= 2; ++row) {
        event.joystick.pos = 1.0f;
        game.stepWithEvent(event);
        EXPECT_EQ(game.menuScreen.getCursor(), row);
        event.joystick.pos = 0.0f;
        game.stepWithEvent(event);
    }
    event.type = ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN;
    // Allegro counts buttons from 0, so this is the controller's button 1.
    event.joystick.button = 0;
    game.stepWithEvent(event);
    EXPECT_EQ(game.state, GameState::STATE_START) << "GAME START chosen";
    // Set before the release is sent, because that step runs a frame too and would otherwise carry
    // on with starting the game.
    game.state = GameState::STATE_NONE;
    event.type = ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
    game.stepWithEvent(event);
    // The controller, the changed binding and any held key would otherwise stay in force for the
    // tests that follow.
    game.getKeyboard()->setController(nullptr, -1);
    game.restoreDefaultBindings();
    game.getKeyboard()->clearKeys();
}

TEST(MainMenu, MusicPlaysOnWithoutRestarting) {
    TestGame& game = TestGame::get();
    openMenu(game, 0, 0);
    QV_Sample* music = game.samples[Sound::MENU_MUSIC];
    // One frame in the menu gets the music going. The next five must count no start at all, which
    // also catches a stop followed by a restart that isPlaying() alone would miss.
    game.step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(screens::startsDuring(music, [&] { game.idle(5); }), 0);
    EXPECT_TRUE(music->isPlaying());
}

// Leaving does not rewind: the page number stays where it was, as with Escape on page 1, so toPage
// equals page in the cases that end in the menu.
TEST(HowToPlay, KeysTurnThePagesAndLeaveForTheMenu) {
    const struct {
        const char* name;
        int page;
        int key;
        int toPage;
        GameState state;
    } cases[] = {
        {"right turns on", 0, ALLEGRO_KEY_RIGHT, 1, GameState::STATE_HOW_TO_PLAY},
        {"a confirm turns on", 1, ALLEGRO_KEY_ENTER, 2, GameState::STATE_HOW_TO_PLAY},
        {"left turns back", 2, ALLEGRO_KEY_LEFT, 1, GameState::STATE_HOW_TO_PLAY},
        {"left on the first page stays", 0, ALLEGRO_KEY_LEFT, 0, GameState::STATE_HOW_TO_PLAY},
        {"up does nothing", 1, ALLEGRO_KEY_UP, 1, GameState::STATE_HOW_TO_PLAY},
        {"a confirm on the last page leaves", 2, ALLEGRO_KEY_Z, 2, GameState::STATE_MENU},
        {"right on the last page leaves", 2, ALLEGRO_KEY_RIGHT, 2, GameState::STATE_MENU},
        {"escape leaves from any page", 1, ALLEGRO_KEY_ESCAPE, 1, GameState::STATE_MENU},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.state = game.howToPlayScreen.open(c.page);
        screens::press(game, c.key);
        EXPECT_EQ(game.howToPlayScreen.getPage(), c.toPage) << c.name;
        EXPECT_EQ(game.state, c.state) << c.name;
    }
    game.state = GameState::STATE_NONE;
}

// In the smaller windows the pages are the layout's, scaled whole: drawn on the logical screen,
// the lit part keeps its shape, the keys line at the foot included.
TEST(HowToPlay, EveryPageStandsWholeOnTheSmallerScreens) {
    TestGame& game = TestGame::get();
    QV_Display* display = game.getDisplay();
    // The extent of what is lit of a page drawn on the logical screen: width over height.
    const auto litShape = [&](int page) {
        game.howToPlayScreen.open(page);
        const ImageFixture::Pixels drawn = screens::drawnOnScreen(game, [&] { game.howToPlayScreen.draw(); });
        // The bounds start inverted, so the first lit pixel sets all four of them.
        int left = drawn.width, right = 0, top = drawn.height, bottom = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                // The shift is done before the mask and drops the lowest byte, leaving the three
                // colour bytes: opaque black counts as unlit.
                if ((drawn.at(x, y) >> 8 & 0xffffff) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // The lower limit of 1 avoids a division by zero when the lit part is a single row.
        return static_cast<float>(right - left) / static_cast<float>(std::max(1, bottom - top));
    };
    game.state = game.howToPlayScreen.open();
    float laidOut[3];
    // The reference shapes have to be taken before the window changes size.
    for (int page = 0; page < 3; ++page) {
        laidOut[page] = litShape(page);
    }
    for (const int width : {640, 800}) {
        // The logical screen stays 1024x768 while the window becomes 640x480 or 800x600. Both are
        // 4:3, so the shape should hold.
        ASSERT_TRUE(display->setMode(1024, 768, width, width * 3 / 4, false));
        for (int page = 0; page < 3; ++page) {
            // The margin is 3% of the page's own shape, room for edges that land a pixel off: a
            // shape of 1.30 may differ by 0.039.
            EXPECT_NEAR(litShape(page), laidOut[page], laidOut[page] * 0.03f) << width << ", page " << page;
        }
    }
    // Back to full size, since the display is shared with later tests.
    ASSERT_TRUE(display->setMode(1024, 768, 1024, 768, false));
    game.state = GameState::STATE_NONE;
}

// The pages name the keys as the setup page has bound them, never the start bindings.
TEST(HowToPlay, KeyLinesFollowTheBindings) {
    TestGame& game = TestGame::get();
    game.bind(0, ALLEGRO_KEY_J); // left
    game.bind(4, ALLEGRO_KEY_A); // fire 1
    game.bind(1, ALLEGRO_KEY_L); // right
    game.state = game.howToPlayScreen.open();
    const HowToPlayScreen& pages = game.howToPlayScreen;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix; the rest of the line is free to change.
    EXPECT_EQ(pages.line(0, 0).rfind("J / L ", 0), 0u) << pages.line(0, 0);
    EXPECT_EQ(pages.line(0, 1).rfind("A ", 0), 0u) << pages.line(0, 1);
    EXPECT_EQ(pages.line(0, 1), game.playKeyLines.line(1)) << "the pause's line";
    // The footer names the key bound to right, here L, beside the fixed ENTER.
    EXPECT_EQ(pages.footer().rfind("L OR ENTER: NEXT PAGE", 0), 0u) << pages.footer();
    game.restoreDefaultBindings();
    game.step(); // a frame of the pages takes the bindings in force
    EXPECT_EQ(pages.line(0, 0).rfind("LEFT / RIGHT ", 0), 0u) << pages.line(0, 0);
    EXPECT_EQ(pages.line(0, 2).rfind("X ", 0), 0u) << pages.line(0, 2);
    game.state = GameState::STATE_NONE;
}

TEST(Prologue, EpigraphHasTheFormOfAQuotation) {
    // The exact lengths pin the layout of the lines without repeating their wording.
    const size_t lengths[Epigraph::LINE_COUNT] = {48, 45, 45, 26};
    for (int i = 0; i < Epigraph::LINE_COUNT; ++i) {
        const std::string line = Epigraph::LINES[i];
        EXPECT_EQ(line.size(), lengths[i]) << "line " << i;
        EXPECT_TRUE(isCapitalsText(line)) << "line " << i;
    }
    EXPECT_EQ(std::string(Epigraph::LINES[0]).rfind("\"...", 0), 0u);
    const std::string last = Epigraph::LINES[Epigraph::LINE_COUNT - 1];
    EXPECT_EQ(last.substr(last.size() - 4), "...\"");

    const std::string attribution = Epigraph::ATTRIBUTION;
    // The attribution is 43 spaces and then the title. substr() throws if the text is shorter than
    // that; if it is exactly 43 long the title is empty, and the ASSERT below stops before front()
    // and back() are called on it.
    const std::string title = attribution.substr(43);
    EXPECT_EQ(attribution.substr(0, 43), std::string(43, ' '));
    ASSERT_GT(title.size(), 1u);
    EXPECT_NE(title.front(), ' ');
    EXPECT_EQ(title.back(), '.');
    EXPECT_TRUE(isCapitalsText(title));
}

TEST(Prologue, WaitsForAKeyThenOpensTheStageMap) {
    const struct {
        const char* name;
        int key;
        GameState after;
    } cases[] = {
        {"a confirm", ALLEGRO_KEY_C, GameState::STATE_START_STAGE},
        {"any other key", ALLEGRO_KEY_DOWN, GameState::STATE_START_STAGE},
        {"Escape, back to the menu", ALLEGRO_KEY_ESCAPE, GameState::STATE_MENU},
        {"a modifier alone, the first half of Alt+Enter", ALLEGRO_KEY_ALT, GameState::STATE_PROLOGUE},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.state = GameState::STATE_PROLOGUE;
        // Stopped first, so that a running timer after the key can only have been started by
        // leaving the prologue.
        game.timer->stop();
        game.idle(30);
        EXPECT_EQ(game.state, GameState::STATE_PROLOGUE) << c.name << ": waits for a key";
        // The key goes down and stays down until the end of the case. That is what makes the
        // generalKey() check meaningful: the key is still held, yet must no longer be reported.
        game.stepWithKeyDown(c.key);
        EXPECT_EQ(game.state, c.after) << c.name;
        if (c.after == GameState::STATE_START_STAGE) {
            EXPECT_TRUE(game.timer->isStarted()) << c.name;
            EXPECT_FALSE(game.generalKey()) << c.name << ": the key does not reach the stage map";
        }
        // Set before the key is released, so that the release frame does not run the screen just
        // opened.
        game.state = GameState::STATE_NONE;
        game.stepWithKeyUp(c.key);
    }
}

// The prompt under the epigraph blinks: shown in the first frames, gone some frames later, back
// again after a whole blink.
TEST(Prologue, PromptBlinks) {
    TestGame& game = TestGame::get();
    game.state = GameState::STATE_PROLOGUE;
    const ImageFixture::Pixels shown = screens::framePicture(game, 0); // the visit's first frame
    // The idle frames and the pictured one together make half a blink. Were BLINK_FRAMES 60, the
    // pictures would be of frames 1, 31 and 61: shown, hidden, shown.
    game.idle(Screen::BLINK_FRAMES / 2 - 1);
    const ImageFixture::Pixels hidden = screens::framePicture(game, 0);
    game.idle(Screen::BLINK_FRAMES / 2 - 1);
    const ImageFixture::Pixels again = screens::framePicture(game, 0);
    EXPECT_NE(shown.rgba, hidden.rgba);
    // Whole pictures are compared, so anything else on this screen that moved between the two
    // frames would fail the test as well.
    EXPECT_EQ(shown.rgba, again.rgba);
    game.state = GameState::STATE_NONE;
}
