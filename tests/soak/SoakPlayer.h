// SoakPlayer: a scripted player for long unpaced runs of the whole game. It walks from the
// title card into a new game, plays each wave by turning the cannons towards the nearest live
// craft with fire held, and spends its coins in the shop between waves. Every key reaches the
// game through its keyboard tables, at most one event a frame, as a real keyboard's would.
#pragma once

#include "game/GameState.h"

class Enemy;
class TestGame;

class SoakPlayer {
  public:
    // What one wave left behind, read when play has ended.
    struct WaveReport {
        GameState state;
        int stage; // counted from 1, as the screens show them
        int wave;
        int score;
        int health;
        int frames; // frames of play
        int topUps; // times the driver refilled the hull during the wave
    };

    explicit SoakPlayer(TestGame& game);

    // Whether the driver refills a failing hull through the game's state (on at the start). A
    // recorded run must reach the game through its input alone: off for those.
    void setHullTopUps(bool allowed);
    // Frames the driver waits before each key on the wave-end screen and in the shop, as a
    // player reads a screen before pressing (none at the start): a demo's run looks played.
    void setPause(int frames);
    // On the wave-end screen: lets go of every key and goes on to the next wave, without the shop.
    void continueToNextWave();
    // After the wave that won the run: past RUN COMPLETE (and the name entry, as SOAK, with the
    // table after it, when the score enters it) to where the run goes on. Nothing otherwise.
    void passRunComplete();

    // From the title card through GAME START and the prologue to the stage map.
    void startNewGame();
    // On the stage map: confirms the stage under the cursor or the run's marker.
    void confirmStage();
    // From the wave announcement until play ends, at most `frameLimit` frames of play; after
    // those, with `endWithDebugKey`, the wave is ended with the debug key (the game must be in
    // debug mode).
    WaveReport playWave(int frameLimit, bool endWithDebugKey = false);
    // In the next wave's first frames of play, presses the debug key that sets the coins to
    // 100000 (the game must be in debug mode).
    void askForDebugCoins();
    // On the wave-end screen: lets go of every key, then goes on to the next wave, through the
    // shop when the coins with the wave's pay buy something. Returns the purchases made.
    int leaveWaveEnd();
    // In the shop: buys catalogue cell `cell`, a weapon onto `cannon` (the weapon it replaces
    // is sold); false when the shop did not act as expected.
    bool buyInShop(int cell, int cannon);
    // In the shop: moves to the exit and leaves.
    void leaveShop();

  private:
    // A key and whether the player wants it held in the coming frame.
    struct KeyWish {
        int key;
        bool held;
    };
    // One frame with the one event that brings the held keys closest to `wishes`: a release
    // first, then a press, in the order given; a frame without an event when all are met.
    // Returns whether an event was sent.
    bool stepTowards(const KeyWish* wishes, int count);
    // One frame of play: aim and fire.
    void playFrame();
    // Of the live craft within the first cannon's range the one it needs to turn least for;
    // with none in range the nearest, to turn towards it early. Null when no craft is alive.
    Enemy* chooseTarget();
    // Degrees the first cannon must turn by to meet `craft` with a bullet, -180 .. 180.
    float aimError(Enemy* craft);

    // The shop's next purchase for `coins`: a catalogue cell, and for a weapon the
    // cannon it goes on; cell -1 when nothing is worth buying.
    struct Purchase {
        int cell;
        int cannon;
    };
    Purchase nextPurchase(int coins);
    // Not sold out, and within `coins`.
    bool affordable(int item, int coins);
    // Buys in the shop; false when the shop did not act as expected.
    bool buy(const Purchase& purchase);
    // Confirms choice `choice` of the last stored weapon: mount on cannon 0 or 1, or sell.
    void chooseForLastStored(int choice);
    // Taps the move keys until the shop's cursor is on `place`.
    void moveShopCursor(int place);
    int shopExit();

    // Lets go of every key the driver holds, one event a frame.
    void releaseKeys();
    // A key tapped on the wave-end screen or in the shop, after the driver's pause.
    void press(int key);

    TestGame& game;
    bool topUpsAllowed;
    int topUps;
    bool debugCoinsWanted;
    int pauseFrames;
};
