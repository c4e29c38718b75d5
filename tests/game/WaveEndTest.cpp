// The wave results: what a wave pays for its saved melange and its shooting, the report's
// lines, payment on confirm and the way on to the next wave, the next stage or the shop.
#include "ScreenSteps.h"
#include "TestGame.h"
#include "combat/Cannon.h"
#include "game/GameState.h"
#include "game/WaveMakeup.h"
#include "game/WaveResults.h"
#include "pack/MenuLayout.h"
#include "player/Player.h"
#include "world/Stage.h"

#include "QV_Font.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The base as a wave leaves it: full hold, nothing fired, nothing hit.
void freshWave(TestGame& game) {
    game.player->reset();
    game.player->restart();
}

// Puts the game straight on the results screen without playing a wave. Stage and wave count from
// zero, and both are set before updateStagePointers, which takes no arguments and so has to work
// from the game's own fields. Cursor 0 is the way on to the next wave, 1 the shop.
void openWaveEnd(TestGame& game, int stage, int wave, int cursor) {
    game.currentStage = stage;
    game.currentWave = wave;
    game.updateStagePointers();
    game.waveEndScreen.setChoice(cursor);
    game.timer->stop(); // as play leaves it
    game.state = GameState::STATE_END_WAVE;
}

} // namespace

// The confirm pays the report and moves on to the next wave in its own frame, and the picture
// that fades is still the report it paid. (Only the report's lines above the two choices are
// compared: the cursor beside the choices moves on with its animation from frame to frame.)
TEST(WaveEndPicture, TheConfirmsFrameShowsTheReportItPaid) {
    TestGame& game = TestGame::get();
    freshWave(game);
    openWaveEnd(game, 0, 3, 1);
    // Key 0 is no Allegro key code, so this picture is the untouched report; the next is taken in
    // the frame that handles Enter. The asserts after them make sure the confirm really went
    // through, else two equal pictures would prove nothing.
    const ImageFixture::Pixels report = screens::framePicture(game, 0);
    const ImageFixture::Pixels confirmed = screens::framePicture(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_SHOP);
    ASSERT_EQ(game.currentWave, 4);
    const int lineHeight = game.menuFont->getLineHeight();
    const int choicesTop = (game.stages[0]->getMapHeight(Stage::LAYER_MAIN) - lineHeight) / 2 +
                           (WaveResults::FIRST_CHOICE_LINE - 7) * lineHeight;
    // Despite its name this counts picture entries: the pixel rows above the choices times the
    // width. It is checked against the picture's size before std::equal walks that far.
    const size_t rows = static_cast<size_t>(choicesTop) * static_cast<size_t>(report.width);
    ASSERT_LE(rows, report.rgba.size());
    EXPECT_TRUE(std::equal(report.rgba.begin(), report.rgba.begin() + static_cast<long>(rows),
                           confirmed.rgba.begin()));
}

