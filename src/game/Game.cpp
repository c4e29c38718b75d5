/*
 * Builds the game with its table of screens and runs it frame by frame. Each frame gathers input
 * and offers it to the demo first; otherwise the input is applied and handled here. The handler
 * runs the current state's screen, whose update returns the next state, so control moves between
 * screens through the shared state field. Leaving play, by a screen's choice or the window's
 * close, cleans up the play and then writes a summary line. The high-score and text helpers at the
 * end serve the screens.
 */
#include "game/Game.h"
#include "game/GameState.h"

#include "game/Screen.h"
#include "game/WaveMakeup.h"
#include "pack/MenuLayout.h"
#include "pack/ScreenLayout.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_InputFrame.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <cerrno>
#include <cstring>

// The screens receive a reference to a game still under construction, so their constructors must
// not rely on its other members being ready. Saves are kept only when the run is neither recorded
// nor replayed.
Game::Game(int resolution, bool fullscreenDefault, QV_RunOptions runP)
    : QV_Game(resolution, fullscreenDefault, ScreenLayout::WIDTH, ScreenLayout::HEIGHT, loadList(), runP),
      state(GameState::STATE_NONE), lastRun(GameState::STATE_NONE), introScreen(*this), menuScreen(*this),
      howToPlayScreen(*this), pauseScreen(*this), playScreen(*this), prologueScreen(*this),
      nameEntryScreen(*this), highScoresScreen(*this), shopScreen(*this), gameOverScreen(*this),
      runCompleteScreen(*this), stageMapScreen(*this), waveAnnouncementScreen(*this), waveEndScreen(*this),
      screens(), loaderBitmap(nullptr), menuBitmap(nullptr), shopBitmap(nullptr), menuFont(nullptr),
      tinyFont(nullptr), osd(nullptr), stages(), player(nullptr), raiders(), particlesSprite(nullptr),
      cannonsSprite(nullptr), shieldsBigSprite(nullptr), shieldsLittleSprite(nullptr),
      shieldsMediumSprite(nullptr), playerCannonSprite(nullptr), lightsSprite(nullptr), cursorSprite(nullptr),
      iconsSprite(nullptr), stageMapSprite(nullptr), samples(), coins(0), currentStage(0), currentWave(0),
      maxStage(0), shopPictureQueued(false), stageMapSheetQueued(false), runComplete(false),
      remainingEnemies(0), loadingProgress(0), loadingFrames(0), summaryFile(nullptr),
      savesKept(runP.replay == nullptr && runP.record == nullptr), runDifficulty(DIFFICULTY_START),
      runWavesWon(0), runShots(0), runHits(0), runPlayFrames(0), runRound(1), victory() {
    // States given no entry here keep the null pointer from screens(), which runState() and
    // closeGame() test for.
    screens[toNumber(GameState::STATE_INTRO)] = &introScreen;
    screens[toNumber(GameState::STATE_MENU)] = &menuScreen;
    screens[toNumber(GameState::STATE_HOW_TO_PLAY)] = &howToPlayScreen;
    screens[toNumber(GameState::STATE_PROLOGUE)] = &prologueScreen;
    screens[toNumber(GameState::STATE_PLAY)] = &playScreen;
    screens[toNumber(GameState::STATE_NAME_ENTRY)] = &nameEntryScreen;
    screens[toNumber(GameState::STATE_HIGH_SCORES)] = &highScoresScreen;
    screens[toNumber(GameState::STATE_START_STAGE)] = &stageMapScreen;
    screens[toNumber(GameState::STATE_START_WAVE)] = &waveAnnouncementScreen;
    screens[toNumber(GameState::STATE_GAME_OVER)] = &gameOverScreen;
    screens[toNumber(GameState::STATE_RUN_COMPLETE)] = &runCompleteScreen;
    screens[toNumber(GameState::STATE_SHOP)] = &shopScreen;
    screens[toNumber(GameState::STATE_END_WAVE)] = &waveEndScreen;
}

void Game::runGame() {
    // A newcomer is told how to play before the menu, once.
    introScreen.setHelpFirst(isFirstStart());
    state = GameState::STATE_INTRO;
    timer->start();
    timer->takeTicks(0); // the clock counts from the first frame on, not over the loading
    runFrame();
    // Not before the title card's first frame: it would wait for the code it runs to come back.
    QV_Util::releaseCodePages();
    while (state != GameState::STATE_EXIT) {
        runFrame();
    }
}

void Game::runFrame() {
    getStartTime();
    // A resize is taken before anything is drawn: it may move the drawing elsewhere.
    display->pollEvents();
    QV_Util::clearColor(0, 0, 0);
    QV_InputFrame frame;
    // When input can't be taken, the loop ends without running or showing this frame, and
    // closeGame() is not called.
    if (!takeInput(frame)) {
        state = GameState::STATE_EXIT;
        return;
    }
    runInput(frame);
    showFrame();
}

