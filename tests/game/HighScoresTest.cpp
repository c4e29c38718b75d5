// The high-score table: where a score enters, the file's round trip, and what becomes of a
// damaged file, an unreadable one, a link, a read-only file, a folder that cannot be written
// and a second copy of the game writing the same file.
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include "QV_FileLock.h"
#include "game/HighScores.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
        std::optional<int> rank; // none: does not enter
    } cases[] = {
        {"above all", 5000, 0},
        {"between two", 650, 4},
        {"a tie goes below the earlier game", 700, 4},
        {"last place, tied with it", 100, std::nullopt},
        {"just above the last", 101, 9},
        {"an eleventh score below all", 50, std::nullopt},
    };
    for (const auto& c : cases) {
        HighScores table = fullTable();
        EXPECT_EQ(table.rankOf(c.score), c.rank) << c.name;
        EXPECT_EQ(table.insert(entry("NEW", c.score)), c.rank) << c.name;
        ASSERT_EQ(table.getCount(), HighScores::SIZE) << c.name;
        for (int i = 1; i < table.getCount(); ++i) {
            EXPECT_GE(table.getEntry(i - 1).score, table.getEntry(i).score) << c.name << ", place " << i;
        }
        if (c.rank) {
            EXPECT_EQ(table.getEntry(*c.rank).name, "NEW") << c.name;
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
    HighScores::Entry easy = entry("B", 900);
    easy.level = Difficulty::Level::Easy;
    table.insert(easy);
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
    EXPECT_EQ(read.getEntry(1).level, Difficulty::Level::Normal);
    EXPECT_EQ(read.getEntry(2).level, Difficulty::Level::Easy);
    EXPECT_EQ(read.getLastName(), "MAXIMUMNAME1");
    // A person can read it: one line per entry, the level before the date, the name last.
    EXPECT_NE(TestWorkspace::readFile(path).find("\n1200 2 7 1 2026-12-18 ANNA 2\n900 2 7 0 2026-12-18 B\n"),
              std::string::npos);
}

// The level stands between the wave and the date; a line without it, as the game wrote them
// before there were levels, is a game at NORMAL. A digit that begins a name is the name's.
TEST(HighScoreFile, EachLineKeepsItsLevelAndOldLinesAreNormal) {
    const struct {
        const char* name;
        const char* line;
        bool entry;
        Difficulty::Level level;
        const char* playerName;
    } cases[] = {
        {"easy", "500 1 3 0 2026-12-01 ANNA", true, Difficulty::Level::Easy, "ANNA"},
        {"hard", "500 1 3 2 2026-12-01 ANNA", true, Difficulty::Level::Hard, "ANNA"},
        {"before the levels", "500 1 3 2026-12-01 ANNA", true, Difficulty::Level::Normal, "ANNA"},
        {"a name beginning with a digit", "500 1 3 2026-12-01 2 FAST", true, Difficulty::Level::Normal,
         "2 FAST"},
        {"a level and such a name", "500 1 3 2 2026-12-01 2 FAST", true, Difficulty::Level::Hard, "2 FAST"},
        {"no level 3", "500 1 3 3 2026-12-01 ANNA", false, Difficulty::Level::Normal, ""},
        {"a level without a date", "500 1 3 2 ANNA", false, Difficulty::Level::Normal, ""},
        {"two levels", "500 1 3 1 1 2026-12-01 ANNA", false, Difficulty::Level::Normal, ""},
    };
    for (const auto& c : cases) {
        HighScores table;
        EXPECT_EQ(table.fromText(std::string(c.line) + "\n"), c.entry ? 0 : 1) << c.name;
        ASSERT_EQ(table.getCount(), c.entry ? 1 : 0) << c.name;
        if (c.entry) {
            EXPECT_EQ(table.getEntry(0).level, c.level) << c.name;
            EXPECT_EQ(table.getEntry(0).name, c.playerName) << c.name;
        }
    }
}

// Lines that are no entries are kept in a copy of the whole file beside it, and the table
// goes on with the others; the file is written again without them, so they are set aside once.
TEST(HighScoreFile, BadLinesAreSetAsideAndTheGoodOnesKept) {
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> kept;
    } cases[] = {
        {"a word for a score", "lots 2 7 2026-12-18 ANNA\n", {}},
        {"out of order", "100 1 1 2026-12-18 A\n200 1 1 2026-12-18 B\n", {"A"}},
        {"a wave beyond ten", "100 1 11 2026-12-18 A\n", {}},
        {"a name too long", "100 1 1 2026-12-18 THIRTEENCHARS\n", {}},
        {"a lower-case name", "100 1 1 2026-12-18 anna\n", {}},
        {"a bad date", "100 1 1 18.12.2026 A\n", {}},
        {"eleven entries",
         "9 1 1 2026-12-18 A\n9 1 1 2026-12-18 B\n9 1 1 2026-12-18 C\n9 1 1 2026-12-18 D\n"
         "9 1 1 2026-12-18 E\n9 1 1 2026-12-18 F\n9 1 1 2026-12-18 G\n9 1 1 2026-12-18 H\n"
         "9 1 1 2026-12-18 I\n9 1 1 2026-12-18 J\n9 1 1 2026-12-18 K\n",
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        {"one bad line among good ones",
         "900 3 2 2026-12-01 ANNA\n800 3 1 2026-12-0x BERT\n700 2 9 2026-12-03 CARL\n",
         {"ANNA", "CARL"}},
        {"a damaged last name", "last_name bad name\n500 1 1 2026-12-18 EVA\n", {"EVA"}},
        {"a cut-off last line, with CRLF", "500 1 1 2026-12-18 EVA\r\n400 1 1 2026-1", {"EVA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = TestWorkspace::freshDir("scores-damaged");
        const std::string path = folder + "highscores.txt";
        TestWorkspace::writeFile(path, c.text);
        testing::internal::CaptureStderr();
        HighScores table;
        table.load(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(names(table), c.kept);
        EXPECT_TRUE(table.getProblem().empty()) << table.getProblem();
        EXPECT_EQ(TestWorkspace::readFile(path + ".bad"), c.text) << "set aside whole";
        EXPECT_NE(said.find("set aside as '" + path + ".bad'"), std::string::npos) << said;
        HighScores rewritten;
        EXPECT_EQ(rewritten.fromText(TestWorkspace::readFile(path)), 0)
            << "the file holds the good lines only";
        EXPECT_EQ(names(rewritten), c.kept);
        // The table goes on and is saved afresh; an older set-aside file is kept too.
        table.insert(entry("NEW", 10));
        EXPECT_TRUE(table.save());
        TestWorkspace::writeFile(path, c.text);
        testing::internal::CaptureStderr();
        table.load(path);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(TestWorkspace::readFile(path + ".bad"), c.text);
        EXPECT_EQ(TestWorkspace::readFile(path + ".bad.2"), c.text);
    }
}

// Files as the game writes them and as a person may: nothing in them is damage.
TEST(HighScoreFile, TiesLineEndsAndCommentsAreATable) {
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"two equal scores, as insert makes them",
         "700 2 1 2026-12-01 ANNA\n700 1 9 2026-12-02 BERT\n",
         {"ANNA", "BERT"}},
        {"a whole table of one score",
         "5 1 1 2026-12-18 A\n5 1 1 2026-12-18 B\n5 1 1 2026-12-18 C\n",
         {"A", "B", "C"}},
        {"Windows line ends",
         "# scores\r\nlast_name BERT\r\n900 1 1 2026-12-01 ANNA\r\n800 1 1 2026-12-01 BERT\r\n",
         {"ANNA", "BERT"}},
        {"no break after the last line",
         "900 1 1 2026-12-01 ANNA\n800 1 1 2026-12-01 BERT",
         {"ANNA", "BERT"}},
        {"comments and blank lines", "# mine\n\n900 1 1 2026-12-01 ANNA\n\n# more\n", {"ANNA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TestWorkspace::freshDir("scores-good") + "highscores.txt";
        TestWorkspace::writeFile(path, c.text);
        testing::internal::CaptureStderr();
        HighScores table;
        table.load(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(names(table), c.names);
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        EXPECT_EQ(TestWorkspace::readFile(path), c.text) << "left as it is";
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

// Whatever stands at highscores.txt that is not a small regular file that can be read: the
// loading is not held up (a FIFO blocks an ordinary open, a device never ends), the table
// starts empty, says why, and is never written over: what is there may be the player's.
TEST(HighScoreFile, AFileThatCannotBeReadIsNeitherReadNorReplaced) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* why;
    };
    std::vector<Case> cases = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"link to /dev/urandom", [](const std::string& path) { fs::create_symlink("/dev/urandom", path); },
         "not a regular file"},
        {"folder", [](const std::string& path) { fs::create_directory(path); }, "not a regular file"},
        {"link to nothing", [](const std::string& path) { fs::create_symlink("elsewhere.txt", path); },
         "a link to nothing"},
        {"larger than 64 KB",
         [](const std::string& path) {
             TestWorkspace::writeFile(path, "900 1 1 2026-12-01 ANNA\n" + std::string(64 * 1024, '\n'));
         },
         "larger than 64 KB"},
    };
    // Permissions do not hold the superuser back: as root the file would simply be read.
    if (geteuid() != 0) {
        cases.push_back({"mode 000",
                         [](const std::string& path) {
                             TestWorkspace::writeFile(path, "900 1 1 2026-12-01 ANNA\n");
                             fs::permissions(path, fs::perms::none);
                         },
                         "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TestWorkspace::freshDir("scores-unreadable") + "highscores.txt";
        c.make(path);
        const fs::file_status before = fs::symlink_status(path);
        HighScores table;
        TimeLimit::start(10, std::string("loading a highscores.txt that is a ") + c.name);
        testing::internal::CaptureStderr();
        table.load(path);
        TimeLimit::stop();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(table.getCount(), 0);
        EXPECT_EQ(table.getProblem(), path + ": cannot be read (" + c.why + ")");
        EXPECT_NE(said.find("not saved"), std::string::npos) << said;
        table.insert(entry("NEW", 100));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(table.save());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(table.getProblem(), path + ": cannot be read (" + c.why + ")");
        EXPECT_EQ(fs::symlink_status(path).type(), before.type());
        EXPECT_FALSE(fs::exists(path + ".bad"));
        EXPECT_FALSE(fs::exists(fs::path(path).parent_path() / "elsewhere.txt"));
    }
}

// A table the player keeps elsewhere and links in is written where the link leads; one made
// read-only is never written, and the table's screen says so.
TEST(HighScoreFile, ALinkIsWrittenThroughAndAReadOnlyFileRefused) {
    namespace fs = std::filesystem;
    const std::string folder = TestWorkspace::freshDir("scores-linked");
    const std::string kept = "500 1 3 2026-12-01 KEPT\n";
    TestWorkspace::writeFile(folder + "elsewhere/scores.txt", kept);
    fs::permissions(folder + "elsewhere/scores.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("elsewhere/scores.txt", folder + "highscores.txt");
    HighScores table;
    table.load(folder + "highscores.txt");
    ASSERT_EQ(names(table), (std::vector<std::string>{"KEPT"}));
    table.insert(entry("NEW", 900));
    ASSERT_TRUE(table.save()) << table.getProblem();
    EXPECT_TRUE(fs::is_symlink(folder + "highscores.txt"));
    HighScores read;
    read.load(folder + "elsewhere/scores.txt");
    EXPECT_EQ(names(read), (std::vector<std::string>{"NEW", "KEPT"}));
    EXPECT_EQ(fs::status(folder + "elsewhere/scores.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    const std::string path = folder + "readonly.txt";
    TestWorkspace::writeFile(path, kept);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    table.load(path);
    table.insert(entry("NEW", 900));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.save());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(table.getProblem(), path + ": the file is read-only");
    EXPECT_EQ(TestWorkspace::readFile(path), kept);
}

// Two copies of the game in one folder, each with a game that enters the table: the file is
// read again and merged just before each writes it, so both games stay.
TEST(HighScoreFile, TwoCopiesOfTheGameBothKeepTheirScores) {
    const std::string path = TestWorkspace::freshDir("scores-two-copies") + "highscores.txt";
    TestWorkspace::writeFile(path, "500 1 3 2026-12-01 OLD\n");
    HighScores first;
    HighScores second;
    first.load(path);
    second.load(path);
    EXPECT_EQ(first.insert(entry("FIRST", 700)), 0);
    ASSERT_TRUE(first.save());
    EXPECT_EQ(second.insert(entry("SECOND", 900)), 0);
    ASSERT_TRUE(second.save());
    EXPECT_EQ(names(second), (std::vector<std::string>{"SECOND", "FIRST", "OLD"}));
    EXPECT_EQ(second.getNewestRank(), 0);
    // A lower score saved after a better one is marked where it stands in the merged table.
    EXPECT_EQ(first.insert(entry("FIRST", 600)), 1);
    ASSERT_TRUE(first.save());
    EXPECT_EQ(names(first), (std::vector<std::string>{"SECOND", "FIRST", "FIRST", "OLD"}));
    EXPECT_EQ(first.getNewestRank(), 2);
    EXPECT_EQ(first.getLastName(), "FIRST");
    HighScores read;
    read.load(path);
    EXPECT_EQ(names(read), names(first));
}

// The re-read and the write are one step for other copies: while one holds the lock, another's
// save waits for it, and then merges what the first wrote.
TEST(HighScoreFile, ASaveWaitsForTheLockOfAnotherCopy) {
    const std::string path = TestWorkspace::freshDir("scores-locked") + "highscores.txt";
    HighScores table;
    table.load(path);
    table.insert(entry("MINE", 700));
    auto held = std::make_unique<QV_FileLock>(path, 1.0);
    ASSERT_TRUE(held->isHeld()) << held->getProblem();
    bool saved = false;
    std::thread saving([&] { saved = table.save(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(path)) << "written while another copy held the lock";
    TestWorkspace::writeFile(path, "900 1 1 2026-12-01 OTHER\n"); // the other copy's write
    held.reset();
    saving.join();
    EXPECT_TRUE(saved) << table.getProblem();
    EXPECT_EQ(names(table), (std::vector<std::string>{"OTHER", "MINE"}));
}

// A replay's table: read as any other, but nothing is written, not even the set-aside copy.
TEST(HighScoreFile, ReadOnlyWritesNothing) {
    namespace fs = std::filesystem;
    const std::string folder = TestWorkspace::freshDir("scores-read-only");
    const std::string path = folder + "highscores.txt";
    const std::string text = "900 1 1 2026-12-01 ANNA\nnot an entry\n";
    TestWorkspace::writeFile(path, text);
    HighScores table;
    table.load(path, HighScores::Access::ReadOnly);
    EXPECT_EQ(names(table), (std::vector<std::string>{"ANNA"}));
    EXPECT_EQ(table.insert(entry("NEW", 1000)), 0);
    EXPECT_TRUE(table.save());
    EXPECT_EQ(names(table), (std::vector<std::string>{"NEW", "ANNA"}));
    EXPECT_EQ(table.getNewestRank(), 0);
    EXPECT_EQ(TestWorkspace::readFile(path), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no copy, no lock, no temporary file";
}
