/*
 * Creates the engine application on the first get() and returns that same object afterwards. The
 * workspace is entered first, before the constructor opens anything.
 */
#include "EngineApp.h"

#include "TestWorkspace.h"

#include <allegro5/allegro.h>

EngineApp& EngineApp::get() {
    TestWorkspace::enter();
    static EngineApp* app = new EngineApp();
    return *app;
}

EngineApp::EngineApp() : QV_Game(2, false, 1024, 768) {
    openAudio();
}

void EngineApp::restoreStartValues() {
    screenResolution = 2;
    // Differs from the windowed start in the constructor: these assignments change settings only,
    // not the open window.
    fullscreen = true;
    debugEnabled = false;
    debugVisible = false;
    keyLeft = ALLEGRO_KEY_LEFT;
    keyRight = ALLEGRO_KEY_RIGHT;
    keyUp = ALLEGRO_KEY_UP;
    keyDown = ALLEGRO_KEY_DOWN;
    keyFire1 = ALLEGRO_KEY_Z;
    keyFire2 = ALLEGRO_KEY_X;
    keyFire3 = ALLEGRO_KEY_C;
    musicVolume = MAX_VOLUME;
    soundVolume = MAX_VOLUME;
    campaignFull = false;
    difficulty = DIFFICULTY_START;
    configUnreadable.clear();
}
