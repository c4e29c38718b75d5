// The saved run's file: its round trip, what becomes of a damaged save (cut short at any line,
// a value out of range, another version), of something else at its name, and of a folder it
// cannot be written into; and the main menu with a saved run: CONTINUE GAME on top, a new game
// asked about first, the save gone after a game over.
#include "TestGame.h"
#include "TestWorkspace.h"

#include "game/GameState.h"
#include "game/RunSave.h"
#include "player/Player.h"

#include "QV.h"
#include "QV_Sprite.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A run with a figure of its own in nearly every field.
RunSave::Record sampleRun() {
    RunSave::Record r;
    r.campaignFull = true;
    r.difficulty = 2;
    r.stage = 4;
    r.wave = 7;
    r.maxStage = 5;
    r.score = 123456;
    r.coins = 7890;
    r.hull = 480;
    r.maxHull = 600;
    r.shield = {150, 300, 1800, 17, true, true, false};
    r.cannons[0] = 3;
    r.cannons[1] = 5;
    r.inventory[0] = 1;
    r.inventory[1] = 2;
    r.itemClicks[0] = 2;
    r.itemClicks[1] = 3;
    r.itemClicks[2] = 1;
    r.itemClicks[4] = 4;
    r.itemClicks[8] = 6;
    r.reloadCounts[0] = 4;
    r.loaded[0] = false;
    r.reloadCounts[2] = 90;
    r.seed = 4000000000u;
    r.wavesWon = 47;
    r.shots = 9000;
    r.hits = 4500;
    r.playFrames = 180000;
    return r;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The text with the line that starts with `key` replaced by `line`.
std::string withLine(const std::string& text, const std::string& key, const std::string& line) {
    std::string out;
    for (const std::string& l : linesOf(text)) {
        out += (l.rfind(key + " ", 0) == 0 || l == key ? line : l) + "\n";
    }
    return out;
}

// Loads the save at `path` and says what it told standard error.
std::string loadSaying(RunSave& save, const std::string& path) {
    testing::internal::CaptureStderr();
    save.load(path, &Player::isPurchaseCount);
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(RunSaveFile, EveryFigureComesBackFromTheText) {
    const std::string text = RunSave::toText(sampleRun());
    EXPECT_EQ(linesOf(text).front(), "outpost-save 1");
    RunSave::Record back;
    std::string problem;
    ASSERT_TRUE(RunSave::fromText(text, &Player::isPurchaseCount, back, problem)) << problem;
    EXPECT_EQ(RunSave::toText(back), text);
    // Stage and wave are counted from 1 in the file, as the screens count them.
    EXPECT_NE(text.find("\nstage 5\nwave 8\n"), std::string::npos) << text;
}

// A damaged save is set aside whole as run.sav.bad with a line on standard error, and there is
// then no run to continue: cut short at every line, and a value out of range in each kind of
// line.
TEST(RunSaveFile, ADamagedSaveIsSetAsideWholeAndNotContinued) {
    const std::string good = RunSave::toText(sampleRun());
    struct Case {
        std::string name;
        std::string text;
    };
    std::vector<Case> cases;
    const std::vector<std::string> lines = linesOf(good);
    std::string cut;
    for (size_t n = 0; n < lines.size(); ++n) {
        cases.push_back({"cut before line " + std::to_string(n + 1), cut});
        cut += lines[n] + "\n";
    }
    const std::vector<Case> bad = {
        {"another version", withLine(good, "outpost-save", "outpost-save 2")},
        {"no save at all", "[screen_resolution]\n2\n"},
        {"wave 11", withLine(good, "wave", "wave 11")},
        {"stage 0", withLine(good, "stage", "stage 0")},
        {"stage 13", withLine(good, "stage", "stage 13")},
        {"difficulty 3", withLine(good, "difficulty", "difficulty 3")},
        {"a negative score", withLine(good, "score", "score -1")},
        {"coins beyond an int", withLine(good, "coins", "coins 99999999999")},
        {"a word for a number", withLine(good, "coins", "coins lots")},
        {"a hull above its maximum", withLine(good, "hull", "hull 601 600")},
        {"a dead hull", withLine(good, "hull", "hull 0 600")},
        {"a shield above its maximum", withLine(good, "shield", "shield 301 300 1800 17 1 1 0")},
        {"a flag of 2", withLine(good, "shield", "shield 150 300 1800 17 2 1 0")},
        {"no such weapon", withLine(good, "cannons", "cannons 7 5")},
        {"a gap in the inventory", withLine(good, "inventory", "inventory -1 2 -1 -1")},
        {"an item bought too often", withLine(good, "items", "items 2 3 1 0 4 0 0 0 13 0")},
        {"an upgrade-only item never bought", withLine(good, "items", "items 2 3 0 0 4 0 0 0 6 0")},
        {"a number too many", withLine(good, "score", "score 1 2")},
        {"a line out of its order", withLine(withLine(good, "score", "coins 7890"), "coins", "score 123456")},
        {"more after its end", good + "score 5\n"},
    };
    cases.insert(cases.end(), bad.begin(), bad.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = TestWorkspace::freshDir("run-save-damaged");
        TestWorkspace::writeFile(folder + "run.sav", c.text);
        RunSave save;
        const std::string said = loadSaying(save, folder + "run.sav");
        EXPECT_FALSE(save.get().has_value());
        EXPECT_NE(said.find("set aside as '" + folder + "run.sav.bad'"), std::string::npos) << said;
        EXPECT_EQ(TestWorkspace::readFile(folder + "run.sav.bad"), c.text);
        EXPECT_FALSE(fs::exists(folder + "run.sav"));
    }
}

// Something at run.sav that cannot be read is left as it is and never written over or removed;
// the run goes on in memory, and the write says why.
TEST(RunSaveFile, AFolderAtItsNameIsLeftAsItIs) {
    const std::string folder = TestWorkspace::freshDir("run-save-folder");
    const std::string path = folder + "run.sav";
    fs::create_directory(path);
    TestWorkspace::writeFile(path + "/mine.txt", "the player's");
    RunSave save;
    const std::string said = loadSaying(save, path);
    EXPECT_NE(said.find("cannot be read (not a regular file)"), std::string::npos) << said;
    EXPECT_FALSE(save.get().has_value());
    std::string error;
    EXPECT_FALSE(save.write(sampleRun(), error));
    EXPECT_NE(error.find("run.sav: cannot be read"), std::string::npos) << error;
    ASSERT_TRUE(save.get().has_value()) << "the run is kept for this session";
    save.remove();
    EXPECT_EQ(TestWorkspace::readFile(path + "/mine.txt"), "the player's");
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

// A folder the save cannot be written into (its temporary file's name taken, which stops root
// too): the save on the disk stays as it was, the new one is kept in memory.
TEST(RunSaveFile, AWriteThatFailsLosesNothing) {
    const std::string folder = TestWorkspace::freshDir("run-save-unwritable");
    const std::string path = folder + "run.sav";
    RunSave::Record older = sampleRun();
    older.wave = 2;
    TestWorkspace::writeFile(path, RunSave::toText(older));
    fs::create_directory(path + ".tmp");
    RunSave save;
    loadSaying(save, path);
    ASSERT_TRUE(save.get().has_value());
    std::string error;
    EXPECT_FALSE(save.write(sampleRun(), error));
    EXPECT_NE(error.find("run.sav.tmp"), std::string::npos) << error;
    EXPECT_EQ(TestWorkspace::readFile(path), RunSave::toText(older));
    EXPECT_EQ(RunSave::toText(*save.get()), RunSave::toText(sampleRun()));
    fs::remove(path + ".tmp");
    EXPECT_TRUE(save.write(sampleRun(), error)) << error;
    EXPECT_EQ(TestWorkspace::readFile(path), RunSave::toText(sampleRun()));
}

namespace {
// The test game with its saves on and `text` as its run.sav (none when empty), on the main menu.
TestGame& menuWithSave(const std::string& text) {
    TestGame& game = TestGame::get();
    game.savesKept = true;
    const std::string path = TestWorkspace::root() + QV::runSaveFile();
    fs::remove(path);
    if (!text.empty()) {
        TestWorkspace::writeFile(path, text);
    }
    testing::internal::CaptureStderr();
    game.loadSavedRun();
    testing::internal::GetCapturedStderr();
    game.state = GameState::STATE_MENU;
    game.menuScreen.reset();
    return game;
}

void endSaves(TestGame& game) {
    fs::remove(TestWorkspace::root() + QV::runSaveFile());
    game.loadSavedRun();
    game.savesKept = false;
    // A resumed run's levers (HARD's, the sample's) stay with the base until the next new game:
    // one at the start level leaves them as the other tests take them.
    game.setDifficulty(QV_Game::DIFFICULTY_START);
    game.state = GameState::STATE_START;
    game.step();
    game.state = GameState::STATE_NONE;
}
} // namespace

TEST(MainMenuWithSave, ContinueGameIsTheFirstRowAndResumesTheRun) {
    RunSave::Record run = sampleRun();
    run.campaignFull = false;
    run.stage = 1;
    run.maxStage = 1;
    TestGame& game = menuWithSave(RunSave::toText(run));
    ASSERT_EQ(game.menuScreen.rowCount(), 6);
    EXPECT_EQ(game.menuScreen.rowText(0), "  CONTINUE GAME  ");
    EXPECT_EQ(game.menuScreen.rowText(3), "  GAME START     ");
    EXPECT_EQ(game.menuScreen.rowText(5), "  GAME EXIT      ");
    game.tap(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_EQ(game.currentWave, 7);
    EXPECT_EQ(game.score, 123456);
    EXPECT_EQ(game.coins, 7890);
    EXPECT_EQ(game.player->getHealth(), 480);
    EXPECT_EQ(game.player->getCurrentWeapon(1), 5);
    EXPECT_EQ(game.player->countInventory(), 2);
    endSaves(game);
}

// A run going on at a stage's first wave goes on at its map, whose sheet is decoded ahead while
// the menu fades and held from the map's first frame.
TEST(MainMenuWithSave, ContinuingAtAStagesFirstWaveAsksForTheMapAhead) {
    RunSave::Record run = sampleRun();
    run.campaignFull = false;
    run.stage = 1;
    run.wave = 0;
    run.maxStage = 1;
    TestGame& game = menuWithSave(RunSave::toText(run));
    game.stepWithKeyDown(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_START_STAGE);
    EXPECT_TRUE(game.stageMapSheetQueued);
    game.stepWithKeyUp(ALLEGRO_KEY_ENTER);
    EXPECT_TRUE(game.stageMapSprite->hasSheet());
    endSaves(game);
}

TEST(MainMenuWithSave, WithoutASaveTheMenuIsAsEver) {
    TestGame& game = menuWithSave("");
    EXPECT_EQ(game.menuScreen.rowCount(), 5);
    EXPECT_EQ(game.menuScreen.rowText(0), "  GAME SETUP   >>");
    // A damaged one offers nothing either.
    menuWithSave("outpost-save 1\ncampaign 0\n");
    EXPECT_EQ(game.menuScreen.rowCount(), 5);
    EXPECT_TRUE(fs::exists(TestWorkspace::root() + QV::runSaveFile() + ".bad"));
    fs::remove(TestWorkspace::root() + QV::runSaveFile() + ".bad");
    endSaves(game);
}

// GAME START over a saved run asks first: any key but a confirm keeps it; a confirm starts a new
// game and the save is gone.
TEST(MainMenuWithSave, ANewGameAsksBeforeTheSaveIsLost) {
    TestGame& game = menuWithSave(RunSave::toText(sampleRun()));
    const std::string path = TestWorkspace::root() + QV::runSaveFile();
    for (int row = 0; row < 3; ++row) {
        game.tap(game.getKeyDown());
    }
    ASSERT_EQ(game.menuScreen.rowText(game.menuScreen.getCursor()), "  GAME START     ");
    game.tap(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_NE(game.menuScreen.getMessage().find("START A NEW GAME? THE SAVED ONE IS LOST"),
              std::string::npos);
    game.tap(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_TRUE(game.menuScreen.getMessage().empty());
    EXPECT_TRUE(fs::exists(path));
    game.tap(ALLEGRO_KEY_ENTER);
    game.tap(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_PROLOGUE);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(game.hasSavedRun());
    endSaves(game);
}

TEST(MainMenuWithSave, AGameOverRemovesTheSave) {
    RunSave::Record run = sampleRun();
    run.campaignFull = false;
    run.stage = 0;
    run.maxStage = 0;
    TestGame& game = menuWithSave(RunSave::toText(run));
    game.tap(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_START_WAVE);
    game.tap(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_PLAY);
    game.player->setLife(0);
    game.step();
    EXPECT_EQ(game.state, GameState::STATE_GAME_OVER);
    EXPECT_FALSE(fs::exists(TestWorkspace::root() + QV::runSaveFile()));
    EXPECT_FALSE(game.hasSavedRun());
    endSaves(game);
}
