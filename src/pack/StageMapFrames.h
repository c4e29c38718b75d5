// StageMapFrames: the frames of objects/stagemap.png, the sheet of the stage map screen: a
// veiled cell for a stage not yet reached, a picture of each stage, the marker of the next
// stage and the selection frame, all cells of one size.
#pragma once

#include "pack/StageFiles.h"

class StageMapFrames {
  public:
    static constexpr int CELL_WIDTH = 250; // pixels
    static constexpr int CELL_HEIGHT = 185;
    static constexpr int UNREACHED = 0;
    static constexpr int FIRST_PICTURE = 1; // the picture of stage i is this frame + i
    static constexpr int MARKER = FIRST_PICTURE + StageFiles::STAGES;
    static constexpr int SELECTION = MARKER + 1;
    static constexpr int FRAMES = SELECTION + 1;
};
