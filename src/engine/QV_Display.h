// QV_Display: the one Allegro display (window or full screen). Opens it at the configured
// size, sets the premultiplied-alpha blending that all drawing relies on, carries the
// target frame rate and the fade to a colour that every screen change uses.
#pragma once

union ALLEGRO_EVENT;
struct ALLEGRO_DISPLAY;
struct ALLEGRO_EVENT_QUEUE;

class QV_Display {
  public:
    // Ends the process with "Failed to create display!" when no display can be opened, after
    // three tries a quarter of a second apart.
    QV_Display(int width, int height, bool fullscreen);

    ALLEGRO_DISPLAY* getDisplay();
    // The requested size, not a query of the display.
    int getWidth();
    int getHeight();
    int getMaxFPS();
    void setMaxFPS(int fps);
    // Presents the back buffer; counted, so that tests and the benchmark can follow frames.
    void flip();
    long getFlipCount();
    // Lays 129 ever more opaque veils of (r, g, b) over the picture, one flip and a sleep of
    // `delay` seconds each. Blocks for about 0.52 s at the usual delay of 0.004 s.
    void fade(int r, int g, int b, float delay);
    // Scripted players and the benchmark run the screens unpaced: with fades off, fade() returns
    // at once and leaves the picture as it is.
    void setFadeEnabled(bool enabled);

    // The window's own events, taken once a frame before the keys: every event waiting is
    // worked off. What they tell holds for that frame only.
    void pollEvents();
    // One frame's window events from a given event instead of the queue; scripted players and
    // tests feed them through it.
    void feedEvent(const ALLEGRO_EVENT& event);
    // The frame with no window event.
    void feedNothing();
    // The window lost the keyboard focus in this frame.
    bool isFocusLost();

  private:
    void applyEvent(const ALLEGRO_EVENT& event);

    int width;
    int height;
    int maxFPS;
    bool fullscreen;
    ALLEGRO_DISPLAY* display;
    long flipCount;
    bool fadeEnabled;
    ALLEGRO_EVENT_QUEUE* eventQueue;
    bool focusLost;
};
