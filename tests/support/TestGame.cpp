/*
 * Runs the game one frame at a time for tests, with input made by hand instead of read from
 * devices. The key, tap, idle and display helpers all end in stepWith, which turns at most one
 * event into an input frame, records it if a record is set, runs the game on it and draws.
 */
#include "TestGame.h"

#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "QV_RunRecord.h"
#include "QV_Util.h"
#include "TestWorkspace.h"

TestGame& TestGame::get() {
    TestWorkspace::enter();
    static TestGame* game = [] {
        auto* g = new TestGame();
        // Fading is switched off before initGame, so that it already applies to whatever
        // initialisation shows.
        g->getDisplay()->setFadeEnabled(false);
        g->initGame();
        return g;
    }();
    return *game;
}

TestGame::TestGame() : Game(2, false), record(nullptr) {
    // A saved run would put CONTINUE GAME on the menus of the tests that come after.
    savesKept = false;
}

void TestGame::recordInto(QV_RunRecord* runRecord) {
    // The header takes the seed as it stands now, so a reseed must come before this call.
    record = runRecord;
    record->writeHeader(seed, runSettings());
}

void TestGame::reseed(std::uint32_t fixed) {
    seed = fixed;
    QV_Util::seedRandom(fixed);
}

void TestGame::stepWith(const ALLEGRO_EVENT* event, const ALLEGRO_EVENT* displayEvent) {
    getStartTime();
    if (displayEvent != nullptr) {
        display->feedEvent(*displayEvent);
    } else {
        display->feedNothing();
    }
    QV_Util::clearColor(0, 0, 0);
    // One tick of the screen clock a frame: the clock of frames at 60 a second.
    QV_InputFrame frame = event != nullptr ? keyboard->frameFor(*event) : QV_InputFrame{};
    takeWindowEvent(frame); // as the frame loop takes it
    frame.ticks = 1;
    // Appended once the window event and the tick are in and before the game runs, so the record
    // holds the very frame the game receives.
    if (record != nullptr) {
        record->append(frame);
    }
    runInput(frame);
    drawToDisplay();
}

void TestGame::step() {
    stepWith(nullptr);
}
void TestGame::stepWithEvent(const ALLEGRO_EVENT& event) {
    stepWith(&event);
}

void TestGame::stepWithKeyDown(int key) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = key;
    stepWith(&event);
}

void TestGame::stepWithKeyUp(int key) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_UP;
    event.keyboard.keycode = key;
    stepWith(&event);
}

// Takes three frames, one each for the press, the character and the release.
void TestGame::tap(int key) {
    stepWithKeyDown(key);
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_CHAR;
    event.keyboard.keycode = key;
    stepWith(&event);
    stepWithKeyUp(key);
}

void TestGame::idle(int frames) {
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

void TestGame::stepWithDisplayEvent(int type) {
    ALLEGRO_EVENT event{};
    event.type = static_cast<ALLEGRO_EVENT_TYPE>(type);
    event.display.source = display->getDisplay();
    stepWith(nullptr, &event);
}
