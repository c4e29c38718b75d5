// QV_PlainBatch: while one lives, bitmap draws go into one held batch that shows the texture's
// colours as they stand instead of multiplying them by each draw's tint (the fixed pipeline's
// replace mode). For draws tinted white those are the very same pixels, and under software
// rendering a textured pixel costs a sixth less. What was held before is drawn first; the texture
// mode and the holding are as they were once it is gone. Does nothing when asked not to, where the
// display draws through shaders, or where there is no display.
#pragma once

#include "QV_Util.h"

#include <optional>

class QV_PlainBatch {
  public:
    // `on` false: nothing changes (for callers whose tint is not always white).
    explicit QV_PlainBatch(bool on);
    ~QV_PlainBatch();
    QV_PlainBatch(const QV_PlainBatch&) = delete;
    QV_PlainBatch& operator=(const QV_PlainBatch&) = delete;

  private:
    // Made only when the mode is changed: the batch held before goes first, and holds again at
    // the end (first made, last gone).
    std::optional<QV_Util::DrawingFlush> flush;
    int mode; // the texture mode it replaced, restored at the end
};
