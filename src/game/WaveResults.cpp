/*
 * Turns one wave's figures into coins, score and report text. The constructor fixes the precision,
 * and the bonuses are worked out on demand from it and the stored figures, which no method
 * changes, so the wave-end screen can rebuild the object every frame. The report prints the same
 * sums that the earned totals add up, so what is shown and what is paid agree.
 */
#include "game/WaveResults.h"

#include "game/Screen.h"

namespace {

constexpr int PERCENT = 100;
constexpr int BONUS_PRECISION = 50;    // the lowest precision that pays the bonuses
constexpr int PERFECT_PRECISION = 100; // pays the extras, but not a precision above it
constexpr int SCORE_PER_KILL_AND_POINT = 2;
constexpr int PRECISION_PER_COIN = 10; // the coins bonus pays a coin per kill for every 10 points
constexpr int EXTRA_SCORE = 500;
constexpr int EXTRA_COINS = 250;

} // namespace

// Multiplying before dividing keeps the precision from being cut to 0: 7 hits of 9 shots give 700
// / 9 = 77.
WaveResults::WaveResults(int stageIndex, int waveIndex, int cargoLeft, int killCount, int bulletsFired,
                         int bulletsHit, int score)
    : stage(stageIndex), wave(waveIndex), cargo(cargoLeft), kills(killCount), fired(bulletsFired),
      hit(bulletsHit), scoreBefore(score),
      precision(bulletsFired > 0 ? bulletsHit * PERCENT / bulletsFired : 0) {}

int WaveResults::getPrecision() const {
    return precision;
}

int WaveResults::getScoreEarned() const {
    return scoreBonus() + (isPerfect() ? EXTRA_SCORE : 0);
}

int WaveResults::getCoinsEarned() const {
    return melangeCoins() + coinsBonus() + (isPerfect() ? EXTRA_COINS : 0);
}

std::string WaveResults::line(int n) const {
    switch (n) {
    case 0:
        return Screen::join("STAGE ", stage + 1, " WAVE ", wave + 1, " CLEARED!");
    case 2:
        return Screen::join("SAVED MELANGE ", cargo, " * ", stage + 1, " = ", melangeCoins(), " COINS");
    case 3:
        // The counts print as reals in the stream's default form, which shows a whole count plainly.
        return Screen::join("ENEMIES KILLED ", kills, " BULLETS FIRED ", static_cast<double>(fired),
                            " BULLETS HIT ", static_cast<double>(hit), " PRECISION ", precision, "%");
    case 4:
        return paysBonus() ? Screen::join("SCORE BONUS: ", kills, " * ", precision, " * ",
                                          SCORE_PER_KILL_AND_POINT, " = ", scoreBonus())
                           : "NO BONUS!";
    case 5:
        return paysBonus() ? Screen::join("COINS BONUS: ", kills, " * ", precision / PRECISION_PER_COIN,
                                          " = ", coinsBonus())
                           : "";
    case 6:
        return isPerfect() ? Screen::join("EXTRA SCORE BONUS ", EXTRA_SCORE) : "";
    case 7:
        return isPerfect() ? Screen::join("EXTRA COINS BONUS ", EXTRA_COINS) : "";
    case SCORE_LINE:
        return Screen::join("SCORE ", scoreBefore, " + ", getScoreEarned(), " = ",
                            scoreBefore + getScoreEarned());
    case FIRST_CHOICE_LINE:
        return "  CONTINUE TO NEXT WAVE";
    case FIRST_CHOICE_LINE + 1:
        return "  GO TO SHOP!";
    default:
        return "";
    }
}

bool WaveResults::paysBonus() const {
    return precision >= BONUS_PRECISION;
}

bool WaveResults::isPerfect() const {
    return precision == PERFECT_PRECISION;
}

// Paid whatever the precision: a cargo of 30 at stage index 2 gives 30 * 3 = 90.
int WaveResults::melangeCoins() const {
    return cargo * (stage + 1);
}

int WaveResults::scoreBonus() const {
    return paysBonus() ? kills * precision * SCORE_PER_KILL_AND_POINT : 0;
}

int WaveResults::coinsBonus() const {
    return paysBonus() ? precision / PRECISION_PER_COIN * kills : 0;
}
