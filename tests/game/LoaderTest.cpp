// Loading the whole game from a damaged copy of the data pack: a sprite sheet described with
// fewer frames than the game selects from it is refused at loading, naming its data file, and
// never drawn past the end of its frame table.
#include "TimeLimit.h"
#include "game/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the pack in a fresh folder (hard links: a changed file is removed and written
// anew), with a windowed config.cfg beside it. Returns the folder.
std::string packCopy(const std::string& name) {
    const std::string dir = TestWorkspace::freshDir("loader-" + name);
    fs::copy(fs::canonical(TestWorkspace::dataDir()), dir + "data",
             fs::copy_options::recursive | fs::copy_options::create_hard_links);
    TestWorkspace::writeFile(dir + "config.cfg", "[fullscreen]\n0\n");
    return dir;
}

// The sheet description `dat` of the copy rewritten with `rows` x `columns` frames of the
// same size.
void regrid(const std::string& dat, int rows, int columns) {
    std::istringstream in(TestWorkspace::readFile(dat));
    std::string label;
    int oldRows = 0;
    int oldColumns = 0;
    int width = 0;
    int height = 0;
    in >> oldRows >> label >> oldColumns >> label >> width >> label >> height;
    fs::remove(dat);
    TestWorkspace::writeFile(dat, std::to_string(rows) + " rows\n" + std::to_string(columns) + " columns\n" +
                                      std::to_string(width) + " width\n" + std::to_string(height) +
                                      " height\n");
}

} // namespace

TEST(LoadingSheets, SheetWithFewerFramesThanTheGameSelectsIsRefused) {
    struct Case {
        const char* dat; // below data/objects/
        int rows;
        int columns;
    };
    const Case cases[] = {
        {"cursor.dat", 1, 1},         {"stagemap.dat", 1, 1},
        {"icons.dat", 1, 1},          {"cannons.dat", 1, 1},
        {"particles.dat", 1, 1},      {"player/base.dat", 1, 1},
        {"player/cannon.dat", 1, 1},  {"player/cannon.dat", 4, 3},
        {"enemies/hunter.dat", 1, 1}, {"enemies/armadillo.dat", 1, 1},
        {"enemies/bandit.dat", 1, 1}, {"enemies/cruiser.dat", 1, 1},
        {"shields_big.dat", 1, 1},    {"shields_medium.dat", 1, 1},
        {"shields_little.dat", 1, 1},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.dat) + " as " + std::to_string(c.rows) + "x" + std::to_string(c.columns);
        SCOPED_TRACE(name);
        std::string folder = name;
        for (char& ch : folder) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '-';
        }
        // Relative to the workspace: a death test's child works in a workspace of its own.
        const std::string dir = packCopy(folder);
        regrid(dir + "data/objects/" + c.dat, c.rows, c.columns);
        const std::string relative = "fixtures/loader-" + folder + "/";
        EXPECT_FATAL_ERROR(fs::current_path(relative); Game game(2, false);
                           game.initGame(),
                           "Error: File 'data/objects/" + std::string(c.dat) + "' has bad data!");
    }
}
