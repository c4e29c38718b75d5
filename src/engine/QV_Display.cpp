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
    : width(w), height(h), maxFPS(0), fullscreen(fs), display(nullptr), flipCount(0), fadeEnabled(true) {
    // A full-screen window rather than a change of the monitor's mode: it can be left for a
    // window and come back without opening a new display.
    if (fullscreen) {
        al_set_new_display_flags(ALLEGRO_FULLSCREEN_WINDOW);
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
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}

bool QV_Display::setMode(int w, int h, bool fs) {
    const bool wasFullscreen = (al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    bool done = true;
    if (fs && !wasFullscreen) {
        // Covering the monitor first: without a window manager the flag alone leaves the
        // window's size as it is.
        ALLEGRO_MONITOR_INFO monitor;
        if (al_get_monitor_info(0, &monitor)) {
            al_set_window_position(display, monitor.x1, monitor.y1);
            al_resize_display(display, monitor.x2 - monitor.x1, monitor.y2 - monitor.y1);
        }
        done = al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, true);
    } else if (!fs) {
        if (wasFullscreen) {
            done = al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, false);
        }
        done = al_resize_display(display, w, h) && done;
    }
    al_set_target_backbuffer(display);
    width = w;
    height = h;
    fullscreen = fs;
    return done;
}

void QV_Display::setIcon(const std::string& path) {
    // The desktop takes icon pixels with straight, not premultiplied, alpha. The window keeps a
    // copy of them, so the bitmap is not needed afterwards.
    ALLEGRO_BITMAP* icon = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (icon == nullptr) {
        QV_Util::fatalError(display, "File '" + path + "' not found!");
    }
    al_set_display_icon(display, icon);
    al_destroy_bitmap(icon);
}

ALLEGRO_DISPLAY* QV_Display::getDisplay() { return display; }
int QV_Display::getWidth() { return width; }
int QV_Display::getHeight() { return height; }
bool QV_Display::isFullscreen() { return fullscreen; }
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
