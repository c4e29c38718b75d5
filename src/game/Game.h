// Game: the game itself. Owns every resource and game object (stages, the base, the raiders'
// pools, the shared sprite sheets, fonts, pictures, the sound table and the panel), the shared
// world of a run (score, coins, stage, wave) and the screens, and runs the state machine whose
// state is `state`. Each state has a screen object (Screen, in the table `screens`); STATE_START
// alone, which sets a new game up and shows nothing, runs gameStart(). A screen's update reads
// the frame's keys, changes its own state and the world's and returns the next state; its draw
// shows what the update left and changes nothing; a frame that leaves the screen fades out the
// picture it drew.
#pragma once

#include "QV_Game.h"
#include "combat/SoundTable.h"
#include "enemies/RaiderPools.h"
#include "game/Demo.h"
#include "game/Difficulty.h"
#include "game/GameOverScreen.h"
#include "game/GameState.h"
#include "game/HighScores.h"
#include "game/HighScoresScreen.h"
#include "game/HowToPlayScreen.h"
#include "game/IntroScreen.h"
#include "game/MenuScreen.h"
#include "game/NameEntryScreen.h"
#include "game/PauseScreen.h"
#include "game/PlayKeyLines.h"
#include "game/PlayScreen.h"
#include "game/PrologueScreen.h"
#include "game/RunCompleteScreen.h"
#include "game/RunSave.h"
#include "game/ShopScreen.h"
#include "game/StageMapScreen.h"
#include "game/WaveAnnouncementScreen.h"
#include "game/WaveEndScreen.h"
#include "pack/StageFiles.h"
#include "player/Player.h"

#include <cstdio>
#include <optional>
#include <string>

class Osd;
class QV_Bitmap;
class QV_Font;
class QV_Sample;
struct QV_InputFrame;
class QV_Sprite;
class Stage;

class Game : public QV_Game {
    friend class HighScoresScreen;
    friend class HowToPlayScreen;
    friend class IntroScreen;
    friend class MenuScreen;
    friend class PauseScreen;
    friend class PlayScreen;
    friend class NameEntryScreen;
    friend class PrologueScreen;
    friend class ShopScreen;
    friend class ClosingScreen;
    friend class GameOverScreen;
    friend class RunCompleteScreen;
    friend class StageMapScreen;
    friend class WaveAnnouncementScreen;
    friend class WaveEndScreen;

  public:
    static constexpr int TOTAL_STAGES = StageFiles::STAGES;

    Game(int screenResolution, bool fullscreen, QV_RunOptions run = {});

    // Loads every resource and builds every object, behind the loading screen.
    void initGame();
    // Every image and sound initGame() loads, in its order, for decoding ahead.
    static LoadList loadList();
    // The frame loop: returns when the state is STATE_EXIT.
    void runGame();
    // One frame: start time, clear, one keyboard event, the state's handler, then the frame shown
    // at its deadline.
    void runFrame();
    // A confirm key (any fire key, Enter or Space) went down in this frame.
    bool generalKey();
    // Where a line is written each time play ends (see writeWaveSummary); null for none.
    // `path` names the file in the message that ends the program when a line cannot be written.
    void setSummaryFile(std::FILE* file, const std::string& path);

  protected:
    // The demo's player puts the player's game aside, plays its run and puts the game back.
    friend class Demo;

    // The frame's input applied and the state's handler run (runHandler()); while a demo plays,
    // the demo's frame in its place (Demo::playFrame()).
    void runInput(const QV_InputFrame& frame);
    // The state's handler, then the wave's summary line if the frame ended play; a frame whose
    // input is the window's close request ends the game instead (closeGame()).
    void runHandler();
    // The window's close: the game ends as GAME EXIT ends it, from any screen. Play is left
    // first as Escape leaves it, and the settings changed on an open page are kept.
    void closeGame();
    // The state's screen: its first frame's enter(), then runScreen(); a state without a screen
    // object runs its handler.
    void runState();
    // One frame of a screen object: its update, its draw, then the fades when update left
    // (leavingFades()) and the screen's left().
    void runScreen(Screen& screen);

