// Melange Outpost: builds the game, loads everything, runs the frame loop until the exit
// state. Nothing is torn down; the process ends.
#include "game/Game.h"

namespace {
constexpr int DEFAULT_RESOLUTION = 2; // 1024 x 768
constexpr bool DEFAULT_FULLSCREEN = true;
} // namespace

int main() {
    auto* game = new Game(DEFAULT_RESOLUTION, DEFAULT_FULLSCREEN);
    game->initGame();
    game->runGame();
    return 0;
}
