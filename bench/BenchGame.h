// BenchGame: the whole game as the benchmark drives it: the real start-up with fades off, then
// play frames run unpaced in the two set-ups the figures are taken in (the heaviest load the
// pools allow, and a typical wave of the second stage). Owns nothing beyond the game.
#pragma once

#include "game/Game.h"

#include <string>

class BenchGame : public Game {
  public:
    // The game as main builds it (1024 x 768, full screen unless config.cfg says otherwise),
    // with the display's fades switched off.
    BenchGame();

    // Everything loaded, then the title card's first frame on the screen, as runGame() begins.
    void loadAndShowIntro();
    // Every craft of the four pools alive and shielded around the base, both cannons with the
    // flame cannon and the launcher installed, all three fire keys held and the guns turning.
    void setUpMaximumLoad();
    // Stage 2, wave 5, started through the wave announcement; the base with a fast cannon on
    // each gun and a shield, firing with the first gun and turning.
    void setUpTypicalWave();
    // Stage 2, wave 5 as above, its craft kept from falling, so that the wave lasts as long
    // as it is measured.
    void setUpLastingTypicalWave();
    // One frame of the current state as the frame loop runs it, without the sleep; the base's
    // hull is refilled first, so that play goes on.
    void frame();
    // One frame through the game's own loop step, paced to its deadline; refilled the same way.
    void pacedFrame();
    // A frame that draws nothing: the window cleared and presented, the least any frame costs
    // at the window's size.
    void blankFrame();
    bool isPlaying();
    // Play paused as the pause key pauses it, the world standing still under the pause's
    // text; and going on again.
    void pause();
    void goOn();
    // al_get_time() as the display's first and latest swaps were issued.
    double firstSwapTime();
    double lastSwapTime();
    // Whether the screen is of exactly that size.
    bool isScreenOf(int width, int height);
    // Full screen (the logical screen scaled to the screen) or a window of the logical size;
    // false when the window did not take the size asked.
    bool showFullScreen(bool on);
    // Draws the current state's frame and saves it to `path` before presenting it.
    bool saveFrame(const std::string& path);
    // The update half of a play frame alone (the camera, the base, every craft, the stage), in
    // microseconds. Whole frames between keep the drawn poses fresh.
    double timedUpdate();

    // What is alive in play: craft enabled, bullets of every cannon and missiles in flight.
    struct Load {
        int craft;
        int bullets;
        int missiles;
    };
    Load countLoad();

  private:
    void holdKey(int key);
    // The base's hull, and at maximum load the craft's, topped up before a frame.
    void keepPlaying();
    // The craft of the maximum load never fall: hull and shield are topped up every frame.
    void keepCraftAlive();

    bool immortalCraft;
};
