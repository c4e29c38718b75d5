// QV_Util: small services shared by the whole program: the fatal error box, the loading
// screen, text, rectangles, pixels, clearing, random numbers, angle conversion, file names
// and sleeping. Colours are three ints, each taken modulo 256.
#pragma once

#include <cstdint>
#include <string>

struct ALLEGRO_BITMAP;
struct ALLEGRO_COLOR;
struct ALLEGRO_DISPLAY;
struct ALLEGRO_FONT;

class QV_Util {
  public:
    // For its lifetime, drawing is not held: a batch held so far is drawn first, under the
    // state it was made in, and holding resumes at the end. Primitives and changes of the
    // target, its transformation or its clip need it.
    class DrawingFlush {
      public:
        DrawingFlush();
        ~DrawingFlush();
        DrawingFlush(const DrawingFlush&) = delete;
        DrawingFlush& operator=(const DrawingFlush&) = delete;

      private:
        bool held;
    };

    // Hands everything drawn so far to the renderer as a part of the frame of its own; held
    // drawing holds on. Mesa's software renderer fills a tile of the screen (64x64 pixels) the
    // fast way only where no triangle of the same part touches it (see QV_PlainBatch): plain
    // layers drawn in a part apart from the turned pictures over them keep it.
    static void flushToRenderer();
    // Waits until the renderer has carried out every drawing call made so far.
    static void finishRendering();

    // The modal "Error" box; the message also goes to standard error as "Error: <message>",
    // so that it is seen where no dialog can be shown. `display` may be null.
    static void errorBox(ALLEGRO_DISPLAY* display, const std::string& message);
    // Unattended runs (the tests, the benchmark) turn the box off: nobody is there to click it,
    // and standard error still carries the message.
    static void setErrorBoxShown(bool shown);
    // The error box, then the end of the process with exit status 1 at once: standard output and
    // error are flushed, the library is not shut down.
    [[noreturn]] static void fatalError(ALLEGRO_DISPLAY* display, const std::string& message);
    // Why the library could not load the file at `path`, as a message naming it after `kind`
    // ("File", "Font file"): "<kind> '<path>' not found!" when nothing is there, "... cannot be
    // read (<why>)!" when it cannot be opened or is no regular file, "... has bad data!" when it
    // could be read and so was not of its format.
    static std::string loadFailure(const std::string& kind, const std::string& path);
    // Where the loading screen draws into its picture: the bar's slot and the text's line.
    struct LoaderLayout {
        int barX, barY, barWidth, barHeight; // pixels
        int textY;                           // the text is centred on the picture (without one, the target)
    };
    // One complete loading-screen frame, for the caller to present: the picture, the bar filled
    // from the left to `percent` of its slot in the colour r, g, b, and the text.
    static void loader(ALLEGRO_BITMAP* background, ALLEGRO_FONT* font, const std::string& text, int percent,
                       const LoaderLayout& layout, int r, int g, int b);
    static void printText(ALLEGRO_FONT* font, const std::string& text, int x, int y, int r, int g, int b);
    // From (x, y) to (x + w, y + h); outlines are one pixel thick.
    static void rectangle(float x, float y, float w, float h, int r, int g, int b, bool filled);
    // The pixel that holds (x, y), the one al_draw_pixel lights: from floor(x), floor(y) to one
    // more. A square of drawing coordinates, so that a scaled picture shows it as large as
    // everything else.
    static void pixel(float x, float y, int r, int g, int b);
    // al_draw_tinted_scaled_rotated_bitmap with blending off, for pictures with no
    // transparency: the renderer then need not read back the pixels it covers, the larger part
    // of a full-screen draw's cost under software rendering. Keeps the order of held drawing.
    static void drawOpaque(ALLEGRO_BITMAP* bitmap, const ALLEGRO_COLOR& tint, float cx, float cy, float x,
                           float y, float scaleX, float scaleY, float angle, int flags);
    // While one lives, bitmap draws go into one held batch drawn with blending off (for
    // pictures with no transparency, as drawOpaque); what was held before is drawn first, and
    // the blender and the holding are as they were once it is gone.
    class OpaqueBatch {
      public:
        OpaqueBatch();
        ~OpaqueBatch();
        OpaqueBatch(const OpaqueBatch&) = delete;
        OpaqueBatch& operator=(const OpaqueBatch&) = delete;

