#include "game/NameEntryScreen.h"

#include "game/Game.h"
#include "game/HighScores.h"
#include "pack/ScreenLayout.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"

#include <allegro5/allegro.h>

namespace {
// Lines of the name entry: heading, score, blank, prompt, the name.
constexpr int ENTRY_LINES = 5;

const char* const ENTRY_TITLE = "NEW HIGH SCORE!";
const char* const ENTRY_PROMPT = "ENTER YOUR NAME:";
// The name of a score kept when the window closes before any character is typed.
const char* const UNNAMED = "PLAYER";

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
} // namespace

NameEntryScreen::NameEntryScreen(Game& gameP) : game(gameP), frames(0) {}

GameState NameEntryScreen::open() {
    name = game.highScores.getLastName();
    frames = 0;
    game.keyboard->clearKeys();
    return GameState::STATE_NAME_ENTRY;
}

const std::string& NameEntryScreen::getName() const {
    return name;
}

void NameEntryScreen::type() {
    QV_Keyboard* keyboard = game.keyboard;
    for (const TypingKey& typing : TYPING_KEYS) {
        for (int key = typing.first; key <= typing.last; ++key) {
            if (keyboard->keyDown(key) && static_cast<int>(name.size()) < HighScores::NAME_LENGTH) {
                name += static_cast<char>(typing.firstCharacter + (key - typing.first));
            }
        }
    }
    if (keyboard->keyDown(ALLEGRO_KEY_BACKSPACE) && !name.empty()) {
        name.pop_back();
    }
}

GameState NameEntryScreen::update() {
    ++frames;
    type();
    // A name of blanks alone is no name: Enter waits for a character.
    const std::string kept = trimmed(name);
    QV_Keyboard* keyboard = game.keyboard;
    if (!(keyboard->keyDown(ALLEGRO_KEY_ENTER) || keyboard->keyDown(ALLEGRO_KEY_PAD_ENTER)) || kept.empty()) {
        return GameState::STATE_NAME_ENTRY;
    }
    keep(kept);
    keyboard->clearKeys();
    // Another copy of the game may have moved it down meanwhile.
    return game.highScoresScreen.show(game.highScores.getNewestRank());
}

void NameEntryScreen::windowClosing() {
    const std::string kept = trimmed(name);
    keep(kept.empty() ? UNNAMED : kept);
}

void NameEntryScreen::keep(const std::string& entered) {
    const Game::Victory& victory = game.victory;
    HighScores::Entry entry;
    entry.name = entered;
    entry.score = game.score;
    entry.stage = victory.shown ? victory.stage : game.currentStage + 1;
    entry.wave = victory.shown ? victory.wave : game.currentWave + 1;
    entry.completed = victory.shown;
    entry.level = Difficulty::levelOf(game.runDifficulty);
    entry.date = HighScores::today();
    game.highScores.insert(entry);
    game.highScores.save();
}

void NameEntryScreen::draw() const {
    QV_Font* font = game.menuFont;
    const int lineHeight = font->getLineHeight();
    const int top = (ScreenLayout::HEIGHT - ENTRY_LINES * lineHeight) / 2;
    // The name's field is as wide as the longest name, its cursor after the last character.
    const bool cursorShown = Screen::isBlinkShown(frames);
    std::string field = name;
    if (static_cast<int>(field.size()) < HighScores::NAME_LENGTH) {
        field += cursorShown ? "_" : " ";
    }
    field.resize(HighScores::NAME_LENGTH, ' ');
    const std::string scoreLine = Screen::join("SCORE ", game.score);
    game.printCentred(font, ENTRY_TITLE, top);
    game.printCentred(font, scoreLine, top + lineHeight);
    game.printCentred(font, ENTRY_PROMPT, top + 3 * lineHeight);
    game.printCentred(font, field, top + 4 * lineHeight);
}
