/*
 * Builds one text row for each play key, a padded key name followed by its deed. refresh()
 * remembers the keys it last named and rebuilds the rows only when given others; line() hands out
 * the stored rows.
 */
#include "game/PlayKeyLines.h"

#include "game/Screen.h"

namespace {
// The key's name in a column this many characters wide, then what it does.
constexpr std::size_t KEY_COLUMN = 16;
// In the same order as the names in refresh(), which are joined to these by row.
const char* const DEEDS[PlayKeyLines::LINES] = {
    "TURN BOTH CANNONS (HOLD)",
    "FIRE CANNON 1 (HOLD)",
    "FIRE CANNON 2, ONCE IT HAS A GUN",
    "FIRE MISSILES, ONCE THE LAUNCHER IS BOUGHT",
    "PAUSE, AND GO ON",
    "LEAVE THE GAME (IT ASKS FIRST)",
};
// The fixed keys, which no binding changes.
const char* const PAUSE_KEY_NAME = "P";
const char* const ESCAPE_KEY_NAME = "ESCAPE";

std::string padded(std::string text) {
    if (text.size() < KEY_COLUMN) {
        text.append(KEY_COLUMN - text.size(), ' ');
    }
    return text;
}
} // namespace

bool PlayKeyLines::Keys::operator==(const Keys& other) const {
    return left == other.left && right == other.right && fire1 == other.fire1 && fire2 == other.fire2 &&
           fire3 == other.fire3;
}

void PlayKeyLines::refresh(const Keys& keys) {
    // Before the first refresh nothing is named, which equals no keys, so the rows get made.
    if (named == keys) {
        return;
    }
    named = keys;
    const std::string names[LINES] = {
        Screen::keyName(keys.left) + " / " + Screen::keyName(keys.right),
        Screen::keyName(keys.fire1),
        Screen::keyName(keys.fire2),
        Screen::keyName(keys.fire3),
        PAUSE_KEY_NAME,
        ESCAPE_KEY_NAME,
    };
    for (int row = 0; row < LINES; ++row) {
        // The added blank parts name and deed even when the name fills the column.
        lines[row] = padded(names[row] + " ") + DEEDS[row];
    }
}

const std::string& PlayKeyLines::line(int row) const {
    return lines[row];
}