// Precision is hits * 100 / fired cut to a whole number, and 0 when nothing was fired. From 50 up
// the score gains kills * precision * 2 and the coins gain kills * (precision / 10). Cargo *
// (stage index + 1) coins are paid with or without a bonus, and exactly 100 adds 500 score and 250
// coins. The row with 20 kills gives 700 * 3 + 20 * 7 = 2240 coins.
TEST(WaveRewards, PayForMelangeAndPrecisionAsTheReportShows) {
    const struct {
        const char* name;
        int stage;
        int cargo;
        int kills;
        int fired;
        int hit;
        int precision;
        int score;
        int coins;
        const char* scoreLine;
        const char* coinsLine;
        bool extras;
    } cases[] = {
        {"precision 49 pays no bonus", 0, 500, 10, 100, 49, 49, 0, 500, "NO BONUS!", "", false},
        {"precision 50 pays kills x 100 and kills x 5", 0, 500, 10, 100, 50, 50, 1000, 550,
         "SCORE BONUS: 10 * 50 * 2 = 1000", "COINS BONUS: 10 * 5 = 50", false},
        {"precision 99 pays kills x 9 coins, no extras", 0, 500, 10, 100, 99, 99, 1980, 590,
         "SCORE BONUS: 10 * 99 * 2 = 1980", "COINS BONUS: 10 * 9 = 90", false},
        {"precision 100 adds the extras", 0, 500, 10, 100, 100, 100, 2500, 850,
         "SCORE BONUS: 10 * 100 * 2 = 2000", "COINS BONUS: 10 * 10 = 100", true},
        {"precision above 100 pays by the formula without extras", 0, 500, 10, 10, 11, 110, 2200, 610,
         "SCORE BONUS: 10 * 110 * 2 = 2200", "COINS BONUS: 10 * 11 = 110", false},
        {"20 kills, cargo 700, stage index 2, precision 75", 2, 700, 20, 4, 3, 75, 3000, 2240,
         "SCORE BONUS: 20 * 75 * 2 = 3000", "COINS BONUS: 20 * 7 = 140", false},
        {"nothing fired is precision 0", 1, 500, 10, 0, 0, 0, 0, 1000, "NO BONUS!", "", false},
        {"57 of 100 is 57, not one less", 0, 500, 10, 100, 57, 57, 1140, 550,
         "SCORE BONUS: 10 * 57 * 2 = 1140", "COINS BONUS: 10 * 5 = 50", false},
        {"2 of 3 is cut to 66", 0, 500, 10, 3, 2, 66, 1320, 560, "SCORE BONUS: 10 * 66 * 2 = 1320",
         "COINS BONUS: 10 * 6 = 60", false},
    };
    // The row with 57 of 100 guards against working out the share in floating point, where 0.57 *
    // 100 comes to just under 57 and would be cut to 56.
    for (const auto& c : cases) {
        const WaveResults results(c.stage, 0, c.cargo, c.kills, c.fired, c.hit, 4000);
        EXPECT_EQ(results.getPrecision(), c.precision) << c.name;
        EXPECT_EQ(results.getScoreEarned(), c.score) << c.name;
        EXPECT_EQ(results.getCoinsEarned(), c.coins) << c.name;
        EXPECT_EQ(results.line(4), c.scoreLine) << c.name;
        EXPECT_EQ(results.line(5), c.coinsLine) << c.name;
        EXPECT_EQ(results.line(6), c.extras ? "EXTRA SCORE BONUS 500" : "") << c.name;
        EXPECT_EQ(results.line(7), c.extras ? "EXTRA COINS BONUS 250" : "") << c.name;
        EXPECT_EQ(results.line(WaveResults::SCORE_LINE),
                  "SCORE 4000 + " + std::to_string(c.score) + " = " + std::to_string(4000 + c.score))
            << c.name;
    }
}

TEST(WaveRewards, ReportCountsStageAndWaveFromOne) {
    const WaveResults results(2, 4, 700, 20, 4, 3, 12500);
    const char* const expected[WaveResults::LINE_COUNT] = {
        "STAGE 3 WAVE 5 CLEARED!",
        "",
        "SAVED MELANGE 700 * 3 = 2100 COINS",
        "ENEMIES KILLED 20 BULLETS FIRED 4 BULLETS HIT 3 PRECISION 75%",
        "SCORE BONUS: 20 * 75 * 2 = 3000",
        "COINS BONUS: 20 * 7 = 140",
        "",
        "",
        "SCORE 12500 + 3000 = 15500",
        "",
        "  CONTINUE TO NEXT WAVE",
        "  GO TO SHOP!",
    };
    for (int n = 0; n < WaveResults::LINE_COUNT; ++n) {
        EXPECT_EQ(results.line(n), expected[n]) << "line " << n;
    }
}

