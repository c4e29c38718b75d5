// The screens of the high-score table: the name entry after a game over whose score enters
// the table, and the table itself, shown after it, after the title card and when the main
// menu has been left alone for a while.
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Screen.h"
#include "pack/ScreenLayout.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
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
// Lines of the name entry: heading, score, blank, prompt, the name.
constexpr int ENTRY_LINES = 5;

const char* const TABLE_TITLE = "HIGH SCORES";
const char* const TABLE_HEADING = "    NAME             SCORE  STAGE-WAVE  LEVEL   DATE      ";
const char* const ENTRY_TITLE = "NEW HIGH SCORE!";
const char* const ENTRY_PROMPT = "ENTER YOUR NAME:";

// Keys that type into a name, and the characters they type.
struct TypingKey {
    int first;
    int last;
    char firstCharacter;
};
const TypingKey TYPING_KEYS[] = {
    {ALLEGRO_KEY_A, ALLEGRO_KEY_Z, 'A'},
    {ALLEGRO_KEY_0, ALLEGRO_KEY_9, '0'},
    {ALLEGRO_KEY_PAD_0, ALLEGRO_KEY_PAD_9, '0'},
    {ALLEGRO_KEY_SPACE, ALLEGRO_KEY_SPACE, ' '},
};

std::string trimmed(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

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

void Game::loadHighScores() {
    highScores.load(QV::highScoresFile(),
                    isReplaying() ? HighScores::Access::ReadOnly : HighScores::Access::ReadWrite);
}

bool Game::scoreEntersTable() {
    return score > 0 && highScores.rankOf(score).has_value();
}

GameState Game::showHighScores(int marked) {
    markedRank = marked;
    timer->start();
    return GameState::STATE_HIGH_SCORES;
}

void Game::gameNameEntry() {
    runScreen(&Game::updateNameEntry, &Game::drawNameEntry);
}

void Game::updateNameEntry() {
    ++nameEntryFrames;
    for (const TypingKey& typing : TYPING_KEYS) {
        for (int key = typing.first; key <= typing.last; ++key) {
            if (keyboard->keyDown(key) && static_cast<int>(nameEntry.size()) < HighScores::NAME_LENGTH) {
                nameEntry += static_cast<char>(typing.firstCharacter + (key - typing.first));
            }
        }
    }
    if (keyboard->keyDown(ALLEGRO_KEY_BACKSPACE) && !nameEntry.empty()) {
        nameEntry.pop_back();
    }
    // A name of blanks alone is no name: Enter waits for a character.
    const std::string name = trimmed(nameEntry);
    if ((keyboard->keyDown(ALLEGRO_KEY_ENTER) || keyboard->keyDown(ALLEGRO_KEY_PAD_ENTER)) && !name.empty()) {
        HighScores::Entry entry;
        entry.name = name;
        entry.score = score;
        entry.stage = victory.shown ? victory.stage : currentStage + 1;
        entry.wave = victory.shown ? victory.wave : currentWave + 1;
        entry.completed = victory.shown;
        entry.level = Difficulty::levelOf(runDifficulty);
        entry.date = HighScores::today();
        highScores.insert(entry);
        highScores.save();
        keyboard->clearKeys();
        // Another copy of the game may have moved it down meanwhile.
        state = showHighScores(highScores.getNewestRank().value_or(-1));
    }
}

void Game::drawNameEntry() {
    const int lineHeight = menuFont->getLineHeight();
    const int top = (ScreenLayout::HEIGHT - ENTRY_LINES * lineHeight) / 2;
    // The name's field is as wide as the longest name, its cursor after the last character.
    const bool cursorShown = Screen::isBlinkShown(nameEntryFrames);
    std::string field = nameEntry;
    if (static_cast<int>(field.size()) < HighScores::NAME_LENGTH) {
        field += cursorShown ? "_" : " ";
    }
    field.resize(HighScores::NAME_LENGTH, ' ');
    const std::string scoreLine = Screen::join("SCORE ", score);
    printCentred(menuFont, ENTRY_TITLE, top);
    printCentred(menuFont, scoreLine, top + lineHeight);
    printCentred(menuFont, ENTRY_PROMPT, top + 3 * lineHeight);
    printCentred(menuFont, field, top + 4 * lineHeight);
}

void Game::gameHighScores() {
    runScreen(&Game::updateHighScores, &Game::drawHighScores);
}

void Game::updateHighScores() {
    // Any key leaves, and does nothing else; a modifier waits for the rest of its combination,
    // so that Alt+Enter switches the display and the table stays.
    if (keyboard->anyPlainKeyDown() || timer->getCount() > TABLE_TIMEOUT) {
        keyboard->clearKeys();
        timer->stop();
        state = GameState::STATE_MENU;
        if (victory.shown) {
            leaveRunComplete();
        }
    }
}

void Game::drawHighScores() {
    const int lineHeight = menuFont->getLineHeight();
    const int top = (ScreenLayout::HEIGHT - TABLE_LINES * lineHeight) / 2;
    const std::string problem =
        highScores.getProblem().empty() ? "" : "HIGH SCORES NOT SAVED: " + highScores.getProblem();
    printCentred(menuFont, TABLE_TITLE, top);
    const int left = Screen::centredX(menuFont, TABLE_HEADING);
    Screen::print(menuFont, left, top + HEADING_LINE * lineHeight, TABLE_HEADING);
    for (int rank = 0; rank < HighScores::SIZE; ++rank) {
        const int y = top + (FIRST_ROW_LINE + rank) * lineHeight;
        const HighScores::Entry* entry = rank < highScores.getCount() ? &highScores.getEntry(rank) : nullptr;
        Screen::print(menuFont, left, y, tableRow(rank, entry));
        if (rank == markedRank) {
            Screen::drawCursor(cursorSprite, left - MARK_OFFSET, y);
        }
    }
    if (!problem.empty()) {
        printCentred(tinyFont, problem, top + PROBLEM_LINE * lineHeight);
    }
}
