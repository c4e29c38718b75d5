// StageView: one stage's four painted layers put together the way the play screen shows
// them for a camera position: the sky stretched over the width, the far layer at half the
// scroll, the ground and the front layer at the full scroll.
#pragma once

#include "image/Painter.h"

class StageView {
  public:
    StageView(Painter sky, Painter far, Painter ground, Painter front);

    const Painter& getSky() const { return sky; }
    const Painter& getFar() const { return far; }
    const Painter& getGround() const { return ground; }
    const Painter& getFront() const { return front; }

    // The screen at horizontal scroll `scrollX`, screen-sized.
    Painter compose(int scrollX) const;
    // `source` shrunk to `width` x `height` by averaging the pixels each target pixel covers.
    static Painter shrunk(const Painter& source, int width, int height);

  private:
    Painter sky;
    Painter far;
    Painter ground;
    Painter front;
};
