// The setup and options pages of the main menu: the key bindings, the display and the volumes.
// A change takes effect at once, the display's when the page is left; leaving a page after a
// change writes config.cfg.
#include "game/Difficulty.h"
#include "game/Game.h"
#include "game/MenuScreen.h"
#include "pack/MenuLayout.h"

#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"

#include <cstdio>
#include <string>

using namespace MenuLayout;

namespace {

constexpr int VALUE_ROW_CHARS = 17; // options rows end where the main page's do
constexpr int LABEL_CHARS = 9;      // the blanks and the widest binding label with a blank after it
constexpr int KEY_NAME_CHARS = ROW_CHARS - LABEL_CHARS;

const char* const BINDING_LABELS[QV_Game::BINDING_COUNT] = {"LEFT",   "RIGHT",  "UP",    "DOWN",
                                                            "FIRE 1", "FIRE 2", "FIRE 3"};
const char* const DEFAULT_KEYS_ROW = "  DEFAULT KEYS   ";
const char* const BACK_ROW = "  BACK <<        ";
const char* const WAITING_NAME = "PRESS KEY";
const char* const WAITING_MESSAGE = "PRESS THE NEW KEY. ESCAPE KEEPS THE OLD ONE.";
const char* const REFUSED_MESSAGE = "ENTER, SPACE, P AND F1 TO F12 ARE FIXED: PRESS ANOTHER KEY.";
const char* const NOT_SAVED = "SETTINGS NOT SAVED: ";
const char* const DISPLAY_REFUSED = "THE DISPLAY DID NOT TAKE THE NEW MODE.";

// `text` padded with blanks to `width` characters.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// The key's name in capitals, cut to what the row has room for.
std::string shortKeyName(int key) {
    std::string name = Screen::keyName(key);
    if (name.size() > KEY_NAME_CHARS) {
        name = name.substr(0, KEY_NAME_CHARS - 1) + ".";
    }
    return name;
}

// A label on the left and its value flush with the row's right end.
std::string valueRow(const std::string& label, const std::string& value) {
    const std::string left = "  " + label;
    const size_t used = left.size() + value.size();
    return left + std::string(used < VALUE_ROW_CHARS ? VALUE_ROW_CHARS - used : 1, ' ') + value;
}

} // namespace

void MenuScreen::drawMessage(int left, int titleTop) const {
    QV_Font* tinyFont = game.tinyFont;
    const int top = titleTop - MESSAGE_GAP - MESSAGE_LINES * tinyFont->getLineHeight();
    Screen::printWrapped(tinyFont, left, top, MESSAGE_WIDTH, place.message);
}

std::string MenuScreen::setupRowText(int row) const {
    if (row == ROW_DEFAULT_KEYS) {
        return DEFAULT_KEYS_ROW;
    }
    if (row == ROW_SETUP_BACK) {
        return BACK_ROW;
    }
    const std::string name = row == bindingRow ? WAITING_NAME : shortKeyName(game.getBinding(row));
    return padded("  " + std::string(BINDING_LABELS[row]), LABEL_CHARS) + name;
}

std::string MenuScreen::optionsRowText(int row) const {
    switch (row) {
    case ROW_FULLSCREEN:
        return valueRow("FULL SCREEN", game.isFullscreen() ? "ON" : "OFF");
    case ROW_SIZE: {
        const int resolution = game.getScreenResolution();
        return valueRow("SIZE", std::to_string(QV_Game::RESOLUTION_WIDTHS[resolution]) + " x " +
                                    std::to_string(QV_Game::RESOLUTION_HEIGHTS[resolution]));
    }
    case ROW_MUSIC:
        return valueRow("MUSIC", std::to_string(game.getMusicVolume()));
    case ROW_SOUND:
        return valueRow("SOUND", std::to_string(game.getSoundVolume()));
    case ROW_CAMPAIGN:
        return valueRow("CAMPAIGN:", game.isCampaignFull() ? "FULL" : "SHORT");
    case ROW_DIFFICULTY:
        // "DIFFICULTY NORMAL" is wider than the panel: the row says LEVEL, its message the rest.
        return valueRow("LEVEL", game.difficultyLevers().name);
    default:
        return BACK_ROW;
    }
}

void MenuScreen::openPage(int shown, int row) {
    place.page = shown;
    place.cursor = row;
    bindingRow.reset();
    place.message.clear();
    settingsOnOpen = game.configText();
}