void Game::runInput(const QV_InputFrame& frame) {
    // True means the demo has already applied an input and run the handler; going on would run the
    // game twice in one frame. After a window close it returns false, so the close is handled
    // below.
    if (demo.playFrame(*this, frame)) {
        return;
    }
    applyInput(frame);
    applyWindowKeys();
    runHandler();
}

bool Game::generalKey() {
    return keyboard->keyDown(keyFire1) || keyboard->keyDown(keyFire2) || keyboard->keyDown(keyFire3) ||
           keyboard->keyDown(keyEnter) || keyboard->keyDown(keySpace);
}

void Game::runHandler() {
    if (keyboard->isCloseRequested()) {
        closeGame();
        return;
    }
    // The demo calls this handler too, so its frames get the same clean-up on leaving play.
    const GameState stateBefore = state;
    runState();
    if (stateBefore == GameState::STATE_PLAY && state != GameState::STATE_PLAY) {
        leavePlay();
        writeWaveSummary();
    }
}

void Game::closeGame() {
    if (state == GameState::STATE_PLAY) {
        if (pauseScreen.isOpen()) {
            pauseScreen.close();
        }
        // The state changes before the clean-up and the summary, so the summary line carries the
        // menu's number and it is the menu's screen that hears of the closing below.
        state = GameState::STATE_MENU;
        leavePlay();
        writeWaveSummary();
    }
    if (Screen* screen = screens[toNumber(state)]) {
        screen->windowClosing();
    }
    state = GameState::STATE_EXIT;
}

void Game::runScreen(Screen& screen) {
    const GameState shown = state;
    state = screen.update();
    // The screen draws even when update() has just chosen another state: this last picture is the
    // one that fades. left() comes after the fades, so that ClosingScreen, for one, also drops
    // keys pressed during them.
    screen.draw();
    if (state != shown || screen.givesWayInPlace()) {
        for (int fade = 0; fade < screen.leavingFades(); ++fade) {
            Screen::fadeOut(display);
        }
        screen.left(state);
    }
}

void Game::setSummaryFile(std::FILE* file, const std::string& path) {
    summaryFile = file;
    summaryPath = path;
}

void Game::writeWaveSummary() {
    // A demo's play is not the player's.
    if (summaryFile == nullptr || demo.isPlaying()) {
        return;
    }
    // With 12 raiders in the wave and 5 remaining, 7 kills are written.
    const int kills = WaveMakeup::total(stages[currentStage], currentWave) - remainingEnemies;
    // Flushed at each line, so that a file that takes nothing is found out at its first line.
    if (std::fprintf(summaryFile,
                     "state %d stage %d wave %d score %d coins %d hull %d shield %d kills %d shots %d\n",
                     toNumber(state), currentStage + 1, currentWave + 1, score, coins, player->getHealth(),
                     player->getShieldHealth(), kills, player->totalBulletsFired()) < 0 ||
        std::fflush(summaryFile) != 0) {
        QV_Util::fatalError(display->getDisplay(), "Summary file '" + summaryPath + "' cannot be written (" +
                                                       std::strerror(errno) + ")!");
    }
}

// A state without a screen or a handler (STATE_NONE, STATE_EXIT) gives a black frame.
void Game::runState() {
    keepScreenPictures();
    const GameState running = state;
    const bool firstFrame = running != lastRun;
    // Noted before the screen runs, so a state chosen during this frame differs from lastRun on
    // the next one, and its screen is entered then. A screen that gives way in place keeps its
    // state and is not entered again.
    lastRun = running;
    if (Screen* screen = screens[toNumber(running)]) {
        if (firstFrame) {
            screen->enter();
        }
        runScreen(*screen);
        return;
    }
    switch (state) {
    case GameState::STATE_START:
        gameStart();
        break;
    default:
        break;
    }
}

bool Game::isFirstStart() {
    // Needs the high scores loaded beforehand, since an unloaded table would count as empty.
    // Recorded and replayed runs never count as a first start, so their opening screens don't
    // depend on which files exist.
    return wasConfigMissing() && highScores.getCount() == 0 && run.record == nullptr && run.replay == nullptr;
}

void Game::refreshPlayKeyLines() {
    playKeyLines.refresh({keyLeft, keyRight, keyFire1, keyFire2, keyFire3});
}

void Game::loadHighScores() {
    highScores.load(QV::highScoresFile(),
                    isReplaying() ? HighScores::Access::ReadOnly : HighScores::Access::ReadWrite);
}

bool Game::scoreEntersTable() {
    // A score of zero never enters, even if the table has room.
    return score > 0 && highScores.rankOf(score).has_value();
}

void Game::printCentred(QV_Font* textFont, const std::string& text, int y) {
    Screen::print(textFont, Screen::centredX(textFont, text), y, text);
}
