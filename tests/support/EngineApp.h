// EngineApp: the one application frame of an engine test run, opened windowed inside the
// test workspace. It opens its settings to the configuration tests and gives the other
// tests its display, audio and keyboard.
#pragma once

#include "QV_Game.h"

class EngineApp : public QV_Game {
  public:
    static EngineApp& get();

    // Back to the values the program starts with (resolution 2, full screen, default keys).
    void restoreStartValues();
    int getScreenResolution() const { return screenResolution; }
    bool getFullscreen() const { return fullscreen; }
    bool getDebugEnabled() const { return debugEnabled; }
    bool getDebugVisible() const { return debugVisible; }
    int getScreenHeight() const { return screenHeight; }
    double getFps() const { return fps; }
    QV_Timer* getTimer() { return timer; }
    QV_Font* getSystemFont() { return font; }
    void setDebugEnabled(bool on) { debugEnabled = on; }
    int getMusicVolume() const { return musicVolume; }
    int getSoundVolume() const { return soundVolume; }

  private:
    EngineApp();
};
