#include "stage/StageMaker.h"

#include "pack/StageFiles.h"
#include "stage/StageBackdrop.h"
#include "stage/StageForeground.h"
#include "stage/StageGround.h"
#include "stage/StageLayout.h"
#include "stage/StageMapSheet.h"
#include "stage/StageTheme.h"
#include "stage/StageView.h"
#include "stage/TileSheet.h"
#include "stage/WaveTable.h"

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {
// Stages are painted side by side on this many threads; each holds a few full-size layers.
constexpr int PAINTING_THREADS = 4;

// Writes one stage folder; `picture` receives the stage's screen at the camera's middle position.
bool makeStage(const std::string& dataDir, int stage, Painter& picture) {
    const StageTheme& theme = StageTheme::get(stage);
    const std::string folder = dataDir + "stages/" + std::to_string(stage) + "/";
    std::filesystem::create_directories(folder);

    const StageBackdrop backdrop(theme);
    const StageGround ground(theme);
    const StageView view(backdrop.paintSky(), backdrop.paintFarLayer(), ground.paint(),
                         StageForeground(theme).paint());
    if (!view.getSky().save(folder + StageFiles::BACKGROUND) ||
        !TileSheet(view.getFar(), StageLayout::TILE).write(folder + StageFiles::FAR_LAYER) ||
        !TileSheet(view.getGround(), StageLayout::TILE).write(folder + StageFiles::MAIN_LAYER) ||
        !TileSheet(view.getFront(), StageLayout::TILE).write(folder + StageFiles::FRONT_LAYER) ||
        !WaveTable(theme).write(folder + StageFiles::WAVE_TABLE, theme.name)) {
        return false;
    }
    picture = view.compose(StageLayout::MIDDLE_SCROLL);
    return true;
}
} // namespace

bool StageMaker::makeAll(const std::string& dataDir) {
    // Every stage depends on nothing but its own theme, so the order of painting does not
    // change a byte of the output.
    std::vector<Painter> pictures(StageFiles::STAGES, Painter(0, 0));
    std::vector<char> made(StageFiles::STAGES, 0);
    std::atomic<int> next{0};
    std::vector<std::thread> painters;
    painters.reserve(PAINTING_THREADS);
    for (int t = 0; t < PAINTING_THREADS; ++t) {
        painters.emplace_back([&] {
            for (int stage = next++; stage < StageFiles::STAGES; stage = next++) {
                made[static_cast<size_t>(stage)] =
                    makeStage(dataDir, stage, pictures[static_cast<size_t>(stage)]) ? 1 : 0;
            }
        });
    }
    for (std::thread& painter : painters) {
        painter.join();
    }
    StageMapSheet map;
    for (int stage = 0; stage < StageFiles::STAGES; ++stage) {
        if (made[static_cast<size_t>(stage)] == 0) {
            return false;
        }
        map.addPicture(stage, pictures[static_cast<size_t>(stage)]);
    }
    return map.write(dataDir);
}
