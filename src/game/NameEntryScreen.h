// NameEntryScreen: asks for a name when the score of a game over (or of a run won) enters the
// high-score table: letters, digits and blanks, at most HighScores::NAME_LENGTH, Backspace takes
// back, Enter keeps the entry and shows the table with it marked. Owns the name being typed and
// the count of frames that blinks its cursor.
#pragma once

#include "game/Screen.h"

#include <string>

class Game;

class NameEntryScreen : public Screen {
  public:
    explicit NameEntryScreen(Game& game);

    // The entry made ready with the last name used offered, the keys held let go, and its state
    // to leave for.
    GameState open();
    const std::string& getName() const;

    GameState update() override;
    void draw() const override;
    // The window closes before Enter: the score is kept all the same, with the name as typed so
    // far (PLAYER when it has no character).
    void windowClosing() override;

  private:
    // The game's score entered in the table under `entered`, and the table saved.
    void keep(const std::string& entered);
    // The typed keys of the frame added to the name, Backspace's taken from it.
    void type();

    Game& game;
    std::string name;
    int frames; // shown since open(), for the cursor's blink
};
