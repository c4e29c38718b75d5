// The twelve generated stages as the game reads them: wave tables within the enemy pools,
// waves that never get easier, a gentle first wave, shields brought in, and stage names of
// our own that fit their cell on the stage map.
#include "EngineApp.h"
#include "QV.h"
#include "QV_Font.h"
#include "TestWorkspace.h"
#include "pack/StageFiles.h"
#include "world/Stage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int STAGES = 12;
constexpr int KINDS = StageFiles::KINDS;
constexpr int WAVES = 10;
constexpr const char* KIND_NAMES[KINDS] = {"hunters", "armadillos", "bandits", "cruisers"};
// The stage map centres each name under a cell of this width.
constexpr int MAP_CELL_WIDTH = 250;

// The stages are loaded once for the whole test run, as the game does. The engine is started
// before the table is made: statics end in the reverse order, so the stages' bitmaps are freed
// before Allegro shuts down at exit, also when no earlier test has started the engine.
Stage& stage(int n) {
    QV_Display* display = EngineApp::get().getDisplay();
    static std::vector<std::unique_ptr<Stage>> stages;
    if (stages.empty()) {
        for (int i = 0; i < STAGES; ++i) {
            stages.push_back(std::make_unique<Stage>(QV::stagePath(i), display));
        }
    }
    return *stages[static_cast<size_t>(n)];
}

std::string where(int s, int kind, int wave) {
    return "stage " + std::to_string(s) + ", " + KIND_NAMES[kind] + ", wave " + std::to_string(wave);
}
} // namespace

TEST(GeneratedStages, DataFilesDeclareTheSizesTheGameReads) {
    for (int s = 0; s < STAGES; ++s) {
        SCOPED_TRACE("stage " + std::to_string(s));
        std::ifstream in(QV::stagePath(s) + "data.dat");
        int kinds = 0, waves = 0, values = 0;
        in >> kinds >> waves >> values;
        EXPECT_EQ(kinds, KINDS);
        EXPECT_EQ(waves, WAVES);
        EXPECT_EQ(values, 2);
    }
}

TEST(GeneratedStages, WavesAskNoMoreCraftThanThePoolsHold) {
    for (int s = 0; s < STAGES; ++s) {
        for (int wave = 0; wave < WAVES; ++wave) {
            for (int kind = 0; kind < KINDS; ++kind) {
                const int count = stage(s).getEnemiesNumber(kind, wave);
                const int shield = stage(s).getEnemiesShield(kind, wave);
                EXPECT_GE(count, 0) << where(s, kind, wave);
                EXPECT_LE(count, StageFiles::KIND_ROWS[kind].pool) << where(s, kind, wave);
                EXPECT_TRUE(shield == 0 || shield == 1) << where(s, kind, wave) << ": shield flag " << shield;
            }
            EXPECT_GT(stage(s).getTotalEnemies(wave), 0)
                << "stage " << s << " wave " << wave << " has no craft";
        }
    }
}

TEST(GeneratedStages, WavesNeverGetEasierWithinAStage) {
    for (int s = 0; s < STAGES; ++s) {
        Stage& st = stage(s);
        for (int wave = 1; wave < WAVES; ++wave) {
            for (int kind = 0; kind < KINDS; ++kind) {
                EXPECT_GE(st.getEnemiesNumber(kind, wave), st.getEnemiesNumber(kind, wave - 1))
                    << where(s, kind, wave);
                if (st.getEnemiesNumber(kind, wave - 1) > 0) {
                    EXPECT_GE(st.getEnemiesShield(kind, wave), st.getEnemiesShield(kind, wave - 1))
                        << where(s, kind, wave) << ": shields taken away again";
                }
            }
        }
        EXPECT_GT(stage(s).getTotalEnemies(WAVES - 1), stage(s).getTotalEnemies(0)) << "stage " << s;
    }
}

TEST(GeneratedStages, EachStageOfARunPressesHarderThanTheOneBefore) {
    // A run plays stages 0, 1 and 2; the later ones continue the climb.
    int previous = -1;
    for (int s = 0; s < STAGES; ++s) {
        int craft = 0;
        for (int wave = 0; wave < WAVES; ++wave) {
            craft += stage(s).getTotalEnemies(wave);
        }
        EXPECT_GT(craft, previous) << "stage " << s;
        previous = craft;
    }
}

TEST(GeneratedStages, FirstWaveOfTheFirstStageIsAFewPlainHunters) {
    Stage& first = stage(0);
    EXPECT_GE(first.getEnemiesNumber(0, 0), 1);
    EXPECT_LE(first.getEnemiesNumber(0, 0), 4);
    EXPECT_EQ(first.getEnemiesShield(0, 0), 0);
    for (int kind = 1; kind < KINDS; ++kind) {
        EXPECT_EQ(first.getEnemiesNumber(kind, 0), 0) << KIND_NAMES[kind];
    }
}

TEST(GeneratedStages, EveryStageBringsInShields) {
    for (int s = 0; s < STAGES; ++s) {
        int shielded = 0;
        for (int wave = 0; wave < WAVES; ++wave) {
            for (int kind = 0; kind < KINDS; ++kind) {
                shielded += stage(s).getEnemiesNumber(kind, wave) * stage(s).getEnemiesShield(kind, wave);
            }
        }
        EXPECT_GT(shielded, 0) << "stage " << s;
    }
}

// Shields come in a kind at a time, earlier from stage to stage: the first wave (counted from 0)
// in which each kind carries them, and none before it.
TEST(GeneratedStages, EachKindIsFirstShieldedInItsWave) {
    constexpr int NEVER = WAVES;
    const int firstShielded[STAGES][KINDS] = {
        {8, 9, NEVER, NEVER}, {7, 8, 9, 9}, {6, 7, 8, 9}, {5, 6, 7, 8}, {5, 6, 7, 8}, {4, 5, 6, 7},
        {3, 4, 5, 7},         {3, 4, 5, 6}, {2, 3, 4, 6}, {2, 3, 4, 6}, {1, 2, 3, 5}, {1, 2, 3, 5},
    };
    for (int s = 0; s < STAGES; ++s) {
        for (int kind = 0; kind < KINDS; ++kind) {
            for (int wave = 0; wave < WAVES; ++wave) {
                if (stage(s).getEnemiesNumber(kind, wave) > 0) {
                    EXPECT_EQ(stage(s).getEnemiesShield(kind, wave), wave >= firstShielded[s][kind] ? 1 : 0)
                        << where(s, kind, wave);
                }
            }
        }
    }
}

TEST(GeneratedStages, NamesAreDistinctAndFitTheirStageMapCell) {
    QV_Font menuFont(TestWorkspace::dataDir() + "font_menu.png", EngineApp::get().getDisplay());
    std::set<std::string> seen;
    for (int s = 0; s < STAGES; ++s) {
        // As the stage map draws it: the name with the blank before it, as read.
        const std::string name = stage(s).getStageName();
        SCOPED_TRACE("stage " + std::to_string(s) + " \"" + name + "\"");
        const size_t first = name.find_first_not_of(' ');
        ASSERT_NE(first, std::string::npos) << "no name";
        EXPECT_TRUE(seen.insert(name.substr(first)).second) << "two stages share a name";
        EXPECT_LE(menuFont.getTextWidth(name), MAP_CELL_WIDTH);
    }
}