void MenuScreen::leaveSettingsPage() {
    place.page = PAGE_MAIN;
    place.cursor = 0;
    bindingRow.reset();
    place.message.clear();
    const int resolution = game.screenResolution;
    QV_Display* display = game.display;
    if (display->getWindowedWidth() != QV_Game::RESOLUTION_WIDTHS[resolution] ||
        display->getWindowedHeight() != QV_Game::RESOLUTION_HEIGHTS[resolution] ||
        display->isFullscreen() != game.fullscreen) {
        if (!game.applyDisplayMode()) {
            place.message = DISPLAY_REFUSED;
        }
    }
    saveChangedSettings();
}

void MenuScreen::windowClosing() {
    if (place.page != PAGE_MAIN) {
        saveChangedSettings();
    }
}

void MenuScreen::saveChangedSettings() {
    // Without a change the file is left as it is.
    std::string error;
    if (game.configText() != settingsOnOpen && !game.saveSettings(&error)) {
        // The page names the file without its folders, for room; standard error has it all.
        std::fprintf(stderr, "Settings not saved: %s\n", error.c_str());
        const size_t nameEnd = error.find(": ");
        const size_t folderEnd = error.rfind('/', nameEnd);
        place.message = NOT_SAVED + (folderEnd == std::string::npos ? error : error.substr(folderEnd + 1));
    }
}

void MenuScreen::setupPageKeys() {
    if (bindingRow) {
        captureBinding();
        return;
    }
    moveCursor(SETUP_ROWS);
    // No row of this page has a value to change: the left key always goes back.
    QV_Keyboard* keyboard = game.keyboard;
    if (keyboard->keyDown(game.keyLeft) || keyboard->keyDown(game.keyEscape) ||
        (game.generalKey() && place.cursor == ROW_SETUP_BACK)) {
        leaveSettingsPage();
        return;
    }
    if (!game.generalKey()) {
        return;
    }
    game.samples[Sound::MENU_CLICK]->play();
    if (place.cursor == ROW_DEFAULT_KEYS) {
        game.restoreDefaultBindings();
    } else {
        bindingRow = place.cursor;
        place.message = WAITING_MESSAGE;
    }
}

void MenuScreen::captureBinding() {
    const int key = game.keyboard->getKeyDownThisFrame();
    if (key == 0) {
        return;
    }
    if (key == game.keyEscape) {
        bindingRow.reset();
        place.message.clear();
        return;
    }
    if (!game.bind(*bindingRow, key)) {
        place.message = REFUSED_MESSAGE;
        return;
    }
    game.samples[Sound::MENU_CLICK]->play();
    bindingRow.reset();
    place.message.clear();
}

void MenuScreen::optionsPageKeys() {
    moveCursor(OPTIONS_ROWS);
    QV_Keyboard* keyboard = game.keyboard;
    const bool left = keyboard->keyDown(game.keyLeft);
    if (keyboard->keyDown(game.keyEscape) ||
        (place.cursor == ROW_OPTIONS_BACK && (left || game.generalKey()))) {
        leaveSettingsPage();
        return;
    }
    const int step = left ? -1 : keyboard->keyDown(game.keyRight) ? 1 : 0;
    if (step != 0) {
        changeOption(place.cursor, step);
        // After the change: a new sound volume is heard in this very click.
        game.samples[Sound::MENU_CLICK]->play();
    }
    // The difficulty's row says what the level chosen changes.
    place.message = place.cursor == ROW_DIFFICULTY ? game.difficultyLevers().summary : "";
}

void MenuScreen::changeOption(int row, int step) {
    switch (row) {
    case ROW_FULLSCREEN:
        game.setFullscreen(!game.isFullscreen());
        break;
    case ROW_SIZE:
        game.setScreenResolution(game.getScreenResolution() + step);
        break;
    case ROW_MUSIC:
        game.setMusicVolume(game.getMusicVolume() + step);
        game.samples[Sound::MENU_MUSIC]->updateGain();
        break;
    case ROW_SOUND:
        game.setSoundVolume(game.getSoundVolume() + step);
        break;
    case ROW_CAMPAIGN:
        // The short run of three stages or all twelve; a run already past the short one's
        // last stage starts over at the next stage map.
        game.setCampaignFull(!game.isCampaignFull());
        break;
    case ROW_DIFFICULTY:
        // Taken at the next new game: a game under way keeps the level it began with.
        game.setDifficulty(game.getDifficulty() + step);
        break;
    default:
        break;
    }
}
