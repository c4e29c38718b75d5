#include "QV_Display.h"

#include "QV_PlainBatch.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_x.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace {
// Alpha of the 1x1 veil that every fade step stretches over the screen.
constexpr int FADE_VEIL_ALPHA = 64;
// Fade steps: tints 0 to 128.
constexpr int FADE_STEPS = 129;
const char* const WINDOW_TITLE = "Melange Outpost";
// Pixels a side of the largest window icon. Desktops show 16 to 64; and the X server takes no
// request of more than 16 MB, so that a 2048 x 2048 icon was refused and ended the game.
constexpr int MAX_ICON_SIDE = 256;
// A server in the middle of its reset refuses connections for a moment, longer on a busy
// machine: tries 50 ms apart for two seconds.
constexpr int CONNECT_ATTEMPTS = 40;
constexpr useconds_t CONNECT_RETRY_PAUSE = 50000; // microseconds
// The game's own connection to the X server while the library connects and opens the display.
Display* heldServer = nullptr;

// Ends the process with one line and status 1, once: two threads may meet the lost server at
// the same moment (the library's event thread, a driver's crash). Without `flush`, as a signal
// handler must, the standard streams' buffers are dropped.
std::atomic<bool> endingForLostServer{false};
[[noreturn]] void endForLostServer(bool flush) {
    if (!endingForLostServer.exchange(true)) {
        static const char message[] = "Error: The connection to the X server was lost.\n";
        if (flush) {
            std::fflush(nullptr);
        }
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
        _exit(1);
    }
    for (;;) {
        pause(); // the thread that came first ends the process
    }
}

// Xlib calls this when the connection to the X server breaks (the server ended, or it cut the
// game off); it must not return. Its default ends the process through exit(), whose handlers
// then shut the library down by talking to the dead server: a crash, an abort or a double free.
// The game ends here instead, with one line and status 1.
int connectionLost(Display*) {
    endForLostServer(true);
}

// The game's own connection, kept once the display is open, on which it watches its window: a
// program that destroys the window from outside (without a window manager there is no close
// button to ask with) is told there, and the game then ends as its close request ends it.
Display* watchServer = nullptr;
Window watchedWindow = None;
// Set on the thread that meets the news: the frame loop's or the library's event thread.
std::atomic<bool> windowGone{false};

// Milliseconds a crash waits for the X server's side of the game's own connection to close: a
// helper program that the server had started (its keymap compiler) may hold the server's
// sockets open a moment after the server itself died.
constexpr int CRASH_WAIT_MS = 2000;
constexpr int CRASH_POLL_MS = 10;

