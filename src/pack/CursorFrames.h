// CursorFrames: the frames of objects/cursor.png, the selection cursor of the menus and the
// shop, which loops over all of them.
#pragma once

class CursorFrames {
  public:
    static constexpr int FRAMES = 7;
};
