// Where the game finds its data pack and where it writes: the search order, the message when
// nothing is found, the user's folders by the XDG rules, and config.cfg in its folder.
#include "EngineApp.h"
#include "QV.h"
#include "QV_Paths.h"
#include "TestWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Puts QV's folders and the working directory back as the rest of the run expects them.
class Restore {
  public:
    // Takes copies of the folders and the working directory, so build it before anything in a test
    // changes them.
    Restore()
        : data(QV::dataPath()), settings(QV::settingsPath()), scores(QV::scoresPath()),
          working(fs::current_path()) {}
    // Runs on every way out of the scope, including the early return of a failed ASSERT and the
    // continue in a table loop.
    ~Restore() {
        QV::setFolders(data, settings, scores);
        fs::current_path(working);
    }
    // A copy would put the same state back a second time, possibly over changes made in between.
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

  private:
    std::string data, settings, scores;
    fs::path working;
};

// The mark file is what makes a folder count as a data pack. Its name is appended directly, so the
// folder must end in a slash.
void makePack(const std::string& folder) {
    TestWorkspace::writeFile(folder + QV::packMark(), "pack\n");
}

// A fixture tree: work/ is the working directory, prefix/<games>/ holds the executable.
struct Tree {
    // All four are folders ending in a slash; `executable` is the folder that holds the program,
    // not the program file.
    std::string work, executable, beside, installed;
};

// Only the working directory and the executable's folder are created. The two data folders stay
// mere paths until a test writes into them, so a case decides which of them exist.
Tree makeTree(const std::string& name) {
    const std::string root = TestWorkspace::freshDir(name);
    Tree t;
    t.work = root + "work/";
    t.executable = root + "prefix/" + OUTPOST_INSTALL_GAMESDIR + "/";
    t.beside = t.executable + "data/";
    t.installed = root + "prefix/" + OUTPOST_INSTALL_DATADIR + "/";
    fs::create_directories(t.work);
    fs::create_directories(t.executable);
    return t;
}

} // namespace

