#include "QV_Display.h"

#include "QV_Util.h"

#include <allegro5/allegro.h>

namespace {
// Alpha of the 1x1 veil that every fade step stretches over the screen.
constexpr int FADE_VEIL_ALPHA = 64;
// Fade steps: tints 0 to 128.
constexpr int FADE_STEPS = 129;
const char* const WINDOW_TITLE = "Melange Outpost";
// A full-screen display now and then fails to open at the first try on a busy X server (about
// one start in twenty on a loaded Xvfb, the same with the display's previous owner just gone);
// it is tried again a moment later before the game gives up.
constexpr int CREATE_ATTEMPTS = 3;
constexpr double CREATE_RETRY_PAUSE = 0.25; // seconds
} // namespace

QV_Display::QV_Display(int w, int h, bool fs)
    : width(w), height(h), maxFPS(0), fullscreen(fs), display(nullptr), flipCount(0), fadeEnabled(true),
      eventQueue(nullptr), focusLost(false) {
    if (fullscreen) {
        al_set_new_display_flags(ALLEGRO_FULLSCREEN);
    }
    for (int attempt = 0; attempt < CREATE_ATTEMPTS && display == nullptr; ++attempt) {
        if (attempt > 0) {
            al_rest(CREATE_RETRY_PAUSE);
        }
        display = al_create_display(width, height);
    }
    if (display == nullptr) {
        QV_Util::fatalError(nullptr, "Failed to create display!");
    }
    al_set_window_title(display, WINDOW_TITLE);
    eventQueue = al_create_event_queue();
    al_register_event_source(eventQueue, al_get_display_event_source(display));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}

ALLEGRO_DISPLAY* QV_Display::getDisplay() { return display; }
int QV_Display::getWidth() { return width; }
int QV_Display::getHeight() { return height; }
int QV_Display::getMaxFPS() { return maxFPS; }
void QV_Display::setMaxFPS(int fps) { maxFPS = fps; }
long QV_Display::getFlipCount() { return flipCount; }

void QV_Display::flip() {
    al_flip_display();
    ++flipCount;
}

void QV_Display::setFadeEnabled(bool enabled) { fadeEnabled = enabled; }

void QV_Display::fade(int r, int g, int b, float delay) {
    if (!fadeEnabled) {
        return;
    }
    ALLEGRO_BITMAP* veil = al_create_bitmap(1, 1);
    if (veil == nullptr) {
        return;
    }
    al_set_target_bitmap(veil);
    al_clear_to_color(al_map_rgba(static_cast<unsigned char>(r & 0xff), static_cast<unsigned char>(g & 0xff),
                                  static_cast<unsigned char>(b & 0xff), FADE_VEIL_ALPHA));
    al_set_target_backbuffer(display);
    for (int i = 0; i < FADE_STEPS; ++i) {
        const auto tint = static_cast<unsigned char>(i);
        al_draw_tinted_scaled_bitmap(veil, al_map_rgba(tint, tint, tint, tint), 0, 0, 1, 1, 0, 0,
                                     static_cast<float>(al_get_display_width(display)),
                                     static_cast<float>(al_get_display_height(display)), 0);
        flip();
        QV_Util::wait(delay);
    }
    al_destroy_bitmap(veil);
}

void QV_Display::pollEvents() {
    feedNothing();
    ALLEGRO_EVENT event;
    while (al_get_next_event(eventQueue, &event)) {
        applyEvent(event);
    }
}

void QV_Display::feedEvent(const ALLEGRO_EVENT& event) {
    feedNothing();
    applyEvent(event);
}

void QV_Display::feedNothing() { focusLost = false; }

void QV_Display::applyEvent(const ALLEGRO_EVENT& event) {
    if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_OUT) {
        focusLost = true;
    }
}

bool QV_Display::isFocusLost() { return focusLost; }