      private:
        DrawingFlush flush; // first made, last gone: the batch held before goes first, and holds again
        int op, source, destination, alphaOp, alphaSource, alphaDestination;
    };
    // A rectangle of drawing coordinates, [left, right) x [top, bottom).
    struct Region {
        float left, top, right, bottom;
    };
    // The part of the drawing that lands on the target: its clipping rectangle, in drawing
    // coordinates. False, and nothing in `region`, when the transform does more than scale the
    // drawing by a whole number and move it by whole pixels (then whether a draw changes a pixel
    // is not read off so simply).
    static bool targetRegion(Region& region);
    // As targetRegion, and `scale`: the target's pixels to a unit of drawing coordinates.
    static bool targetRegion(Region& region, float& scale);
    // The edge between two of the target's pixels nearest `at` (drawing coordinates, either
    // axis) at that scale, a half going back: the edge from which a quad placed at `at` takes
    // its pixels. A picture placed there shows every texel on whole pixels.
    static float pixelEdge(float at, float scale);
    // For its lifetime the target's clip is narrowed to its part inside `region`, a rectangle
    // of drawing coordinates (the transform in force scales and moves; the window's picture is
    // drawn at any scale). A batch held before is drawn first, under the clip it was made
    // with, and so is the batch held meanwhile when the clip is put back.
    class NarrowedClip {
      public:
        explicit NarrowedClip(const Region& region);
        ~NarrowedClip();
        NarrowedClip(const NarrowedClip&) = delete;
        NarrowedClip& operator=(const NarrowedClip&) = delete;
        // Nothing of the region lands on the target.
        bool isEmpty() const;

      private:
        int x, y, width, height; // the clip before, in the target's pixels
        bool empty;
    };
    // A texture of the current display with the pixels of the memory bitmap `bitmap`, which is
    // gone (or turned into it in place); the bitmap itself without a display. Allegro would
    // otherwise keep a second copy of every texture's pixels in memory, to restore textures a
    // display loses; an X display never loses them. The texture keeps its pixels in the screen's
    // byte order, which Mesa's software renderer reads fastest.
    [[nodiscard]] static ALLEGRO_BITMAP* toTexture(ALLEGRO_BITMAP* bitmap);
    static void clearColor(int r, int g, int b);
    // From now on the C library keeps the memory it is given back, for the next request,
    // instead of handing it to the system: the renderer takes and gives back megabytes of
    // vertex buffers in a busy frame, and every page that comes back from the system faults in
    // anew (a thousand a frame at maximum load, a third of its time under software rendering).
    // Called once loading is done, so that loading's large passing buffers still go back.
    static void keepFreedMemory();
    // Every thread allocates from one heap of the C library: what the decoding workers take
    // and the main thread lets go (a stage's pictures) comes back where the next load finds
    // it, instead of staying resident in a heap of each worker's own. Before any thread starts.
    static void shareOneHeap();
    // Gives the memory that lies free in the C library's heaps back to the system at once: after
    // a stage's or a screen's pictures have been let go, outside play. A few milliseconds.
    static void giveBackFreedMemory();
    // Lets go of the pages of code (the program's and its libraries', every mapping of a file
    // that is read-only and executable) that the process holds: those still in use come back at
    // their next touch, from the system's cache of the files. Most of them are the software
    // renderer's shader compiler, which runs only while a shader is built: a third of the
    // resident memory after loading, of no use until the next new shader. Outside play, once
    // loading is shown done and before a stage's play; a few milliseconds.
    static void releaseCodePages();
    // A whole number from 0 to n inclusive (n >= 0), from the C generator seeded at start-up.
    static int random(int n);
    static void seedRandom(std::uint32_t seed);
    // Seeds the generator anew with a seed drawn from it, and returns that seed: a saved run
    // keeps it, and goes on with the numbers it would have drawn.
    static std::uint32_t reseedRandom();
    static float degrees(float angle);
    static float radians(float angle);
    // `name` without everything from its last "." on; unchanged when there is no ".".
    static std::string cutExtension(std::string name);
    static void wait(float seconds);
};
