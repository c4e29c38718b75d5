// SoakPlayer: a scripted player for long unpaced runs of the whole game. It walks from the
// title card into a new game, plays each wave by turning the cannons towards the nearest live
// craft with fire held, and spends its coins in the shop between waves. Every key reaches the
// game through its keyboard tables, at most one event a frame, as a real keyboard's would.
#pragma once

class Enemy;
class TestGame;

class SoakPlayer {
  public:
    // What one wave left behind, read on the wave-end screen.
    struct WaveReport {
        int state;
        int stage; // counted from 1, as the screens show it
        int wave;
        int score;
        int coins;
        int health;
        int frames; // frames of play
        int topUps; // times the driver refilled the hull during the wave
        double millisecondsPerFrame;
    };

    explicit SoakPlayer(TestGame& game);

    // From the title card through GAME START and the prologue to the stage map.
    void startNewGame();
    // On the stage map: confirms the stage the cursor or the run's marker is on.
    void confirmStage();
    // From the wave announcement until play ends, at most `frameLimit` frames of play.
    WaveReport playWave(int frameLimit);
    // On the wave-end screen: lets go of every key, then goes on to the next wave, through the
    // shop when there is something worth buying. Returns whether it went shopping.
    bool leaveWaveEnd();

  private:
    // One frame of play: the one event that brings the held keys closest to what the aim asks.
    void playFrame();
    Enemy* nearestLiveCraft();
    // Degrees to turn the first cannon by to meet `craft` with a bullet, -180 .. 180.
    float aimError(Enemy* craft);
    // Lets go of every held key, one event a frame.
    void releaseAll();

    // The shop's next purchase for the coins at hand: a catalogue cell, and for a weapon the
    // cannon it goes on; cell -1 when nothing is worth buying.
    struct Purchase {
        int cell;
        int cannon;
    };
    Purchase nextPurchase();
    bool affordable(int item);
    int weaponStrength(int weapon);
    // Buys in the shop; false when the shop did not take the coins as expected.
    bool buy(const Purchase& purchase);
    // Confirms choice `choice` of the last stored weapon: mount on cannon 0 or 1, or sell.
    void chooseForLastStored(int choice);
    // Taps the move keys until the shop's cursor is on `place`.
    void moveShopCursor(int place);
    int shopExit();

    TestGame& game;
    int topUps;
};