TEST(WaveEndScreen, PaysTheBasesFiguresOnlyOnConfirm) {
    TestGame& game = TestGame::get();
    freshWave(game);
    // One shot, one hit: a perfect wave.
    game.player->getCannon(0)->shoot();
    // Counts a hit directly, so no bullet has to reach a craft. Precision is then 1 * 100 / 1 =
    // 100 and the extras are due.
    game.player->incBulletsHit();
    ASSERT_EQ(game.player->totalBulletsFired(), 1);
    openWaveEnd(game, 0, 0, 0);
    const int kills = WaveMakeup::total(game.stages[0], 0);
    ASSERT_GT(kills, 0);
    game.score = 1000;
    game.coins = 50;

    game.idle(3);
    EXPECT_EQ(game.score, 1000) << "shown, not paid";
    EXPECT_EQ(game.coins, 50);

    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.score, 1000 + kills * 100 * 2 + 500);
    // With stage index 0 the cargo counts once. It is read after the confirm, so the sum needs
    // that frame to leave the full hold as it was.
    EXPECT_EQ(game.coins, 50 + game.player->getCargo() + kills * 10 + 250);
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
}

TEST(WaveEndScreen, CursorChoosesBetweenTheTwoChoices) {
    const struct {
        const char* name;
        int from;
        int key;
        int to;
    } cases[] = {
        {"down to the shop", 0, ALLEGRO_KEY_DOWN, 1},
        {"down stops at the shop", 1, ALLEGRO_KEY_DOWN, 1},
        {"up to continue", 1, ALLEGRO_KEY_UP, 0},
        {"up stops at continue", 0, ALLEGRO_KEY_UP, 0},
        {"sideways does nothing", 0, ALLEGRO_KEY_RIGHT, 0},
    };
    TestGame& game = TestGame::get();
    freshWave(game);
    for (const auto& c : cases) {
        openWaveEnd(game, 0, 2, c.from);
        screens::press(game, c.key);
        EXPECT_EQ(game.waveEndScreen.getChoice(), c.to) << c.name;
        EXPECT_EQ(game.state, GameState::STATE_END_WAVE) << c.name;
    }
}

// A stage has ten waves: from wave index 9 the confirm goes on to wave 0 of the next stage, from 3
// to 4 within the same one. openWaveEnd stops the timer, so a clock found running was started by
// the confirm.
TEST(WaveEndScreen, ConfirmAdvancesTheWaveToTheChosenScreen) {
    const struct {
        const char* name;
        int wave;
        int choice;
        GameState state;
        int stage; // after the confirm, from stage index 1
        int nextWave;
        bool clockRunning;
    } cases[] = {
        {"continue within the stage", 3, 0, GameState::STATE_START_WAVE, 1, 4, true},
        {"continue after the tenth wave", 9, 0, GameState::STATE_START_STAGE, 2, 0, true},
        {"shop within the stage", 3, 1, GameState::STATE_SHOP, 1, 4, true},
        {"shop after the tenth wave greets at once", 9, 1, GameState::STATE_SHOP, 2, 0, false},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        freshWave(game);
        openWaveEnd(game, 1, c.wave, c.choice);
        // Leaves the menu on another page, so that finding PAGE_MAIN in the shop rows proves the
        // confirm turned it back.
        game.menuScreen.openPage(MenuLayout::PAGE_OPTIONS);
        screens::press(game, ALLEGRO_KEY_SPACE);
        EXPECT_EQ(game.state, c.state) << c.name;
        EXPECT_EQ(game.currentStage, c.stage) << c.name;
        EXPECT_EQ(game.currentWave, c.nextWave) << c.name;
        EXPECT_EQ(game.timer->isStarted(), c.clockRunning) << c.name;
        if (c.state == GameState::STATE_SHOP) {
            EXPECT_EQ(game.shopScreen.getCursor(), 0) << c.name;
            EXPECT_EQ(game.menuScreen.getPage(), MenuLayout::PAGE_MAIN) << c.name;
        }
    }
}
