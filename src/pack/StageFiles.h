// StageFiles: what a stage folder of the pack holds: the background, the three layers' images
// (each with its map file beside it) and data.dat, the make-up of its waves. The wave table has
// one row per enemy kind, in the order below, each with a label word and a count and shield
// flag for every wave.
#pragma once

class StageFiles {
  public:
    static constexpr int STAGES = 12;
    static constexpr const char* BACKGROUND = "bg.png";
    static constexpr const char* FAR_LAYER = "l0.png";   // scrolls at 1 / FAR_PARALLAX of the camera's speed
    static constexpr const char* MAIN_LAYER = "l1.png";  // the world
    static constexpr const char* FRONT_LAYER = "lh.png"; // drawn over the craft
    static constexpr const char* WAVE_TABLE = "data.dat";
    static constexpr int FAR_PARALLAX = 2; // the far layer is painted wide enough for this divisor

    // The wave table's rows, which are the game's enemy pools.
    enum Kind : int { HUNTERS, ARMADILLOS, BANDITS, CRUISERS, KINDS };
    struct KindRow {
        const char* label; // the row's first word in data.dat
        int pool;          // craft of the kind the game holds: no wave asks for more
    };
    static constexpr KindRow KIND_ROWS[KINDS] = {
        {"hunters", 25}, {"armadillos", 20}, {"bandits", 15}, {"cruisers", 5}};
    static constexpr int WAVES = 10;
    static constexpr int VALUES_PER_WAVE = 2; // the count of craft, then the shield flag (0 or 1)
};
