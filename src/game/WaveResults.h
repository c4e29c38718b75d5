// WaveResults: what a cleared wave earns and how the wave-end screen reports it: the melange
// left in the hold sold at the stage's rate, the shooting precision, and the score and coins
// bonuses that a precision above 49 pays, with an extra for a perfect 100, and the score
// before and after them. Worked out from the wave's figures alone.
#pragma once

#include <string>

class WaveResults {
  public:
    static constexpr int LINE_COUNT = 12;
    // The score before the wave's bonuses and after them.
    static constexpr int SCORE_LINE = 8;
    // The two choices that end the screen: continue, then the shop.
    static constexpr int FIRST_CHOICE_LINE = 10;

    // `stage` and `wave` count from 0; `fired` and `hit` are the bullets and missiles fired
    // in the wave and their hits on craft; `score` is the game's score before the bonuses.
    WaveResults(int stage, int wave, int cargo, int killCount, int fired, int hit, int score);

    // Hits per hundred shots, cut to a whole number; 0 when nothing was fired. A bullet that
    // strikes a shield and a hull in the same frame counts twice, so this can pass 100.
    int getPrecision() const;
    int getScoreEarned() const;
    int getCoinsEarned() const;
    // The text of line n of the report, "" where the line shows nothing.
    std::string line(int n) const;

  private:
    bool paysBonus() const;
    bool isPerfect() const;
    int melangeCoins() const;
    int scoreBonus() const;
    int coinsBonus() const;

    int stage;
    int wave;
    int cargo;
    int kills;
    int fired;
    int hit;
    int scoreBefore;
    int precision;
};
