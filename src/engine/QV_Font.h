// QV_Font: one bitmap font loaded from an image, with the two measurements the screens lay
// text out by. Text itself is drawn by QV_Util::printText with getFont().
#pragma once

#include <string>

class QV_Display;
struct ALLEGRO_FONT;

class QV_Font {
  public:
    // Ends the program with "Font file '<path>' not found!" when the font cannot be loaded (or
    // "... has bad data!", as QV_Util::loadFailure tells).
    QV_Font(const std::string& path, QV_Display* display);
    void setDisplay(QV_Display* display);
    int getTextWidth(const std::string& text);
    int getLineHeight();
    ALLEGRO_FONT* getFont();

  private:
    QV_Display* display;
    ALLEGRO_FONT* font;
};
