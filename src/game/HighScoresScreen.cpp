#include "game/HighScoresScreen.h"

#include "game/Game.h"
#include "game/HighScores.h"
#include "pack/ScreenLayout.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"

#include <cstdio>
#include <string>

namespace {
// Screen-clock ticks the table shows before the menu comes back: about 6.7 s.
constexpr int TABLE_TIMEOUT = 400;
// Lines of the table's screen: title, blank, heading, ten rows, blank, the saving problem.
constexpr int TABLE_LINES = 15;
constexpr int HEADING_LINE = 2;
constexpr int FIRST_ROW_LINE = 3;
constexpr int PROBLEM_LINE = 14;
// The cursor stands this far left of a marked row.
constexpr int MARK_OFFSET = 28;

const char* const TABLE_TITLE = "HIGH SCORES";
const char* const TABLE_HEADING = "    NAME             SCORE  STAGE-WAVE  LEVEL   DATE      ";

// One row of the table, in the heading's columns; an empty place shows dashes.
std::string tableRow(int rank, const HighScores::Entry* entry) {
    char row[80];
    if (entry == nullptr) {
        std::snprintf(row, sizeof row, "%2d. %-12s %9s  %-10s  %-6s  %-10s", rank + 1, "------------", "-",
                      "-", "-", "-");
    } else {
        // A run won is marked beside the stage and wave it was won at.
        const std::string stageWave = std::to_string(entry->stage) + "-" + std::to_string(entry->wave) +
                                      (entry->completed ? " WON" : "");
        std::snprintf(row, sizeof row, "%2d. %-12s %9d  %-10s  %-6s  %-10s", rank + 1, entry->name.c_str(),
                      entry->score, stageWave.c_str(), Difficulty::leversOf(entry->level).name,
                      entry->date.c_str());
    }
    return row;
}
} // namespace

HighScoresScreen::HighScoresScreen(Game& gameP) : game(gameP) {}

GameState HighScoresScreen::show(std::optional<int> marked) {
    markedRank = marked;
    game.timer->start();
    return GameState::STATE_HIGH_SCORES;
}

std::optional<int> HighScoresScreen::getMarkedRank() const {
    return markedRank;
}

GameState HighScoresScreen::update() {
    if (markedRank) {
        Screen::stepCursor(game.cursorSprite); // it points the row out
    }
    // Any key leaves, and does nothing else; a modifier waits for the rest of its combination,
    // so that Alt+Enter switches the display and the table stays.
    QV_Keyboard* keyboard = game.keyboard;
    if (!keyboard->anyPlainKeyDown() && game.timer->getCount() <= TABLE_TIMEOUT) {
        return GameState::STATE_HIGH_SCORES;
    }
    keyboard->clearKeys();
    game.timer->stop();
    if (game.victory.shown) {
        return game.leaveRunComplete();
    }
    return GameState::STATE_MENU;
}

void HighScoresScreen::draw() const {
    QV_Font* font = game.menuFont;
    const HighScores& table = game.highScores;
    const int lineHeight = font->getLineHeight();
    const int top = (ScreenLayout::HEIGHT - TABLE_LINES * lineHeight) / 2;
    const std::string problem =
        table.getProblem().empty() ? "" : "HIGH SCORES NOT SAVED: " + table.getProblem();
    game.printCentred(font, TABLE_TITLE, top);
    const int left = Screen::centredX(font, TABLE_HEADING);
    Screen::print(font, left, top + HEADING_LINE * lineHeight, TABLE_HEADING);
    for (int rank = 0; rank < HighScores::SIZE; ++rank) {
        const int y = top + (FIRST_ROW_LINE + rank) * lineHeight;
        const HighScores::Entry* entry = rank < table.getCount() ? &table.getEntry(rank) : nullptr;
        Screen::print(font, left, y, tableRow(rank, entry));
        if (rank == markedRank) {
            Screen::drawCursor(game.cursorSprite, left - MARK_OFFSET, y);
        }
    }
    if (!problem.empty()) {
        game.printCentred(game.tinyFont, problem, top + PROBLEM_LINE * lineHeight);
    }
}
