// ShopScreen: the shop between waves: the whole catalogue in seventeen cells, the inventory of
// unmounted weapons with its mount and sell choices, the exit, the message line and the panel.
// Weapons are bought into the inventory; items act on the base at once. Each frame updates
// first (the message's time, the cursor's moves, the confirm), then draws what that left. Owns
// the cursor, where its sprite stands, and the message line, which stays from visit to visit.
#pragma once

#include "game/Screen.h"
#include "game/ShopCursor.h"

#include <string>

class Game;

class ShopScreen : public Screen {
  public:
    explicit ShopScreen(Game& game);

    // A visit's start: the cursor on the first cell. The state to leave for.
    GameState open();
    // The place the cursor holds (ShopCursor numbers them).
    int getCursor() const;
    void setCursor(int place);
    // The message line as the last update left it.
    const std::string& getMessage() const;
    void setMessage(const std::string& text);

    GameState update() override;
    void draw() const override;

  private:
    Game& game;
    int cursor;
    ShopCursor::Shown cursorShown; // where the cursor's sprite stands this frame
    std::string message;
};
