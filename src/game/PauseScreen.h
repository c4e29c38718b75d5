// PauseScreen: play standing still: the world drawn as it stood, dimmed, with the pause's keys
// (or, paused by Escape, the question whether to leave) and the keys of play as they are bound.
// The world, its sounds and every count stand still until the pause key is pressed again;
// Escape leaves for the menu. Its frames are play's while it is open (the play screen runs
// them). Owns whether play is paused, whether the pause asks to leave, and the key lines, made
// when it opens or the bindings change so that a paused frame makes no text.
#pragma once

#include "game/PlayKeyLines.h"
#include "game/Screen.h"

class Game;

class PauseScreen : public Screen {
  public:
    explicit PauseScreen(Game& game);

    // Play stands still and its sounds are held; `asking` when Escape paused it.
    void open(bool asking);
    // Play goes on, its sounds let go.
    void close();
    bool isOpen() const;
    bool isAsking() const;
    // The top of the pause's text: its word, its keys, then the keys of play.
    int textTop() const;

    // The pause key goes on with play (STATE_PLAY), Escape leaves for the menu.
    GameState update() override;
    void draw() const override;

  private:
    void refreshKeyLines();

    Game& game;
    bool paused;
    bool asking; // the pause came from Escape: it asks whether to leave the game
    PlayKeyLines keyLines;
};
