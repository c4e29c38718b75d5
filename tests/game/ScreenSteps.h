// Steps shared by the screen tests: a key pressed on the current screen alone, waiting for a
// screen to act on its clock, and counting the starts of a sound.
#pragma once

#include "ImageFixture.h"
#include "SoundFixture.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "game/GameState.h"

#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace screens {

// One frame of the current screen with `key` going down. The key is let go in a frame that
// runs no handler, so that a screen left in the first frame does not run its successor.
inline void press(TestGame& game, int key) {
    game.stepWithKeyDown(key);
    const GameState state = game.state;
    game.state = GameState::STATE_NONE;
    game.stepWithKeyUp(key);
    game.state = state;
}

// The main menu left alone for two idle turns since a key: the high-score table's, then a
// demo's, which starts with the next frame: played at once up to its run's first stage map,
// which that frame shows. The menu is left on `cursor`.
inline void startDemo(TestGame& game, int cursor = 0) {
    constexpr int TURN_DUE = 1199; // frames idle: the next menu frame is the twentieth second's
    game.state = GameState::STATE_MENU;
    game.menuScreen.openPage(MenuLayout::PAGE_MAIN, cursor);
    game.step(); // the visit's first frame: its count starts afresh
    game.demo.restartTurns();
    game.menuScreen.setIdleFrames(TURN_DUE);
    game.step();
    ASSERT_EQ(game.state, GameState::STATE_HIGH_SCORES) << "the first idle turn is the table's";
    game.state = GameState::STATE_MENU;
    game.step();
    game.menuScreen.setIdleFrames(TURN_DUE);
    game.step();
    ASSERT_TRUE(game.demo.isPlaying()) << "the second is a demo's";
    ASSERT_EQ(game.state, GameState::STATE_MENU);
    game.step();
    ASSERT_EQ(game.state, GameState::STATE_START_STAGE);
}

// Past RUN COMPLETE when it shows, to where the run goes on: through its name entry into an
// empty table of its own, read-only, so that nothing is written.
inline void passRunComplete(TestGame& game) {
    if (game.state != GameState::STATE_RUN_COMPLETE) {
        return;
    }
    game.highScores.load(TestWorkspace::freshDir("run-complete") + "highscores.txt",
                         HighScores::Access::ReadOnly);
    press(game, ALLEGRO_KEY_ENTER);
    if (game.state == GameState::STATE_NAME_ENTRY) {
        game.tap(ALLEGRO_KEY_A);
        press(game, ALLEGRO_KEY_ENTER);
        EXPECT_EQ(game.state, GameState::STATE_HIGH_SCORES);
        press(game, ALLEGRO_KEY_ENTER);
    }
}

// The picture of one frame of the current screen with `key` going down (0: no key), drawn on a
// canvas of the layout's size in place of the display. The key is let go without a frame.
inline ImageFixture::Pixels framePicture(TestGame& game, int key) {
    ALLEGRO_EVENT event = {};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = key;
    if (key != 0) {
        game.getKeyboard()->feedEvent(event);
    } else {
        game.getKeyboard()->feedNothing();
    }
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(1024, 768, 0, 0);
    game.runState();
    const ImageFixture::Pixels picture = ImageFixture::endCanvas(canvas, game.getDisplay()->getDisplay());
    if (key != 0) {
        event.type = ALLEGRO_EVENT_KEY_UP;
        game.getKeyboard()->feedEvent(event);
    }
    return picture;
}

// What `draw` draws, state unchanged, into a picture of the logical screen's size: a window
// larger than the test's X screen keeps only what falls on the screen.
inline ImageFixture::Pixels drawnOnScreen(TestGame& game, const std::function<void()>& draw) {
    QV_Display* display = game.getDisplay();
    ALLEGRO_BITMAP* screen = al_create_bitmap(display->getWidth(), display->getHeight());
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    draw();
    const ImageFixture::Pixels drawn = ImageFixture::read(screen);
    al_set_target_backbuffer(display->getDisplay());
    al_destroy_bitmap(screen);
    return drawn;
}

// Frames of the current screen without a key, one clock tick each, until `acted()` says the
// screen has acted on its clock. A screen that waits for its count to pass `ticks` acts in the
// frame whose count before it was exactly `ticks`.
template <class Acted> void expectActsAfterTicks(TestGame& game, int ticks, Acted acted) {
    for (;;) {
        const int64_t before = game.timer->getCount();
        game.step();
        if (acted()) {
            EXPECT_EQ(before, ticks) << "acted at the wrong tick";
            return;
        }
        ASSERT_LE(before, ticks) << "still waiting after its time";
    }
}

// How often `sample`'s sound (or a copy's) was started while `frames` ran: every start writes
// the sound data it put on an instance, or the music's stream, to the sound trace on standard
// output.
inline int startsDuring(QV_Sample* sample, const std::function<void()>& frames) {
    const void* data = sample->getStream() != nullptr ? static_cast<const void*>(sample->getStream())
                                                      : al_get_sample_data(sample->getSample());
    char mark[64];
    std::snprintf(mark, sizeof mark, "= [%p]", data);
    testing::internal::CaptureStdout();
    frames();
    const std::string trace = testing::internal::GetCapturedStdout();
    int starts = 0;
    for (size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1)) {
        ++starts;
    }
    return starts;
}

// Every sound of the pool stopped, as between screens far apart in time.
inline void silence() {
    QV_Audio* audio = TestGame::get().getAudio();
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        al_stop_sample_instance(audio->getSoundInstance(i));
    }
}

// An instance of the game's sound pool is playing `sample`'s sound (or a copy's).
inline bool soundingNow(QV_Sample* sample) {
    return SoundFixture::sounding(TestGame::get().getAudio(), sample);
}

} // namespace screens
