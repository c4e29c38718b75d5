// QV_Display: the one Allegro display, a resizable window or a desktop-sized full-screen
// window. Everything is drawn on a logical screen of a fixed size (the one the screens are laid
// out for), shown whole and centred in the real window, whatever size the window has, at the largest scale
// that keeps its aspect, with black bars around it: at a whole-number scale drawn straight into the window,
// magnified, otherwise on a picture of its own that is scaled smoothly at each flip. Sets the
// premultiplied-alpha blending that all drawing relies on, carries the target frame rate, the fade to a
// colour that every screen change uses, and the window's own events (resizes, the focus lost, the close
// request). Asks the X server whether a window manager runs, and watches over a connection of its own for the
// window's destruction.
#pragma once

#include <string>

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own name for its Display
union ALLEGRO_EVENT;
struct ALLEGRO_BITMAP;
struct ALLEGRO_DISPLAY;
struct ALLEGRO_EVENT_QUEUE;

class QV_Display {
  public:
    // Ends the process with "Failed to create display!" when no display can be opened. Full
    // screen is a window that covers the desktop, never a change of the monitor's mode: the
    // window manager's full-screen window, or without one (nothing then frames or moves a
    // window) a plain window of the desktop's size at its corner, which shows the same.
    // `width` x `height` is the logical screen; a window opens at `windowWidth` x `windowHeight`.
    QV_Display(int width, int height, int windowWidth, int windowHeight, bool startFullscreen);
    // Whether a window manager looks after the windows on the X server `x` whose root window
    // is `root`: one that keeps the desktop's conventions names a check window in the root
    // window's _NET_SUPPORTING_WM_CHECK, and that window names itself there too (the name left
    // behind by a window manager that has ended names no window, or another one).
    static bool isWindowManaged(_XDisplay* x, unsigned long root);
    // Called before the library is set up. An X server resets itself when its last client
    // leaves, and drops the connections that arrive meanwhile ("connection reset by peer"); the
    // library connects once, at its set-up, and without that connection no display can ever
    // open. This opens a connection of the game's own first, trying again for up to two seconds,
    // and holds it, so that the server cannot reset in between; once the display is open it
    // watches the window. From here on the server going away, at any moment, ends the game with
    // "The connection to the X server was lost." and status 1 (a server that cannot be reached
    // at all, too): Xlib's news of it, and a crash of the graphics driver while the server's
    // side of this connection closes.
    static void holdServer();

    // A logical screen of `width` x `height`, a window of `windowWidth` x `windowHeight` (the
    // size it takes whenever it is not the full screen) and a window or the full screen, in
    // place: every picture, font and sprite stays with it. False when the system refused the
    // change between window and full screen.
    bool setMode(int width, int height, int windowWidth, int windowHeight, bool asFullscreen);
    // The window's icon, from an image file, scaled down to fit 256 pixels a side where it is
    // larger; a file that cannot be loaded ends the program with QV_Util::loadFailure's
    // message ("File '<path>' not found!", "... has bad data!", ...).
    void setIcon(const std::string& path);
    ALLEGRO_DISPLAY* getDisplay();
    // The logical screen's size: the requested size, not a query of the window.
    int getWidth() const;
    int getHeight() const;
    // The size the window takes when it is not the full screen (it may be resized since).
    int getWindowedWidth() const;
    int getWindowedHeight() const;
    // The real window's size in pixels, and where the logical screen lies in it.
    int getWindowWidth() const;
    int getWindowHeight() const;
    int getViewX() const;
    int getViewY() const;
    int getViewWidth() const;
    int getViewHeight() const;
    // The window is not of the logical size: the logical screen is drawn magnified through a
    // transform, or scaled from a picture of its own at each flip.
    bool isScaled() const;
    int getMaxFPS() const;
    void setMaxFPS(int fps);
    // Presents the logical screen at once (compose, then present()), the renderer finishing it
    // as it goes.
    void flip();
    // The frame made ready to be shown: composed, and every drawing call of it carried out by
    // the renderer, so that presenting it is only the swap.
    void finishFrame();
    // The swap of the finished frame; counted, so that tests and the benchmark can follow
    // frames. Drawing goes on into the logical screen afterwards. Once the window has been
    // destroyed from outside, nothing is finished or presented (or counted).
    void present();
    // The window's back buffer made the target, in its own pixels, and filled with the picture
    // it shows: the logical screen between its black bars. Nothing to do at the logical size.
    void compose();
    long getFlipCount() const;
    // al_get_time() as the first and the latest swap were issued; 0 before the first.
    double getFirstSwapTime() const;
    double getLastSwapTime() const;
    // Lays 129 ever more opaque veils of (r, g, b) over the picture, one flip and a sleep of
    // `delay` seconds each. Blocks for about 0.52 s at the usual delay of 0.004 s.
    void fade(int r, int g, int b, float delay);
    // Scripted players and the benchmark run the screens unpaced: with fades off, fade() returns
    // at once and leaves the picture as it is.
    void setFadeEnabled(bool enabled);
    bool isFadeEnabled() const;