TEST(DataSearch, FirstFolderHoldingThePackWins) {
    // The fixture appends both install folders to prefix/, which mirrors a real installation only
    // when they are relative.
    if (fs::path(OUTPOST_INSTALL_GAMESDIR).is_absolute() || fs::path(OUTPOST_INSTALL_DATADIR).is_absolute()) {
        GTEST_SKIP() << "install folders configured as absolute paths";
    }
    // One bit for each place, so a case can combine them. Bit i belongs to entry i of the
    // `folders` array below.
    enum Where { WORK = 1, BESIDE = 2, INSTALLED = 4 };
    const struct {
        const char* name;
        int packs;       // folders holding the pack
        int bareFolders; // data folders without the mark
        Where expected;
    } cases[] = {
        {"working-directory-before-beside", WORK | BESIDE, 0, WORK},
        {"installed-executable-before-working-directory", WORK | BESIDE | INSTALLED, 0, INSTALLED},
        {"beside-the-executable", BESIDE, 0, BESIDE},
        {"installed-executable-before-beside", BESIDE | INSTALLED, 0, INSTALLED},
        {"installed-reached-from-the-executable", INSTALLED, 0, INSTALLED},
        {"data-folders-without-the-mark-passed-over", INSTALLED, WORK | BESIDE, INSTALLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Restore restore;
        const Tree t = makeTree(std::string("search-") + c.name);
        const std::string folders[] = {t.work + "data/", t.beside, t.installed};
        // For packs = WORK | BESIDE = 3, i = 0 and i = 1 get a pack and i = 2 stays absent. A bare
        // folder gets an ordinary file, so it exists and has content but lacks the mark.
        for (int i = 0; i < 3; ++i) {
            if (c.packs & (1 << i)) {
                makePack(folders[i]);
            } else if (c.bareFolders & (1 << i)) {
                TestWorkspace::writeFile(folders[i] + "font.tga", "not a pack");
            }
        }
        fs::current_path(t.work);
        std::string error;
        ASSERT_TRUE(QV_Paths::locate({t.executable, "", "", t.work + "home"}, error)) << error;
        // A pack in the working directory is reported by the relative path "data/", which holds
        // only while that directory stays current; the other two come back as the fixture's full
        // paths.
        const std::string expected = c.expected == WORK     ? "data/"
                                     : c.expected == BESIDE ? t.beside
                                                            : t.installed;
        EXPECT_EQ(QV::dataPath(), expected);
        EXPECT_EQ(QV::stagePath(3), expected + "stages/3/");
    }
}

// The recognisable "before" folders show that a failed search leaves the earlier settings in
// force. It is tried with the executable's folder known and with an empty string for unknown,
// which cuts the places tried from four to two.
TEST(DataSearch, NoPackNamesEveryPlaceTriedAndChangesNothing) {
    const Restore restore;
    const Tree t = makeTree("search-none");
    fs::current_path(t.work);
    QV::setFolders("before/", "settings-before/", "scores-before/");
    for (const std::string& executable : {t.executable, std::string()}) {
        SCOPED_TRACE(executable.empty() ? "executable unknown" : "executable known");
        std::string error;
        EXPECT_FALSE(QV_Paths::locate({executable, "", "", t.work + "home"}, error));
        const std::vector<std::string> tried = QV_Paths::dataCandidates(executable);
        EXPECT_EQ(tried.front(), "data/");
        EXPECT_EQ(tried.size(), executable.empty() ? 2u : 4u);
        for (const std::string& place : tried) {
            // The quotes make the match exact: without them a short place such as data/ would also
            // be found inside a longer path.
            EXPECT_NE(error.find("'" + place + "'"), std::string::npos) << error;
        }
        EXPECT_EQ(QV::dataPath(), "before/");
        EXPECT_EQ(QV::configFile(), "settings-before/config.cfg");
    }
    // The search wrote nothing.
    EXPECT_TRUE(fs::is_empty(t.work));
    EXPECT_TRUE(fs::is_empty(t.executable));
}

// With the pack in the working directory both write folders are empty strings, so files land there
// and neither XDG nor the home folder matters. Otherwise each folder is settled on its own: an
// absolute XDG value wins, an empty or relative one falls back to the home folder. An XDG value
// with or without a final slash gives the same form of result.
TEST(WriteLocations, WorkingDirectoryPackKeepsFilesThereOtherwiseTheUserFolders) {
    const std::string home = "/home/player";
    const struct {
        const char* name;
        bool packInWorkingDirectory;
        std::string xdgConfig, xdgData, home;
        std::string settings, scores; // expected; "!" for a refused search
    } cases[] = {
        {"working-directory-ignores-xdg", true, "/xdg/config", "/xdg/data", home, "", ""},
        {"working-directory-without-home", true, "", "", "", "", ""},
        {"xdg-set", false, "/xdg/config", "/xdg/data/", home, "/xdg/config/melange-outpost/",
         "/xdg/data/melange-outpost/"},
        {"xdg-unset", false, "", "", home, home + "/.config/melange-outpost/",
         home + "/.local/share/melange-outpost/"},
        {"xdg-relative-is-ignored", false, "rel/config", "rel/data", home, home + "/.config/melange-outpost/",
         home + "/.local/share/melange-outpost/"},
        {"only-one-xdg-set", false, "", "/xdg/data", home, home + "/.config/melange-outpost/",
         "/xdg/data/melange-outpost/"},
        {"xdg-without-home", false, "/xdg/config", "/xdg/data", "", "/xdg/config/melange-outpost/",
         "/xdg/data/melange-outpost/"},
        {"no-home-no-xdg", false, "", "", "", "!", "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Restore restore;
        const Tree t = makeTree(std::string("write-") + c.name);
        // The pack is always somewhere in reach, so a refused search can come only from having no
        // place to write.
        makePack(c.packInWorkingDirectory ? t.work + "data/" : t.beside);
        fs::current_path(t.work);
        QV::setFolders("before/", "settings-before/", "scores-before/");
        std::string error;
        const bool found = QV_Paths::locate({t.executable, c.xdgConfig, c.xdgData, c.home}, error);
        // The pack was found, yet the search fails as a whole: the message names HOME and the
        // settings folder set before it is kept.
        if (c.settings == "!") {
            EXPECT_FALSE(found);
            EXPECT_NE(error.find("HOME"), std::string::npos) << error;
            EXPECT_EQ(QV::settingsPath(), "settings-before/");
            continue;
        }
        ASSERT_TRUE(found) << error;
        EXPECT_EQ(QV::settingsPath(), c.settings);
        EXPECT_EQ(QV::scoresPath(), c.scores);
        EXPECT_EQ(QV::configFile(), c.settings + "config.cfg");
    }
}

TEST(WriteLocations, ConfigIsWrittenInItsFolderMadeAtTheFirstStart) {
    // Started where the rest of the run starts it, with the data pack in reach: as the first
    // test of a run, it would look for its icon in the fixture's empty folders.
    EngineApp& app = EngineApp::get();
    const Restore restore;
    const Tree t = makeTree("write-first-start");
    // The path leads out of work/ to a sibling home/ folder, so the working directory can still be
    // checked for being empty.
    const std::string settings = t.work + "../home/.config/melange-outpost/";
    QV::setFolders(t.beside, settings, t.work + "../home/.local/share/melange-outpost/");
    fs::current_path(t.work);
    app.restoreStartValues();
    app.config();
    EXPECT_TRUE(fs::is_regular_file(settings + "config.cfg"));
    struct stat info {};
    ASSERT_EQ(stat(settings.c_str(), &info), 0);
    // The mask keeps only the permission bits; 0700 gives the owner full access and everyone else
    // none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Only the settings folder was made: no scores folder before scores are kept, nothing in
    // the working directory.
    EXPECT_FALSE(fs::exists(t.work + "../home/.local"));
    EXPECT_TRUE(fs::is_empty(t.work));

    // The next start reads it from there.
    TestWorkspace::writeFile(settings + "config.cfg", "[screen_resolution] 0");
    // With the file now present, config() takes its values from it: resolution 0 gives a width of
    // 640.
    app.config();
    EXPECT_EQ(app.getScreenWidth(), 640);
    app.restoreStartValues();
    app.config();
}

// Missing parents are made too, and a folder that already exists counts as success. A plain file
// where a parent should be gives false. The empty path succeeds, which matters because it is the
// settings folder when the pack lies in the working directory.
TEST(WriteLocations, MakeFolderReportsAFileInTheWay) {
    const std::string root = TestWorkspace::freshDir("make-folder");
    EXPECT_TRUE(QV_Paths::makeFolder(root + "a/b/c/"));
    EXPECT_TRUE(fs::is_directory(root + "a/b/c"));
    EXPECT_TRUE(QV_Paths::makeFolder(root + "a/b/c/"));
    TestWorkspace::writeFile(root + "file", "");
    EXPECT_FALSE(QV_Paths::makeFolder(root + "file/sub/"));
    EXPECT_TRUE(QV_Paths::makeFolder(""));
}
