// The data pack as a whole: makedata draws every image, sound and stage from seeded numbers
// of its own, so a second run writes the same files with the same bytes; and it marks the
// folder the way the game's search looks for.
#include "QV.h"
#include "QV_Paths.h"
#include "TestWorkspace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}
} // namespace

TEST(DataPack, TwoRunsOfMakedataWriteTheSameBytes) {
    // The build has run makedata once already; a second run into a fresh folder must agree.
    const std::string again = TestWorkspace::freshDir("makedata-again");
    const std::string command = quoted(OUTPOST_MAKEDATA_EXE) + " " + quoted(again) + " " +
                                quoted(OUTPOST_GLYPH_FONT) + " " + quoted(OUTPOST_GLYPH_FONT_MONO) +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string file = std::filesystem::relative(entry.path(), again).string();
        const std::string built = TestWorkspace::readFile(TestWorkspace::dataDir() + file);
        EXPECT_FALSE(built.empty()) << file << " is missing from the built pack";
        EXPECT_TRUE(built == TestWorkspace::readFile(entry.path().string()))
            << file << " differs between two runs";
        ++compared;
    }
    // Fonts, screens, sprite sheets, stages, sounds and music: well over a hundred files.
    EXPECT_GT(compared, 100);
}

TEST(DataPack, CarriesTheMarkTheGameSearchesFor) {
    EXPECT_TRUE(QV_Paths::holdsDataPack(TestWorkspace::dataDir()));
    EXPECT_FALSE(TestWorkspace::readFile(TestWorkspace::dataDir() + QV::packMark()).empty());
}
