// Screen: one of the game's screens, and what every screen shares. Each screen is an object of
// its own that keeps its own state (a cursor, a page, a count of frames); Game holds one of each
// in its table from state to screen and runs, every frame, the current state's screen: update,
// then draw, then the fade when update left for another state.
//
// A screen reaches the shared world (the resources, the base, the raiders, score, coins, stage
// and wave, the settings and the keys) through a reference to Game, which names its screens as
// friends. The world is Game's, and most screens read or change a good part of it; a narrower
// view for each screen would be a second list of Game's fields to keep in step with the first,
// and it would still be nearly all of Game for the screens of play. The friendship keeps Game's
// internals closed to everything else, and each screen's header says what it owns.
//
// The shared helpers: writing a line of text (its pieces streamed into one text in the stream's
// default number form, whole numbers plainly and reals with at most six significant digits,
// drawn in white), placing a frame of a sheet, stepping and placing the animated cursor, the
// time a screen waits for a key, the blink of a text and the fade to black that closes a screen.
#pragma once

#include "game/GameState.h"

#include <sstream>
#include <string>

class QV_Display;
class QV_Font;
class QV_Sprite;

class Screen {
  public:
    virtual ~Screen() = default;

    // The first frame of a visit, before its update: called when the frame before ran another
    // state's screen (or none). Nothing by default.
    virtual void enter() {}
    // One frame: reads the frame's input, changes the screen's own state and the shared world,
    // and returns the state the next frame runs (the screen's own to stay). No drawing here.
    virtual GameState update() = 0;
    // Shows what update left, and changes nothing.
    virtual void draw() const = 0;
    // The window closes while this screen shows, and the game ends: what the player would lose
    // is kept. Nothing by default.
    virtual void windowClosing() {}
    // The fades the frame that leaves the screen ends with, after its draw: one, as a rule.
    virtual int leavingFades() const { return 1; }
    // Once the frame that left for `next` has faded. Nothing by default.
    virtual void left(GameState /*next*/) {}
    // The frame fades out though the state stays: the screen gives way to what is no screen of
    // its own (the menu to a demo). False by default.
    virtual bool givesWayInPlace() const { return false; }

    // Screen-clock ticks (60 a second) the intro, the wave announcement and the game-over
    // screen wait for a key: about 3.3 s.
    static constexpr int TIMEOUT = 200;

    template <typename... Pieces> static std::string join(const Pieces&... pieces) {
        std::ostringstream text;
        (text << ... << pieces);
        return text.str();
    }
    // The top left corner of the text at (x, y).
    static void print(QV_Font* font, int x, int y, const std::string& text);
    // The same in a colour of its own (0..255 a channel) in place of white.
    static void print(QV_Font* font, int x, int y, const std::string& text, int r, int g, int b);
    // The text broken at blanks into lines no wider than `width`, drawn one under another from
    // (x, y); a word wider than `width` stands on a line of its own. The number of lines.
    static int printWrapped(QV_Font* font, int x, int y, int width, const std::string& text);
    // The name of key code `key` in capitals, as the keyboard's driver gives it ("LEFT", "Z").
    static std::string keyName(int key);
    // The left edge of the text centred on the screen layout's width; the halving truncates.
    static int centredX(QV_Font* font, const std::string& text);
    // Frame `frame` of an unanimated sheet with its top left corner at (x, y).
    static void drawFrame(QV_Sprite* sheet, int frame, int x, int y);
    // The cursor's animation advanced one step: in the update of every frame whose draw shows
    // the cursor, so that the draw changes nothing.
    static void stepCursor(QV_Sprite* cursor);
    // The cursor at (x, y), as its animation stands.
    static void drawCursor(QV_Sprite* cursor, int x, int y);
    // The fade to black that ends a screen, run inside the frame that leaves it.
    static void fadeOut(QV_Display* display);
    // Whether a blinking text or cursor shows in a screen's `frames`th frame: the first half of
    // every BLINK_FRAMES frames.
    static bool isBlinkShown(int frames);
    static constexpr int BLINK_FRAMES = 40;
};