// Whether the X server has gone: it has closed the game's own connection, or does so within
// CRASH_WAIT_MS. Only calls that a signal handler may make.
bool serverGone() {
    Display* x = heldServer != nullptr ? heldServer : watchServer;
    if (x == nullptr) {
        return false;
    }
    pollfd connection{ConnectionNumber(x), POLLRDHUP, 0};
    for (int waited = 0; waited < CRASH_WAIT_MS; waited += CRASH_POLL_MS) {
        if (poll(&connection, 1, CRASH_POLL_MS) == 1 &&
            (connection.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
            return true;
        }
    }
    return false;
}

// What a crash did before the guard: the guard hands a crash that is not the server's back.
struct sigaction crashBefore[2];
constexpr int GUARDED_SIGNALS[2] = {SIGSEGV, SIGBUS};

// The graphics driver talks to the X server over a connection that Xlib does not watch: when
// the server goes away while the driver waits for an answer, it may read the answer it did not
// get and crash before Xlib has noticed anything (seen opening the display). Such a crash ends
// the game as the lost connection does; any other goes on to what it did before (the default,
// or a sanitizer's report).
void crashGuard(int signal, siginfo_t*, void*) {
    const int savedErrno = errno;
    if (serverGone()) {
        endForLostServer(false);
    }
    for (int i = 0; i < 2; ++i) {
        if (GUARDED_SIGNALS[i] == signal) {
            sigaction(signal, &crashBefore[i], nullptr); // the crash happens again on return
        }
    }
    errno = savedErrno;
}

// Works off the events that reached the watch connection: the window's destruction is one.
// `sync` first waits for every event the server sent before now.
bool watchedWindowGone(bool sync) {
    if (watchServer == nullptr || windowGone) {
        return windowGone;
    }
    if (sync) {
        XSync(watchServer, False);
    }
    while (XPending(watchServer) > 0) {
        XEvent event;
        XNextEvent(watchServer, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == watchedWindow) {
            windowGone = true;
        }
    }
    return windowGone;
}

// A request that the X server refused and nobody expected: the same clean end instead of
// exit(). Once the window has been destroyed from outside, the requests on it that are still on
// their way are refused as a matter of course, and the game goes on to its end.
int requestRefused(Display* x, XErrorEvent* event) {
    if (x == watchServer || watchedWindowGone(true)) {
        return 0;
    }
    char text[128];
    XGetErrorText(x, event->error_code, text, sizeof text);
    std::fprintf(stderr, "Error: The X server refused a request of the game (%s).\n", text);
    std::fflush(nullptr);
    _exit(1);
}

// Errors of the window manager check's own requests, which may name a window that is gone; the
// errors of any other connection go on to the handler in force before.
Display* checkingServer = nullptr;
int checkErrors = 0;
int (*handlerBeforeCheck)(Display*, XErrorEvent*) = nullptr;
int checkRefused(Display* x, XErrorEvent* event) {
    if (x == checkingServer) {
        ++checkErrors;
        return 0;
    }
    return handlerBeforeCheck != nullptr ? handlerBeforeCheck(x, event) : 0;
}

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window checkWindowNamedBy(Display* x, Window window, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(x, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        named = *reinterpret_cast<Window*>(data); // 32-bit items come as longs
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

// Whether a window manager runs on the game's X server, asked over a connection of the game's
// own (the library's is not to be had).
bool windowManagerRuns() {
    Display* held = heldServer != nullptr ? heldServer : watchServer;
    Display* x = held != nullptr ? held : XOpenDisplay(nullptr);
    if (x == nullptr) {
        return false;
    }
    const bool managed = QV_Display::isWindowManaged(x, DefaultRootWindow(x));
    if (x != held) {
        XCloseDisplay(x);
    }
    return managed;
}

// `icon` (a memory bitmap) fitted into MAX_ICON_SIDE pixels a side, keeping its shape, each
// pixel the mean of those it covers with their colours weighted by their (straight) alpha; the
// icon itself when it fits. A new bitmap is a memory bitmap.
ALLEGRO_BITMAP* fittedIcon(ALLEGRO_BITMAP* icon) {
    const int width = al_get_bitmap_width(icon);
    const int height = al_get_bitmap_height(icon);
    const int side = std::max(width, height);
    if (side <= MAX_ICON_SIDE) {
        return icon;
    }
    const int fittedWidth = std::max(1, width * MAX_ICON_SIDE / side);
    const int fittedHeight = std::max(1, height * MAX_ICON_SIDE / side);
    ALLEGRO_BITMAP* fitted = al_create_bitmap(fittedWidth, fittedHeight);
    if (fitted == nullptr) {
        return icon;
    }
    // Bytes in the order red, green, blue, alpha.
    const ALLEGRO_LOCKED_REGION* from =
        al_lock_bitmap(icon, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    const ALLEGRO_LOCKED_REGION* to =
        al_lock_bitmap(fitted, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < fittedHeight; ++y) {
        const int top = y * height / fittedHeight;
        const int bottom = std::max(top + 1, (y + 1) * height / fittedHeight);
        auto* out = static_cast<unsigned char*>(to->data) + y * to->pitch;
        for (int x = 0; x < fittedWidth; ++x) {
            const int left = x * width / fittedWidth;
            const int right = std::max(left + 1, (x + 1) * width / fittedWidth);
            uint64_t sums[4] = {0, 0, 0, 0}; // red, green, blue weighted by alpha; alpha
            for (int sy = top; sy < bottom; ++sy) {
                const auto* in = static_cast<const unsigned char*>(from->data) + sy * from->pitch + left * 4;
                for (int sx = left; sx < right; ++sx, in += 4) {
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += uint64_t{in[c]} * in[3];
                    }
                    sums[3] += in[3];
                }
            }
            const auto covered = static_cast<uint64_t>(right - left) * static_cast<uint64_t>(bottom - top);
            for (int c = 0; c < 3; ++c) {
                out[x * 4 + c] = static_cast<unsigned char>(sums[3] > 0 ? sums[c] / sums[3] : 0);
            }
            out[x * 4 + 3] = static_cast<unsigned char>(sums[3] / covered);
        }
    }
    al_unlock_bitmap(fitted);
    al_unlock_bitmap(icon);
    return fitted;
}

// The first monitor's area on the desktop.
bool desktopArea(ALLEGRO_MONITOR_INFO& area) {
    return al_get_num_video_adapters() > 0 && al_get_monitor_info(0, &area);
}
} // namespace

bool QV_Display::isWindowManaged(_XDisplay* x, unsigned long root) {
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(x, False);
    checkingServer = x;
    checkErrors = 0;
    handlerBeforeCheck = XSetErrorHandler(checkRefused);
    const Window named = checkWindowNamedBy(x, root, check);
    const bool managed = named != None && checkWindowNamedBy(x, named, check) == named;
    XSync(x, False); // every error of the check has arrived
    XSetErrorHandler(handlerBeforeCheck);
    checkingServer = nullptr;
    return managed && checkErrors == 0;
}

QV_Display::QV_Display(int w, int h, int windowW, int windowH, bool startFullscreen)
    : width(w), height(h), windowedWidth(windowW), windowedHeight(windowH), maxFPS(0),
      fullscreen(startFullscreen), display(nullptr), flipCount(0), firstSwapTime(0), lastSwapTime(0),
      fadeEnabled(true), eventQueue(nullptr), focusLost(false), closeRequested(false), windowLost(false),
      windowWidth(windowW), windowHeight(windowH), viewX(0), viewY(0), viewWidth(w), viewHeight(h),
      canvas(nullptr), veil(nullptr) {
    // A resizable window either way, so that leaving full screen gives one back. The library's
    // full-screen window waits a second for the window manager's answer, in vain where there
    // is none: there the window below, of the desktop's size at its corner, is the full screen.
    const bool fullscreenWindow = fullscreen && windowManagerRuns();
    al_set_new_display_flags(ALLEGRO_RESIZABLE |
                             (fullscreenWindow ? ALLEGRO_FULLSCREEN_WINDOW : ALLEGRO_WINDOWED));
    // A full-screen window is opened at the desktop's size: without a window manager to
    // stretch it, it would stay at its windowed size in the desktop's corner.
    int openWidth = windowedWidth;
    int openHeight = windowedHeight;
    ALLEGRO_MONITOR_INFO desktop;
    if (fullscreen && desktopArea(desktop)) {
        openWidth = desktop.x2 - desktop.x1;
        openHeight = desktop.y2 - desktop.y1;
        al_set_new_window_position(desktop.x1, desktop.y1);
    }
    display = al_create_display(openWidth, openHeight);
    // The display may have failed because the server went away: a round trip on the game's
    // own connection then meets the broken connection, and ends the game as it would any time.
    if (display == nullptr && heldServer != nullptr) {
        XSync(heldServer, False);
    }
    if (display == nullptr) {
        QV_Util::fatalError(nullptr, "Failed to create display!");
    }
    watchWindow();
    // Once the display is open: the library traps the errors it expects while opening one.
    XSetErrorHandler(requestRefused);
    al_set_window_title(display, WINDOW_TITLE);
    eventQueue = al_create_event_queue();
    al_register_event_source(eventQueue, al_get_display_event_source(display));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    QV_PlainBatch::prepare();
    // Made once: a fade also ends play, which allocates nothing.
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    veil = al_create_bitmap(1, 1);
    al_set_new_bitmap_flags(flags);
    fitToWindow();
}

void QV_Display::watchWindow() {
    watchServer = heldServer != nullptr ? heldServer : XOpenDisplay(nullptr);
    heldServer = nullptr;
    watchedWindow = al_get_x_window_id(display);
    if (watchServer != nullptr) {
        XSelectInput(watchServer, watchedWindow, StructureNotifyMask);
        XFlush(watchServer);
    }
}

void QV_Display::setIcon(const std::string& path) {
    // The desktop takes icon pixels with straight, not premultiplied, alpha. The window keeps a
    // copy of them, so the bitmaps are not needed afterwards.
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* icon = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (icon == nullptr) {
        QV_Util::fatalError(display, QV_Util::loadFailure("File", path));
    }
    ALLEGRO_BITMAP* fitted = fittedIcon(icon);
    al_set_new_bitmap_flags(flags);
    al_set_display_icon(display, fitted);
    if (fitted != icon) {
        al_destroy_bitmap(fitted);
    }
    al_destroy_bitmap(icon);
}

void QV_Display::holdServer() {
    if (std::getenv("DISPLAY") == nullptr) {
        return; // no X server to wait for: the library runs without a display
    }
    // From the first connection on, for every connection, the library's included: the server
    // may go away at any moment of the start.
    XSetIOErrorHandler(connectionLost);
    struct sigaction guard {};
    guard.sa_sigaction = crashGuard;
    guard.sa_flags = SA_SIGINFO;
    sigemptyset(&guard.sa_mask);
    for (int i = 0; i < 2; ++i) {
        sigaction(GUARDED_SIGNALS[i], &guard, &crashBefore[i]);
    }
    // The connection is kept to watch the window, which the library's event thread also
    // touches off: Xlib locks every connection opened after this.
    XInitThreads();
    for (int attempt = 0; attempt < CONNECT_ATTEMPTS && heldServer == nullptr; ++attempt) {
        if (attempt > 0) {
            usleep(CONNECT_RETRY_PAUSE);
        }
        heldServer = XOpenDisplay(nullptr);
    }
    // The server named is not there (any more): the game cannot show itself.
    if (heldServer == nullptr) {
        connectionLost(nullptr);
    }
}

ALLEGRO_DISPLAY* QV_Display::getDisplay() {
    return display;
}
int QV_Display::getWidth() const {
    return width;
}
int QV_Display::getHeight() const {
    return height;
}
int QV_Display::getMaxFPS() const {
    return maxFPS;
}
void QV_Display::setMaxFPS(int fps) {
    maxFPS = fps;
}
long QV_Display::getFlipCount() const {
    return flipCount;
}

double QV_Display::getFirstSwapTime() const {
    return firstSwapTime;
}

double QV_Display::getLastSwapTime() const {
    return lastSwapTime;
}

int QV_Display::getWindowedWidth() const {
    return windowedWidth;
}
int QV_Display::getWindowedHeight() const {
    return windowedHeight;
}
int QV_Display::getWindowWidth() const {
    return windowWidth;
}
int QV_Display::getWindowHeight() const {
    return windowHeight;
}
int QV_Display::getViewX() const {
    return viewX;
}
int QV_Display::getViewY() const {
    return viewY;
}
int QV_Display::getViewWidth() const {
    return viewWidth;
}
int QV_Display::getViewHeight() const {
    return viewHeight;
}
bool QV_Display::isScaled() const {
    return windowWidth != width || windowHeight != height;
}
bool QV_Display::isFullscreen() const {
    return fullscreen;
}

void QV_Display::flip() {
    // A window destroyed from outside has nothing left to be shown on: the renderer's threads
    // would draw into a drawable that is gone, and may crash the program on its way to its end.
    if (windowLost) {
        return;
    }
    compose();
    present();
}

void QV_Display::finishFrame() {
    if (windowLost) {
        return;
    }
    compose();
    QV_Util::finishRendering();
}

void QV_Display::present() {
    if (windowLost) {
        return;
    }
    lastSwapTime = al_get_time();
    if (flipCount == 0) {
        firstSwapTime = lastSwapTime;
    }
    al_flip_display();
    ++flipCount;
    targetLogicalScreen();
}

void QV_Display::compose() {
    if (!isScaled()) {
        return;
    }
    al_set_target_backbuffer(display);
    // The bars lie outside the picture's clip, in the window's own pixels: the picture's
    // transform and clip are set aside meanwhile.
    ALLEGRO_TRANSFORM drawing;
    al_copy_transform(&drawing, al_get_current_transform());
    int clipX = 0;
    int clipY = 0;
    int clipW = 0;
    int clipH = 0;
    al_get_clipping_rectangle(&clipX, &clipY, &clipW, &clipH);
    ALLEGRO_TRANSFORM pixels;
    al_identity_transform(&pixels);
    al_use_transform(&pixels);
    al_reset_clipping_rectangle();
    drawBars();
    if (canvas != nullptr) {
        // The logical screen is opaque: drawn without blending, the renderer need not read
        // the window's pixels back.
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_draw_scaled_bitmap(canvas, 0, 0, static_cast<float>(width), static_cast<float>(height),
                              static_cast<float>(viewX), static_cast<float>(viewY),
                              static_cast<float>(viewWidth), static_cast<float>(viewHeight), 0);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    }
    al_use_transform(&drawing);
    al_set_clipping_rectangle(clipX, clipY, clipW, clipH);
}

void QV_Display::drawBars() const {
    // Only the bars are cleared: the picture covers the rest, and under software rendering
    // every pixel filled twice counts. Without bars the rectangles are empty and fill nothing.
    const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
    const auto right = static_cast<float>(viewX + viewWidth);
    const auto bottom = static_cast<float>(viewY + viewHeight);
    const auto windowRight = static_cast<float>(windowWidth);
    const auto windowBottom = static_cast<float>(windowHeight);
    al_draw_filled_rectangle(0, 0, windowRight, static_cast<float>(viewY), black);
    al_draw_filled_rectangle(0, bottom, windowRight, windowBottom, black);
    al_draw_filled_rectangle(0, 0, static_cast<float>(viewX), windowBottom, black);
    al_draw_filled_rectangle(right, 0, windowRight, windowBottom, black);
}

void QV_Display::targetLogicalScreen() {
    if (canvas != nullptr) {
        al_set_target_bitmap(canvas);
    } else {
        al_set_target_backbuffer(display);
    }
}

void QV_Display::useView() {
    al_set_target_backbuffer(display);
    ALLEGRO_TRANSFORM view;
    al_identity_transform(&view);
    if (canvas != nullptr) {
        al_use_transform(&view);
        al_reset_clipping_rectangle();
        return;
    }
    al_scale_transform(&view, static_cast<float>(viewWidth) / static_cast<float>(width),
                       static_cast<float>(viewHeight) / static_cast<float>(height));
    al_translate_transform(&view, static_cast<float>(viewX), static_cast<float>(viewY));
    al_use_transform(&view);
    al_set_clipping_rectangle(viewX, viewY, viewWidth, viewHeight);
}

void QV_Display::fitToWindow() {
    windowWidth = al_get_display_width(display);
    windowHeight = al_get_display_height(display);
    const double scale =
        std::min(static_cast<double>(windowWidth) / width, static_cast<double>(windowHeight) / height);
    viewWidth = static_cast<int>(std::lround(width * scale));
    viewHeight = static_cast<int>(std::lround(height * scale));
    viewX = (windowWidth - viewWidth) / 2;
    viewY = (windowHeight - viewHeight) / 2;
    const bool smooth = scale != std::floor(scale);
    if (canvas != nullptr &&
        (!smooth || al_get_bitmap_width(canvas) != width || al_get_bitmap_height(canvas) != height)) {
        al_destroy_bitmap(canvas);
        canvas = nullptr;
    }
    if (smooth && canvas == nullptr) {
        // Made only when the window changes size, never in an ordinary frame.
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE | ALLEGRO_MIN_LINEAR |
                                ALLEGRO_MAG_LINEAR);
        canvas = al_create_bitmap(width, height);
        al_set_new_bitmap_flags(flags);
        // Without it (no video memory left) the logical screen is drawn straight into the
        // window at that scale too, unsmoothed, rather than not at all.
        if (canvas != nullptr) {
            al_set_target_bitmap(canvas);
            al_clear_to_color(al_map_rgb(0, 0, 0));
        }
    }
    useView();
    targetLogicalScreen();
}

bool QV_Display::setFullscreen(bool on) {
    if (on == fullscreen) {
        return true;
    }
    // The window takes the desktop's size while it is still a window (the window manager,
    // where there is one, would do it, but without one nobody does); a full-screen window
    // takes no other size.
    ALLEGRO_MONITOR_INFO desktop;
    if (on && desktopArea(desktop)) {
        al_set_window_position(display, desktop.x1, desktop.y1);
        resizeWindow(desktop.x2 - desktop.x1, desktop.y2 - desktop.y1);
    }
    // Without a window manager the window of the desktop's size is the full screen (see the
    // constructor); a full-screen window opened under one that has ended since is let go.
    const bool flagged = (al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    const bool flag = on && windowManagerRuns();
    if (flag != flagged && !al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, flag)) {
        fitToWindow();
        return false;
    }
    fullscreen = on;
    if (!on) {
        resizeWindow(windowedWidth, windowedHeight);
    }
    fitToWindow();
    return true;
}

void QV_Display::resizeWindow(int w, int h) {
    // Asked for the size it has, the library would wait in vain for the window to change.
    if (al_get_display_width(display) != w || al_get_display_height(display) != h) {
        al_resize_display(display, w, h);
    }
}

bool QV_Display::setMode(int w, int h, int windowW, int windowH, bool asFullscreen) {
    width = w;
    height = h;
    windowedWidth = windowW;
    windowedHeight = windowH;
    const bool done = setFullscreen(asFullscreen);
    if (!fullscreen) {
        resizeWindow(windowedWidth, windowedHeight);
    }
    fitToWindow();
    return done;
}

void QV_Display::setFadeEnabled(bool enabled) {
    fadeEnabled = enabled;
}
bool QV_Display::isFadeEnabled() const {
    return fadeEnabled;
}

void QV_Display::fade(int r, int g, int b, float delay) {
    if (!fadeEnabled) {
        return;
    }
    if (veil == nullptr) {
        return;
    }
    al_set_target_bitmap(veil);
    al_clear_to_color(al_map_rgba(static_cast<unsigned char>(r & 0xff), static_cast<unsigned char>(g & 0xff),
                                  static_cast<unsigned char>(b & 0xff), FADE_VEIL_ALPHA));
    targetLogicalScreen();
    for (int i = 0; i < FADE_STEPS; ++i) {
        const auto tint = static_cast<unsigned char>(i);
        al_draw_tinted_scaled_bitmap(veil, al_map_rgba(tint, tint, tint, tint), 0, 0, 1, 1, 0, 0,
                                     static_cast<float>(width), static_cast<float>(height), 0);
        flip();
        QV_Util::wait(delay);
    }
}

void QV_Display::pollEvents() {
    feedNothing();
    ALLEGRO_EVENT event;
    while (al_get_next_event(eventQueue, &event)) {
        applyEvent(event);
    }
    if (!windowLost && watchedWindowGone(false)) {
        windowLost = true;
        std::fputs("The game's window was destroyed from outside: the game ends.\n", stderr);
    }
    closeRequested = closeRequested || windowLost;
}

void QV_Display::feedEvent(const ALLEGRO_EVENT& event) {
    feedNothing();
    applyEvent(event);
}

void QV_Display::feedNothing() {
    focusLost = false;
    closeRequested = false;
}

void QV_Display::applyEvent(const ALLEGRO_EVENT& event) {
    if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_OUT) {
        focusLost = true;
    } else if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) {
        closeRequested = true;
    } else if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE && event.display.source == display) {
        al_acknowledge_resize(display);
        fitToWindow();
    }
}

bool QV_Display::isFocusLost() const {
    return focusLost;
}

bool QV_Display::isCloseRequested() const {
    return closeRequested;
}
bool QV_Display::isWindowLost() const {
    return windowLost;
}
