// MenuScreen: the main menu and its two settings pages, the screen before a game: the main page
// (CONTINUE GAME while a run is saved, the pages, GAME START, HOW TO PLAY, GAME EXIT), the setup
// page (the key bindings) and the options page (the display, the volumes, the campaign and the
// level). Left alone, it gives way to the high-score table: its idle turn, all in idleTurn().
// Owns the page shown, the cursor, the binding waited for, the message over the page title, the
// question before a new game over a saved run, the settings as they were when a page opened and
// the count of frames left alone. The settings pages' rows and keys are in SettingsPages.cpp.
#pragma once

#include "game/Screen.h"
#include "pack/MenuLayout.h"

#include <optional>
#include <string>

class Game;

class MenuScreen : public Screen {
  public:
    explicit MenuScreen(Game& game);

    // Page `page` (MenuLayout::PAGE_...) opened on row `row`, nothing waiting for a key and no
    // message, remembering the settings it starts from.
    void openPage(int shown, int row = 0);
    // The main page on its first row, as the menu shows after play.
    void showMainPage();
    // A new run begins: the main page on its first row, and no question or message left.
    void reset();
    // What a player leaves on the menu: the page, the row, the question and the message.
    struct Place {
        int page = MenuLayout::PAGE_MAIN;
        int cursor = 0;            // the row selected
        bool newGameAsked = false; // GAME START over a saved run asks first whether to lose it
        std::string message;       // over the page title; empty for none
    };
    // The menu as the player left it and `other` change places (a demo puts the player's menu
    // aside and gives it back); the count of frames left alone starts again.
    void exchange(Place& other);
    // Shown over the page title until a page opens or a new run begins (a run that could not
    // be saved says so here).
    void showMessage(const std::string& text);

    int getPage() const;
    int getCursor() const;
    const std::string& getMessage() const;
    // The setup page's row waiting for a key; none while no binding is waited for.
    std::optional<int> getBindingRow() const;
    bool isNewGameAsked() const;
    int getIdleFrames() const;
    // The frames left alone so far set at once (the tests' way through the twenty seconds).
    void setIdleFrames(int frames);
    // The rows of the page shown, and their texts.
    int rowCount() const;
    std::string rowText(int row) const;

    // Each visit counts its frames left alone from its start.
    void enter() override;
    // The idle count, the music and the page's keys.
    GameState update() override;
    // The page, unless the idle turn has just left for the high-score table.
    void draw() const override;
    // A demo starts: the menu fades out for it.
    bool givesWayInPlace() const override;
    // The window closes on a settings page: the settings changed on it are kept.
    void windowClosing() override;

  private:
    // Left alone for a while, the menu shows the high-score table or, on the main page, a demo
    // by turns (Demo): the count of frames without a key going down, and the turn when it has
    // run out (none yet: the menu goes on; the menu's own state: a demo starts).
    std::optional<GameState> idleTurn();
    // Up and down move the cursor over `rows` rows, with the click.
    void moveCursor(int rows);
    GameState mainPageKeys();
    // The settings pages (SettingsPages.cpp): their keys, rows, message and leaving.
    void setupPageKeys();
    void optionsPageKeys();
    // The setup page's row waiting for a key: the next key press binds it.
    void captureBinding();
    // Left (-1) or right (+1) on an options row with a value.
    void changeOption(int row, int step);
    std::string setupRowText(int row) const;
    std::string optionsRowText(int row) const;
    void drawMessage(int left, int titleTop) const;
    // Back to the main page: a new display mode is applied and changed settings are saved.
    void leaveSettingsPage();
    // config.cfg written when the settings differ from those the page opened with; the
    // message says why when it cannot be.
    void saveChangedSettings();

    Game& game;
    Place place;
    int idleFrames;                // frames shown in this visit without a key going down
    bool toTable;                  // this frame's update gave way to the high-score table
    std::optional<int> bindingRow; // the setup row waiting for a key
    std::string settingsOnOpen;    // the settings as config.cfg text when the page opened
};
