// The setup and options pages of the main menu: the key bindings, the display and the volumes.
// A change takes effect at once, the display's when the page is left; leaving a page after a
// change writes config.cfg.
#include "game/Difficulty.h"
#include "game/Game.h"
#include "game/Screen.h"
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
std::string keyName(int key) {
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

void Game::drawMenuMessage(int left, int titleTop) {
    const int top = titleTop - MESSAGE_GAP - MESSAGE_LINES * tinyFont->getLineHeight();
    Screen::printWrapped(tinyFont, left, top, MESSAGE_WIDTH, menuMessage);
}

std::string Game::setupRowText(int row) {
    if (row == ROW_DEFAULT_KEYS) {
        return DEFAULT_KEYS_ROW;
    }
    if (row == ROW_SETUP_BACK) {
        return BACK_ROW;
    }
    const std::string name = row == bindingRow ? WAITING_NAME : keyName(getBinding(row));
    return padded("  " + std::string(BINDING_LABELS[row]), LABEL_CHARS) + name;
}

std::string Game::optionsRowText(int row) {
    switch (row) {
    case ROW_FULLSCREEN:
        return valueRow("FULL SCREEN", isFullscreen() ? "ON" : "OFF");
    case ROW_SIZE: {
        const int resolution = getScreenResolution();
        return valueRow("SIZE", std::to_string(RESOLUTION_WIDTHS[resolution]) + " x " +
                                    std::to_string(RESOLUTION_HEIGHTS[resolution]));
    }
    case ROW_MUSIC:
        return valueRow("MUSIC", std::to_string(getMusicVolume()));
    case ROW_SOUND:
        return valueRow("SOUND", std::to_string(getSoundVolume()));
    case ROW_CAMPAIGN:
        return valueRow("CAMPAIGN:", isCampaignFull() ? "FULL" : "SHORT");
    case ROW_DIFFICULTY:
        // "DIFFICULTY NORMAL" is wider than the panel: the row says LEVEL, its message the rest.
        return valueRow("LEVEL", difficultyLevers().name);
    default:
        return BACK_ROW;
    }
}

void Game::openSettingsPage(int page) {
    menuPage = page;
    cursor = 0;
    bindingRow = -1;
    menuMessage.clear();
    settingsOnOpen = configText();
}

void Game::leaveSettingsPage() {
    menuPage = PAGE_MAIN;
    cursor = 0;
    bindingRow = -1;
    menuMessage.clear();
    if (display->getWindowedWidth() != RESOLUTION_WIDTHS[screenResolution] ||
        display->getWindowedHeight() != RESOLUTION_HEIGHTS[screenResolution] ||
        display->isFullscreen() != fullscreen) {
        if (!applyDisplayMode()) {
            menuMessage = DISPLAY_REFUSED;
        }
    }
    saveChangedSettings();
}

void Game::saveChangedSettings() {
    // Without a change the file is left as it is.
    std::string error;
    if (configText() != settingsOnOpen && !saveSettings(&error)) {
        // The page names the file without its folders, for room; standard error has it all.
        std::fprintf(stderr, "Settings not saved: %s\n", error.c_str());
        const size_t nameEnd = error.find(": ");
        const size_t folderEnd = error.rfind('/', nameEnd);
        menuMessage = NOT_SAVED + (folderEnd == std::string::npos ? error : error.substr(folderEnd + 1));
    }
}

void Game::setupPageKeys() {
    if (bindingRow >= 0) {
        captureBinding();
        return;
    }
    moveMenuCursor(SETUP_ROWS);
    // No row of this page has a value to change: the left key always goes back.
    if (keyboard->keyDown(keyLeft) || keyboard->keyDown(keyEscape) ||
        (generalKey() && cursor == ROW_SETUP_BACK)) {
        leaveSettingsPage();
        return;
    }
    if (!generalKey()) {
        return;
    }
    samples[Sound::MENU_CLICK]->play();
    if (cursor == ROW_DEFAULT_KEYS) {
        restoreDefaultBindings();
    } else {
        bindingRow = cursor;
        menuMessage = WAITING_MESSAGE;
    }
}

void Game::captureBinding() {
    const int key = keyboard->getKeyDownThisFrame();
    if (key == 0) {
        return;
    }
    if (key == keyEscape) {
        bindingRow = -1;
        menuMessage.clear();
        return;
    }
    if (!bind(bindingRow, key)) {
        menuMessage = REFUSED_MESSAGE;
        return;
    }
    samples[Sound::MENU_CLICK]->play();
    bindingRow = -1;
    menuMessage.clear();
}

void Game::optionsPageKeys() {
    moveMenuCursor(OPTIONS_ROWS);
    const bool left = keyboard->keyDown(keyLeft);
    if (keyboard->keyDown(keyEscape) || (cursor == ROW_OPTIONS_BACK && (left || generalKey()))) {
        leaveSettingsPage();
        return;
    }
    const int step = left ? -1 : keyboard->keyDown(keyRight) ? 1 : 0;
    if (step != 0) {
        changeOption(cursor, step);
        // After the change: a new sound volume is heard in this very click.
        samples[Sound::MENU_CLICK]->play();
    }
    // The difficulty's row says what the level chosen changes.
    menuMessage = cursor == ROW_DIFFICULTY ? difficultyLevers().summary : "";
}

void Game::changeOption(int row, int step) {
    switch (row) {
    case ROW_FULLSCREEN:
        setFullscreen(!isFullscreen());
        break;
    case ROW_SIZE:
        setScreenResolution(getScreenResolution() + step);
        break;
    case ROW_MUSIC:
        setMusicVolume(getMusicVolume() + step);
        samples[Sound::MENU_MUSIC]->updateGain();
        break;
    case ROW_SOUND:
        setSoundVolume(getSoundVolume() + step);
        break;
    case ROW_CAMPAIGN:
        // The short run of three stages or all twelve; a run already past the short one's
        // last stage starts over at the next stage map.
        setCampaignFull(!isCampaignFull());
        break;
    case ROW_DIFFICULTY:
        // Taken at the next new game: a game under way keeps the level it began with.
        setDifficulty(getDifficulty() + step);
        break;
    default:
        break;
    }
}
