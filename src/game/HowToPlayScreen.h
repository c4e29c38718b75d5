// HowToPlayScreen: the HOW TO PLAY pages, reached from the main menu and shown once before it at
// the very first start: the keys as they are bound now, the melange and the shop, and the
// panel's figures. The right key or a confirm turns on, the left key back; Escape or the last
// page's confirm returns to the menu. Owns the page shown.
#pragma once

#include "game/Screen.h"

#include <string>

class Game;

class HowToPlayScreen : public Screen {
  public:
    static constexpr int PAGE_COUNT = 3;

    explicit HowToPlayScreen(Game& game);

    // The pages made ready on page `first` (0..PAGE_COUNT - 1), and their state to leave for.
    GameState open(int first = 0);
    int getPage() const;
    // Page `shown`'s lines under its title, and the line of the pages' own keys under them for
    // the page shown now.
    int lineCount(int shown) const;
    std::string line(int shown, int row) const;
    std::string footer() const;

    // The key lines follow the bindings in force: made again when they have changed.
    GameState update() override;
    void draw() const override;

  private:
    Game& game;
    int page; // from 0
};
