// MenuLayout: where the main menu and its setup and options pages stand on the 1024 x 768
// layout, and what rows each page has. The menu's picture (menu.png) paints its panel around
// the rows, the page title and the message.
#pragma once

#include "pack/FontCells.h"

namespace MenuLayout {
// The anchor: the top left of row 0; the cursor covers the two blanks a row begins with.
constexpr int MENU_X = 740;
constexpr int MENU_Y = 540;
constexpr int TITLE_ROWS_ABOVE = 2; // the page title stands two lines above row 0
// Rows hold up to 18 characters of the menu font (the menu picture's panel is that wide); the
// setup page's nine rows end at 756.
constexpr int ROW_CHARS = 18;
// A message stands above the page title in the tiny font, wrapped to the panel's width.
constexpr int MESSAGE_LINES = 3;
constexpr int MESSAGE_GAP = 3; // pixels between the message and the title
constexpr int MESSAGE_WIDTH = ROW_CHARS * FontCells::MENU.width;

constexpr int PAGE_MAIN = 0;
constexpr int PAGE_SETUP = 1;
constexpr int PAGE_OPTIONS = 2;

// The setup page: one row per binding, then these.
constexpr int ROW_DEFAULT_KEYS = 7;
constexpr int ROW_SETUP_BACK = 8;
constexpr int SETUP_ROWS = 9;

constexpr int ROW_FULLSCREEN = 0;
constexpr int ROW_SIZE = 1;
constexpr int ROW_MUSIC = 2;
constexpr int ROW_SOUND = 3;
constexpr int ROW_CAMPAIGN = 4;
constexpr int ROW_DIFFICULTY = 5;
constexpr int ROW_OPTIONS_BACK = 6;
constexpr int OPTIONS_ROWS = 7;
} // namespace MenuLayout