    // Switches between a window of its windowed size and a full-screen window. False, with
    // nothing changed, when the system refuses.
    bool setFullscreen(bool on);
    bool isFullscreen() const;

    // The window's own events, taken once a frame before anything is drawn: every event
    // waiting is worked off. What they tell holds for that frame only.
    void pollEvents();
    // One frame's window events from a given event instead of the queue; scripted players and
    // tests feed them through it.
    void feedEvent(const ALLEGRO_EVENT& event);
    // The frame with no window event.
    void feedNothing();
    // The window lost the keyboard focus in this frame.
    bool isFocusLost() const;
    // The window was asked to close in this frame (its close button, the window manager's
    // close), or it has been destroyed from outside: from then on every frame asks.
    bool isCloseRequested() const;
    // The window has been destroyed from outside (see isCloseRequested()).
    bool isWindowLost() const;

  private:
    // Keeps the game's own connection to the X server, through which it learns that another
    // program has destroyed the window.
    void watchWindow();
    void applyEvent(const ALLEGRO_EVENT& event);
    void resizeWindow(int width, int height);
    // Takes the window's size anew and places the logical screen in it.
    void fitToWindow();
    // Drawing goes to the logical screen: the window's back buffer or the picture scaled at
    // each flip.
    void targetLogicalScreen();
    // The back buffer's transform and clip for the window's size: without a picture of its
    // own, the logical screen magnified and moved to its place, clipped to it. Each bitmap keeps
    // its own, so that they hold until the window changes size.
    void useView();
    // The bars around the picture, in the window's pixels.
    void drawBars() const;

    int width; // the logical screen's
    int height;
    int windowedWidth;
    int windowedHeight;
    int maxFPS;
    bool fullscreen;
    ALLEGRO_DISPLAY* display;
    long flipCount;
    double firstSwapTime; // seconds, al_get_time()
    double lastSwapTime;
    bool fadeEnabled;
    ALLEGRO_EVENT_QUEUE* eventQueue;
    bool focusLost;
    bool closeRequested;
    bool windowLost; // destroyed from outside: said once on standard error
    int windowWidth;
    int windowHeight;
    int viewX;
    int viewY;
    int viewWidth;
    int viewHeight;
    // The logical screen's picture at a scale that is not a whole number, sampled smoothly; null
    // otherwise. At a whole-number scale every pixel is drawn straight into the window as a
    // square of whole pixels (no blur), which spares the picture's own fill and the pass that
    // copies it into the window: a fifth to two fifths of what twice the size adds under
    // software rendering with all its threads.
    ALLEGRO_BITMAP* canvas;
    // The 1x1 picture every fade step stretches over the screen, in the fade's colour; null
    // when it could not be made, and fades then leave the picture as it is.
    ALLEGRO_BITMAP* veil;
};