    // The game's very first start here: no config.cfg and no scores yet, and a run played by
    // a player (a recorded run must replay alike wherever it is replayed).
    bool isFirstStart();
    // The lines of the keys of play made again if the bindings changed since they were made.
    void refreshPlayKeyLines();
    void gameStart();
    // The world's halves of a play frame (PlayScreen): the camera and every object's run; the
    // stage, the objects and the panel drawn in their order, as play and the pause show them.
    void updatePlay();
    void drawPlay();
    // Play has just been left for `state` (the frame's handler decides, runHandler() calls
    // this): its music stops, and the wave's end or the game's sounds.
    void leavePlay();
    // The panel is shown and opaque: laid out across the whole width down to the bottom, it
    // hides the world below its top.
    bool panelHidesWorldBelow();
    // From the wave end that cleared the run's last stage: the screen made ready, with where
    // the run goes on after it; the state to leave for.
    GameState showRunComplete(GameState runOn);
    // Leaves the victory's screens for the run's next round: the state where it goes on.
    GameState leaveRunComplete();
    // The table from its file; a replay's is read-only: it shows the table as the run did, but
    // the scores on the disk are the player's.
    void loadHighScores();
    // The game just over has a score that takes a place in the table.
    bool scoreEntersTable();

    // The levers of the difficulty level in force (config.cfg's [difficulty]), and those of
    // the level the run plays at: the one in force when it started.
    const Difficulty::Levers& difficultyLevers();
    const Difficulty::Levers& runLevers() const;
    // A new run's base and raiders at the run's level, before its first stage or a saved
    // run's figures.
    void prepareRun(int difficultyLevel);

    // The saved run (RunProgress.cpp). Read once loading is done; a replay or a recording
    // neither reads nor writes one, so that it plays back as it was played.
    void loadSavedRun();
    // The run as it stands between waves, its random numbers going on from `randomSeed`; and
    // a saved one made the run in play.
    RunSave::Record currentRun(std::uint32_t randomSeed);
    void restoreRun(const RunSave::Record& saved);
    // The run saved at a wave's end and on leaving the shop; the menu says why when it cannot be.
    void saveRun();
    void removeSavedRun();
    bool hasSavedRun();
    // CONTINUE GAME: the saved run resumes where the player would have gone on, the next
    // wave's announcement (the stage map before a stage's first wave): the state to leave for.
    GameState continueRun();
    // A wave won: its shots, hits and the wave itself added to the run's counts.
    void countWaveWon();
    // The last stage index of a run: 2 in the short campaign, 11 in the full one.
    int lastRunStage();
    // A game shows one stage at a time, and holds only its pictures. A screen before a stage's
    // play asks for them to be decoded ahead (QV_Preload) while it shows, and every other
    // stage's pictures go; one stage at a time, so that asking for another withdraws the first.
    void preloadStage(int stage);
    // The menu's picture is held only while the menu's screens can show: it goes when play
    // begins, is decoded ahead when play ends for the menu or the game's end, and is made a
    // texture again at the menu's first frame.
    void preloadMenuPicture();
    void readyMenuPicture();
    void releaseMenuPicture();
    // The shop's picture and the stage map's sheet are held only while their screens show: each
    // is decoded ahead while a screen before it shows (the wave end for both; the prologue and
    // a saved run's continuing for the map), made a texture at its screen's first frame (loaded
    // there when it was not decoded ahead) and let go at the first frame of any other screen.
    void preloadShopPicture();
    void preloadStageMapSheet();
    // Each frame, before the state's handler.
    void keepScreenPictures();
    // Before play: neither is held, nor a copy decoded ahead.
    void releaseScreenPictures();
    // The current stage's pictures are held, and no other stage's: before its first play frame.
    void readyStage();
    // One line on how play ended: the state it left for, stage and wave (from 1, as the screens
    // count them), score, coins, hull, shield, craft finished and shots fired in the wave. A
    // line that cannot be written (a full disk) ends the program at once, saying so.
    void writeWaveSummary();

