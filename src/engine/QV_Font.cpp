/*
 * Wraps one Allegro font handle, loaded at construction and shared by both measurements; Allegro's
 * font and image addons must be initialised before that.
 */
#include "QV_Font.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <allegro5/allegro_font.h>

QV_Font::QV_Font(const std::string& path, QV_Display* displayP) : display(nullptr), font(nullptr) {
    // Stored before loading, because the failure branch below reads display.
    setDisplay(displayP);
    font = al_load_font(path.c_str(), 0, 0);
    if (font == nullptr) {
        QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                            QV_Util::loadFailure("Font file", path));
    }
}

void QV_Font::setDisplay(QV_Display* displayP) {
    display = displayP;
}
int QV_Font::getTextWidth(const std::string& text) {
    return al_get_text_width(font, text.c_str());
}
int QV_Font::getLineHeight() {
    return al_get_font_line_height(font);
}
// Callers must not destroy the returned font: the measurements above keep using the same handle.
ALLEGRO_FONT* QV_Font::getFont() {
    return font;
}
