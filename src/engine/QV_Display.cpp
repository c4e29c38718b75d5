#include "QV_Display.h"

#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
// Alpha of the 1x1 veil that every fade step stretches over the screen.
constexpr int FADE_VEIL_ALPHA = 64;
// Fade steps: tints 0 to 128.
constexpr int FADE_STEPS = 129;
const char* const WINDOW_TITLE = "Melange Outpost";
// A server in the middle of its reset refuses connections for a moment, longer on a busy
// machine: tries 50 ms apart for two seconds.
constexpr int CONNECT_ATTEMPTS = 40;
constexpr useconds_t CONNECT_RETRY_PAUSE = 50000; // microseconds
// The game's own connection to the X server while the library connects and opens the display.
Display* heldServer = nullptr;

// Xlib calls this when the connection to the X server breaks (the server ended, or it cut the
// game off); it must not return. Its default ends the process through exit(), whose handlers
// then shut the library down by talking to the dead server: a crash, an abort or a double free.
// The game ends here instead, with one line and status 1.
int connectionLost(Display*) {
    std::fputs("Error: The connection to the X server was lost.\n", stderr);
    std::fflush(nullptr);
    _exit(1);
}

// A request that the X server refused and nobody expected (one on the game's window after
// something destroyed it): the same clean end instead of exit().
int requestRefused(Display* x, XErrorEvent* event) {
    char text[128];
    XGetErrorText(x, event->error_code, text, sizeof text);
    std::fprintf(stderr, "Error: The X server refused a request of the game (%s).\n", text);
    std::fflush(nullptr);
    _exit(1);
}
} // namespace

QV_Display::QV_Display(int w, int h, bool fs)
    : width(w), height(h), maxFPS(0), fullscreen(fs), display(nullptr), flipCount(0), fadeEnabled(true) {
    // A full-screen window rather than a change of the monitor's mode: it can be left for a
    // window and come back without opening a new display.
    if (fullscreen) {
        al_set_new_display_flags(ALLEGRO_FULLSCREEN_WINDOW);
    }
    display = al_create_display(width, height);
    if (heldServer != nullptr) {
        XCloseDisplay(heldServer);
        heldServer = nullptr;
    }
    if (display == nullptr) {
        QV_Util::fatalError(nullptr, "Failed to create display!");
    }
    // Once the display is open: the library traps the errors it expects while opening one.
    XSetIOErrorHandler(connectionLost);
    XSetErrorHandler(requestRefused);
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

void QV_Display::holdServer() {
    if (std::getenv("DISPLAY") == nullptr) {
        return; // no X server to wait for: the library runs without a display
    }
    for (int attempt = 0; attempt < CONNECT_ATTEMPTS && heldServer == nullptr; ++attempt) {
        if (attempt > 0) {
            usleep(CONNECT_RETRY_PAUSE);
        }
        heldServer = XOpenDisplay(nullptr);
    }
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
