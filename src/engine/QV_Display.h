// QV_Display: the one Allegro display (window or full screen). Opens it at the configured
// size, sets the premultiplied-alpha blending that all drawing relies on, carries the
// target frame rate and the fade to a colour that every screen change uses.
#pragma once

#include <string>

struct ALLEGRO_DISPLAY;

class QV_Display {
  public:
    // Ends the process with "Failed to create display!" when no display can be opened.
    QV_Display(int width, int height, bool fullscreen);
    // Called before the library is set up. An X server resets itself when its last client
    // leaves, and drops the connections that arrive meanwhile ("connection reset by peer"); the
    // library connects once, at its set-up, and without that connection no display can ever
    // open. This opens a connection of the game's own first, trying again for up to two seconds,
    // and holds it until the display is open, so that the server cannot reset in between.
    static void holdServer();

    // Changes the open display to a new size or between a window and the full screen, in
    // place: every picture, font and sprite stays with it. The full screen is a window over
    // the whole monitor. False when the system refused the change.
    bool setMode(int width, int height, bool fullscreen);
    // The window's icon, from an image file; a file that cannot be loaded ends the program
    // with "File '<path>' not found!".
    void setIcon(const std::string& path);
    ALLEGRO_DISPLAY* getDisplay();
    // The requested size, not a query of the display.
    int getWidth();
    int getHeight();
    bool isFullscreen();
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

  private:
    int width;
    int height;
    int maxFPS;
    bool fullscreen;
    ALLEGRO_DISPLAY* display;
    long flipCount;
    bool fadeEnabled;
};
