// CombatFixture: what the combat tests build their objects from and look at them with: one
// tiny sprite sheet written into a fixture folder and loaded once per test process, a short
// sound, and a canvas that reports which pixels a drawing lit.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QV_Display;
class QV_Sprite;

class CombatFixture {
  public:
    // The sheet: one row of FRAMES frames of SIZE x SIZE pixels, pivot at (SIZE / 2, SIZE / 2).
    static constexpr int SIZE = 8;
    static constexpr int FRAMES = 8;
    static constexpr int FULL = 0;  // an opaque white square: a shield's hit shape
    static constexpr int DOT = 1;   // one white pixel on the pivot: a sight dot, a bullet
    static constexpr int EMPTY = 2; // transparent, as every further frame: barrel, housing

    static QV_Display* display();
    static QV_Sprite* sheet();

    struct Pixel {
        int x;
        int y;
        bool operator==(const Pixel& other) const { return x == other.x && y == other.y; }
    };
    // Every pixel, row by row, that `draw` left with any opacity on a cleared canvas of
    // CANVAS_WIDTH x CANVAS_HEIGHT; the back buffer is the target again afterwards.
    static std::vector<Pixel> litPixels(const std::function<void()>& draw);
    static constexpr int CANVAS_WIDTH = 640;
    static constexpr int CANVAS_HEIGHT = 480;
};
