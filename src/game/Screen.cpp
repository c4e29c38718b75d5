/*
 * Draws text and sprites for the screens and works out their small matters of layout and timing.
 * The functions keep no state of their own: text, position and frame count come in as arguments,
 * and only the sprites passed in are changed.
 */
#include "game/Screen.h"

#include "pack/ScreenLayout.h"

#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Sprite.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cctype>

namespace {
constexpr int WHITE = 255;
constexpr float FADE_DELAY = 0.004f; // seconds per veil: about half a second in all
} // namespace

void Screen::print(QV_Font* font, int x, int y, const std::string& text) {
    print(font, x, y, text, WHITE, WHITE, WHITE);
}

void Screen::print(QV_Font* font, int x, int y, const std::string& text, int r, int g, int b) {
    QV_Util::printText(font->getFont(), text, x, y, r, g, b);
}

// Fills each line greedily. If "ONE TWO" fits and "ONE TWO SIX" does not, the first is drawn,
// "SIX" starts the next line, and the result is 2. Blank text draws nothing and gives 0.
int Screen::printWrapped(QV_Font* font, int x, int y, int width, const std::string& text) {
    std::istringstream words(text);
    std::string line;
    std::string word;
    int lines = 0;
    while (words >> word) {
        std::string longer = line;
        if (!longer.empty()) {
            longer += ' ';
        }
        longer += word;
        // Without the test for an empty line, a first word wider than `width` would draw an empty
        // line above itself.
        if (!line.empty() && font->getTextWidth(longer) > width) {
            print(font, x, y, line);
            y += font->getLineHeight();
            ++lines;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        print(font, x, y, line);
        ++lines;
    }
    return lines;
}

std::string Screen::keyName(int key) {
    std::string name = al_keycode_to_name(key);
    // toupper is undefined for negative values, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

int Screen::centredX(QV_Font* font, const std::string& text) {
    return (ScreenLayout::WIDTH - font->getTextWidth(text)) / 2;
}

void Screen::drawFrame(QV_Sprite* sheet, int frame, int x, int y) {
    sheet->setCurrentFrame(frame);
    sheet->setX(static_cast<float>(x));
    sheet->setY(static_cast<float>(y));
    sheet->draw();
}

void Screen::stepCursor(QV_Sprite* cursor) {
    cursor->run();
}

void Screen::drawCursor(QV_Sprite* cursor, int x, int y) {
    cursor->setX(static_cast<float>(x));
    cursor->setY(static_cast<float>(y));
    cursor->draw();
}

void Screen::fadeOut(QV_Display* display) {
    display->fade(0, 0, 0, FADE_DELAY);
}

bool Screen::isBlinkShown(int frames) {
    // With 40 frames a cycle, 0 to 19 show, 20 to 39 hide, and 40 shows again.
    return frames % BLINK_FRAMES < BLINK_FRAMES / 2;
}
