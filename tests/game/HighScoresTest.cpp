// The high-score table: where a score enters, the file's round trip, and what becomes of a
// damaged file, an unreadable one and a folder that cannot be written.
#include "TestWorkspace.h"

#include "game/HighScores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
HighScores::Entry entry(const std::string& name, int score) {
    HighScores::Entry e;
    e.name = name;
    e.score = score;
    e.stage = 2;
    e.wave = 7;
    e.date = "2026-12-18";
    return e;
}

// A full table of scores 1000, 900, ..., 100.
HighScores fullTable() {
    HighScores table;
    for (int i = 0; i < HighScores::SIZE; ++i) {
        table.insert(entry("P" + std::to_string(i), 1000 - 100 * i));
    }
    return table;
}

std::vector<std::string> names(const HighScores& table) {
    std::vector<std::string> out;
    for (int i = 0; i < table.getCount(); ++i) {
        out.push_back(table.getEntry(i).name);
    }
    return out;
}
} // namespace

TEST(HighScoreTable, ScoresEnterInTheirPlace) {
    const struct {
        const char* name;
        int score;
        int rank; // -1: does not enter
    } cases[] = {
        {"above all", 5000, 0},
        {"between two", 650, 4},
        {"a tie goes below the earlier game", 700, 4},
        {"last place, tied with it", 100, -1},
        {"just above the last", 101, 9},
        {"an eleventh score below all", 50, -1},
    };
    for (const auto& c : cases) {
        HighScores table = fullTable();
        EXPECT_EQ(table.rankOf(c.score), c.rank) << c.name;
        EXPECT_EQ(table.insert(entry("NEW", c.score)), c.rank) << c.name;
        ASSERT_EQ(table.getCount(), HighScores::SIZE) << c.name;
        for (int i = 1; i < table.getCount(); ++i) {
            EXPECT_GE(table.getEntry(i - 1).score, table.getEntry(i).score) << c.name << ", place " << i;
        }
        if (c.rank >= 0) {
            EXPECT_EQ(table.getEntry(c.rank).name, "NEW") << c.name;
            EXPECT_EQ(table.getEntry(HighScores::SIZE - 1).name, c.rank == 9 ? "NEW" : "P8") << c.name;
            EXPECT_EQ(table.getLastName(), "NEW") << c.name;
        } else {
            EXPECT_EQ(table.getEntry(HighScores::SIZE - 1).name, "P9") << c.name;
        }
    }
    HighScores empty;
    EXPECT_EQ(empty.insert(entry("FIRST", 0)), 0) << "the first game enters an empty table";
    EXPECT_EQ(empty.getCount(), 1);
}

TEST(HighScoreFile, RoundTripKeepsEveryEntryAndTheLastName) {
    const std::string path = TestWorkspace::freshDir("scores-round-trip") + "highscores.txt";
    HighScores table;
    table.load(path);
    EXPECT_EQ(table.getCount(), 0) << "a missing file is an empty table";
    EXPECT_TRUE(table.getProblem().empty());
    table.insert(entry("ANNA 2", 1200));
    table.insert(entry("B", 900));
    table.insert(entry("MAXIMUMNAME1", 1500));
    ASSERT_TRUE(table.save());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    HighScores read;
    read.load(path);
    EXPECT_EQ(names(read), (std::vector<std::string>{"MAXIMUMNAME1", "ANNA 2", "B"}));
    EXPECT_EQ(read.getEntry(1).score, 1200);
    EXPECT_EQ(read.getEntry(1).stage, 2);
    EXPECT_EQ(read.getEntry(1).wave, 7);
    EXPECT_EQ(read.getEntry(1).date, "2026-12-18");
    EXPECT_EQ(read.getLastName(), "MAXIMUMNAME1");
    // A person can read it: one line per entry, the name last.
    EXPECT_NE(TestWorkspace::readFile(path).find("\n1200 2 7 2026-12-18 ANNA 2\n"), std::string::npos);
}

TEST(HighScoreFile, ADamagedFileIsSetAsideAndTheTableStartsEmpty) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"a word for a score", "lots 2 7 2026-12-18 ANNA\n"},
        {"out of order", "100 1 1 2026-12-18 A\n200 1 1 2026-12-18 B\n"},
        {"a wave beyond ten", "100 1 11 2026-12-18 A\n"},
        {"a name too long", "100 1 1 2026-12-18 THIRTEENCHARS\n"},
        {"a lower-case name", "100 1 1 2026-12-18 anna\n"},
        {"a bad date", "100 1 1 18.12.2026 A\n"},
        {"eleven entries", "9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n"
                           "9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n"
                           "9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n9 1 1 2026-12-18 A\n"},
    };
    for (const auto& c : cases) {
        const std::string folder = TestWorkspace::freshDir("scores-damaged");
        const std::string path = folder + "highscores.txt";
        TestWorkspace::writeFile(path, c.text);
        testing::internal::CaptureStderr();
        HighScores table;
        table.load(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(table.getCount(), 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        EXPECT_EQ(TestWorkspace::readFile(path + ".bad"), c.text) << c.name << ": set aside whole";
        EXPECT_NE(said.find("set aside as '" + path + ".bad'"), std::string::npos) << c.name << ": " << said;
        // The table goes on and is saved afresh; an older set-aside file is kept too.
        table.insert(entry("NEW", 10));
        EXPECT_TRUE(table.save()) << c.name;
        TestWorkspace::writeFile(path, c.text);
        testing::internal::CaptureStderr();
        table.load(path);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(TestWorkspace::readFile(path + ".bad"), c.text) << c.name;
        EXPECT_EQ(TestWorkspace::readFile(path + ".bad.2"), c.text) << c.name;
    }
}

// A file that cannot be written: saving fails with the reason for the table's screen, and the
// file already there is left as it was. (The temporary file's name taken by a folder stops
// the write for every user, root included, where a read-only folder would not.)
TEST(HighScoreFile, AFileThatCannotBeWrittenLosesNothingAndSaysWhy) {
    const std::string folder = TestWorkspace::freshDir("scores-unwritable");
    const std::string path = folder + "highscores.txt";
    const std::string kept = "500 1 3 2026-12-01 KEPT\n";
    TestWorkspace::writeFile(path, kept);
    std::filesystem::create_directory(path + ".tmp");
    HighScores table;
    table.load(path);
    ASSERT_EQ(table.getCount(), 1);
    table.insert(entry("NEW", 900));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.save());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(table.getProblem().find("highscores.txt.tmp"), std::string::npos) << table.getProblem();
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_EQ(TestWorkspace::readFile(path), kept);
    EXPECT_EQ(names(table), (std::vector<std::string>{"NEW", "KEPT"})) << "the table keeps the new entry";
    // Once it can be written again, the next save says nothing more is wrong.
    std::filesystem::remove(path + ".tmp");
    EXPECT_TRUE(table.save());
    EXPECT_TRUE(table.getProblem().empty());
}