    void resetScroll();
    void updateStagePointers();
    void showDebug();
    // Line k (0..4) of the debug read-out.
    std::string debugLine(int k);
    // Draws `text` in white, centred on the screen layout's width, with its top at `y`.
    void printCentred(QV_Font* textFont, const std::string& text, int y);
    // The top of a one-line screen's text: the first stage's world height decides, not the
    // display's, so the line sits in the middle of the play area.
    int oneLineTop(QV_Font* textFont);

    // Loading: one frame of the loading screen at `loadingProgress` percent.
    void loadingFrame(const char* text);
    void loadEnemies();
    void wireObjects();

    GameState state;   // the screen the next frame runs
    GameState lastRun; // the state whose frame ran last, to tell a screen's first frame
    IntroScreen introScreen;
    MenuScreen menuScreen;
    HowToPlayScreen howToPlayScreen;
    PauseScreen pauseScreen;
    PlayScreen playScreen;
    PrologueScreen prologueScreen;
    NameEntryScreen nameEntryScreen;
    HighScoresScreen highScoresScreen;
    ShopScreen shopScreen;
    GameOverScreen gameOverScreen;
    RunCompleteScreen runCompleteScreen;
    StageMapScreen stageMapScreen;
    WaveAnnouncementScreen waveAnnouncementScreen;
    WaveEndScreen waveEndScreen;
    // The screens by their state's number; null where the state's frame runs a handler of Game.
    Screen* screens[GAME_STATE_NUMBERS];
    QV_Bitmap* loaderBitmap;
    QV_Bitmap* menuBitmap;
    QV_Bitmap* shopBitmap;
    QV_Font* menuFont;
    QV_Font* tinyFont;
    Osd* osd;
    Stage* stages[TOTAL_STAGES];
    Player* player;
    RaiderPools raiders;
    QV_Sprite* particlesSprite;
    QV_Sprite* cannonsSprite;
    QV_Sprite* shieldsBigSprite;
    QV_Sprite* shieldsLittleSprite;
    QV_Sprite* shieldsMediumSprite;
    QV_Sprite* playerCannonSprite;
    QV_Sprite* lightsSprite;
    QV_Sprite* cursorSprite;
    QV_Sprite* iconsSprite;
    QV_Sprite* stageMapSprite;
    SoundTable samples;
    int coins;
    int currentStage;                  // 0-based; the run cap keeps play within 0..lastRunStage()
    int currentWave;                   // 0..9
    int maxStage;                      // highest stage index reached since the program started
    std::optional<int> preloadedStage; // the stage whose pictures are being decoded ahead
    bool shopPictureQueued;            // the shop's picture is being decoded ahead
    bool stageMapSheetQueued;          // the stage map's sheet is being decoded ahead
    bool runComplete;                  // the run's last stage is cleared: the stage map starts the run over
    int remainingEnemies;
    HighScores highScores;
    PlayKeyLines playKeyLines; // the first help page's (the pause has its own)
    int loadingProgress;       // percent shown by the loading screen's last frame
    int loadingFrames;         // frames the loading screen has drawn
    std::FILE* summaryFile;
    std::string summaryPath;
    RunSave runSave;
    bool savesKept;    // run.sav is read and written (never in a replay or a recording)
    int runDifficulty; // config.cfg's number of the level the run plays at
    int runWavesWon;   // over the run, every round of it
    int runShots;      // fired over the run's won waves
    int runHits;       // of those, the hits
    int runPlayFrames; // frames of play over the run, pauses left out
    int runRound;      // from 1; each time the run's last stage is cleared the next begins
    // The victory's screens, while they show: where the run goes on after them, and the stage
    // and wave (from 1) the run was won at, for the high-score table.
    struct Victory {
        bool shown = false;
        GameState runOn = GameState::STATE_NONE;
        int stage = 0;
        int wave = 0;
    };
    Victory victory;
    Demo demo;
};
