// Melange Outpost: finds the data pack, builds the game, loads everything, runs the frame loop
// until the exit state. Nothing is torn down; the process ends.
#include "QV_Paths.h"
#include "game/Game.h"

namespace {
constexpr int DEFAULT_RESOLUTION = 2; // 1024 x 768
constexpr bool DEFAULT_FULLSCREEN = true;
} // namespace

int main() {
    // Before anything is loaded or written: where the data pack and the player's files are.
    QV_Paths::locateOrExit();
    auto* game = new Game(DEFAULT_RESOLUTION, DEFAULT_FULLSCREEN);
    game->initGame();
    game->runGame();
    return 0;
}
