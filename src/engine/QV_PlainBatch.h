// QV_PlainBatch: while one lives, bitmap draws go into one held batch that shows the texture's
// colours as they stand instead of multiplying them by each draw's tint. For draws tinted white
// those are the very same pixels, and under software rendering they cost far less: a fragment
// program that only reads the texture lets Mesa fill an unturned quad lying wholly on the target
// row by row from a texture stored in the screen's byte order (see QV_Util::toTexture), four to
// five times cheaper a pixel than the fixed pipeline, whose texture lookup divides by the
// coordinate's w. A quad reaching past the target is clipped into triangles instead, and so are
// the quads sent with it; a tile of the screen (64x64 pixels) that any triangle touches is filled
// the slow way throughout. So callers draw only a picture's part on the target, and turned
// pictures in a part of the frame of their own (QV_Util::flushToRenderer). Where the program
// cannot be made, the fixed pipeline's replace mode shows the same pixels at a sixth less a pixel.
// What was held before is drawn first; the program, the texture mode and the holding are as they
// were once it is gone. Does nothing when asked not to, where the display draws through shaders,
// or where there is no display.
#pragma once

#include "QV_Util.h"

#include <optional>

struct ALLEGRO_DISPLAY;

class QV_PlainBatch {
  public:
    // `on` false: nothing changes (for callers whose tint is not always white).
    explicit QV_PlainBatch(bool on);
    ~QV_PlainBatch();
    QV_PlainBatch(const QV_PlainBatch&) = delete;
    QV_PlainBatch& operator=(const QV_PlainBatch&) = delete;
    // Makes the program for the current display, once it is open (a display's programs go with
    // it). Batches on a display it was not made for use replace mode alone.
    static void prepare();

  private:
    // Made only when the mode is changed: the batch held before goes first, and holds again at
    // the end (first made, last gone).
    std::optional<QV_Util::DrawingFlush> flush;
    int mode;                        // the texture mode it replaced, restored at the end
    int usedProgram;                 // the fragment program bound before, bound again at the end
    bool programWasOn;               // fragment programs were on before
    bool programSet;                 // the plain program was put in use
    static unsigned program;         // 0: none could be made
    static ALLEGRO_DISPLAY* madeFor; // the display `program` belongs to
};
