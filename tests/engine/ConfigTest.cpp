// config.cfg: what is read back, what stops the reading, the file written when none exists, and
// the safe rewrite of the settings pages (every setting, debug mode kept, the old file whole
// when writing fails).
#include "EngineApp.h"
#include "QV_Keyboard.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file as the game wrote it before it had volumes: 18 lines.
const char* const FILE_WITHOUT_VOLUMES = "[screen_resolution]\n2\n[fullscreen]\n1\n[key_left]\n82\n"
                                         "[key_right]\n83\n[key_up]\n84\n[key_down]\n85\n[key_fire1]\n26\n"
                                         "[key_fire2]\n24\n[key_fire3]\n3";
// The older text ends without a line break, so the added part starts with one, and the whole again
// ends without one. There is no [debug] tag because debug mode is off in the start values.
const std::string WRITTEN_FILE = std::string(FILE_WITHOUT_VOLUMES) +
                                 "\n[music_volume]\n10\n[sound_volume]\n10\n[campaign]\n0\n[difficulty]\n1";

// Runs config() in the folder `dir`, from the start values.
void configureIn(const std::string& dir) {
    // The one EngineApp is shared by the tests, so settings read by an earlier case would show
    // through wherever a file leaves a tag out. Going back to the start values first makes the
    // result depend on the file alone. config() looks for config.cfg in the current folder, hence
    // the change of folder around it.
    EngineApp& app = EngineApp::get();
    const auto previous = fs::current_path();
    fs::current_path(dir);
    app.restoreStartValues();
    app.config();
    fs::current_path(previous);
}

// Runs config() in a fresh folder holding `contents` as config.cfg (none when null).
void configureWith(const char* name, const char* contents) {
    // The case name becomes part of the folder name, so it must be usable in a path. Tests that
    // look at the file afterwards rebuild this path as fixtures/config-<name>.
    const std::string dir = TestWorkspace::freshDir(std::string("config-") + name);
    // Null and "" are different cases: "" leaves an empty file, which is read and changes nothing,
    // while null leaves no file, which makes config() write one.
    if (contents != nullptr) {
        TestWorkspace::writeFile(dir + "config.cfg", contents);
    }
    configureIn(dir);
}

// What stands at `path`, to see that nothing replaced it: the kind, a link's target, a file's
// contents.
std::string describe(const std::string& path) {
    // symlink_status looks at the link itself. Following it would describe /dev/zero instead of
    // the link, and a link to nothing could not be told from an absent file.
    const fs::file_status status = fs::symlink_status(path);
    switch (status.type()) {
    case fs::file_type::symlink:
        return "link to " + fs::read_symlink(path).string();
    case fs::file_type::fifo:
        return "fifo";
    case fs::file_type::directory:
        // The count is part of the text, so a file put inside the folder shows up as a change too.
        return "folder of " + std::to_string(std::distance(fs::directory_iterator(path), {})) + " entries";
    case fs::file_type::regular:
        return "file: " + TestWorkspace::readFile(path);
    default:
        return "nothing";
    }
}

// START fills these fields by position, so a field added or moved here must be added or moved
// there as well. The down, second and third fire keys are not among them; the rewrite test covers
// those through the written text.
struct Expected {
    int resolution;
    int width;
    int height;
    bool fullscreen;
    bool debug;
    int keyLeft;
    int keyRight;
    int keyUp;
    int keyFire1;
    int musicVolume;
    int soundVolume;
    bool campaignFull;
    int difficulty;
};

// These are the same values that WRITTEN_FILE spells out as text, plus the 1024 x 768 that belongs
// to resolution 2 and debug mode off. A changed start value has to be changed in both places.
constexpr Expected START = {2, 1024, 768, true, false, 82, 83, 84, 26, 10, 10, false, 1};

// Works on a copy, so START stays as it is. The three values go together because the file holds
// just the index: 0 gives 640 x 480, 1 gives 800 x 600, 3 gives 1152 x 864.
Expected with(Expected e, int resolution, int width, int height) {
    e.resolution = resolution;
    e.width = width;
    e.height = height;
    return e;
}

struct Case {
    const char* name;
    const char* contents;
    Expected expected;
};

} // namespace

TEST(ConfigFile, ReadsSettingsAndStopsAtTheFirstUnreadableValue) {
    Expected debugOn = START;
    debugOn.debug = true;
    Expected keys = START;
    keys.keyLeft = 30;
    keys.keyRight = 31;
    keys.keyUp = 32;
    keys.keyFire1 = 44;
    Expected lastKeys = START;
    // 1 and 226 are the lowest and highest codes accepted; the case with 0 and 227 checks the
    // values just past either end.
    lastKeys.keyLeft = 1;
    lastKeys.keyRight = 226;
    lastKeys.keyUp = 226;
    lastKeys.keyFire1 = 1;
    // Several cases end in this state by different routes: settings kept from before a bad value,
    // reading that goes on past an ignored number, and a repeated tag whose last value wins.
    Expected windowed = with(START, 1, 800, 600);
    windowed.fullscreen = false;
    Expected quiet = START;
    quiet.musicVolume = 3;
    quiet.soundVolume = 0;
    Expected full = START;
    full.campaignFull = true;
    Expected easy = START;
    easy.difficulty = 0;
    Expected hard = START;
    hard.difficulty = 2;

    // Two kinds of bad value behave differently. A word where a number belongs ends the reading:
    // after "[key_left] left" the "[debug] 1" is not seen, so debug stays off. A number out of
    // range is dropped and reading goes on: after "[key_left] 999" resolution 1 still counts. A
    // byte order mark in mid-file sticks to the tag behind it, which is then not recognised, so
    // resolution stays 2.
    const Case cases[] = {
        {"only-resolution", "[screen_resolution]\n0", with(START, 0, 640, 480)},
        {"largest-resolution", "[screen_resolution] 3", with(START, 3, 1152, 864)},
        {"debug-anywhere", "junk 12 [debug] 1 more words", debugOn},
        {"debug-zero", "[debug] 0", START},
        {"word-after-fullscreen-stops", "[fullscreen] yes [screen_resolution] 1 [debug] 1", START},
        {"settings-before-a-bad-value-stay", "[screen_resolution] 1 [fullscreen] 0 [key_left] left [debug] 1",
         windowed},
        {"every-key-tag-read", "[key_left] 30 [key_right] 31 [key_up] 32 [key_fire1] 44", keys},
        {"first-and-last-key-codes-of-the-tables", "[key_left] 1 [key_right] 226 [key_up] 226 [key_fire1] 1",
         lastKeys},
        {"byte-order-mark-skipped", "\xEF\xBB\xBF[screen_resolution]\n0\n", with(START, 0, 640, 480)},
        {"byte-order-mark-only-at-the-start", "[debug] 1 \xEF\xBB\xBF[screen_resolution] 0", debugOn},
        {"key-codes-outside-the-tables-ignored", "[key_left] 0 [key_right] 227 [key_up] -4 [key_fire1] 999",
         START},
        {"reading-goes-on-after-an-ignored-code", "[key_left] 999 [screen_resolution] 1 [fullscreen] 0",
         windowed},
        {"resolution-outside-the-table-keeps-the-start-value", "[screen_resolution] 7", START},
        {"negative-resolution-keeps-the-start-value", "[screen_resolution] -1", START},
        {"repeated-tag-overrides", "[screen_resolution] 0 [screen_resolution] 1 [fullscreen] 0", windowed},
        {"tags-are-case-sensitive", "[SCREEN_RESOLUTION] 0 [Debug] 1", START},
        {"empty-file", "", START},
        {"file-from-before-the-volumes", FILE_WITHOUT_VOLUMES, START},
        {"volumes", "[sound_volume] 0 [music_volume] 3", quiet},
        {"volumes-outside-0-to-10-ignored",
         "[music_volume] 11 [sound_volume] -1 [screen_resolution] 1 "
         "[fullscreen] 0",
         windowed},
        {"word-after-a-volume-stops", "[music_volume] loud [screen_resolution] 1", START},
        {"full-campaign", "[campaign] 1", full},
        {"short-campaign", "[campaign] 0", START},
        {"word-after-campaign-stops", "[campaign] all [screen_resolution] 1", START},
        {"easy", "[difficulty] 0", easy},
        {"hard", "[difficulty]\n2\n", hard},
        {"difficulty-outside-0-to-2-ignored", "[difficulty] 3 [difficulty] -1", START},
        {"word-after-difficulty-stops", "[difficulty] hard [screen_resolution] 1", START},
    };
    EngineApp& app = EngineApp::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configureWith(c.name, c.contents);
        EXPECT_EQ(app.getScreenResolution(), c.expected.resolution);
        EXPECT_EQ(app.getScreenWidth(), c.expected.width);
        EXPECT_EQ(app.getScreenHeight(), c.expected.height);
        EXPECT_EQ(app.getFullscreen(), c.expected.fullscreen);
        EXPECT_EQ(app.getDebugEnabled(), c.expected.debug);
        EXPECT_EQ(app.getKeyLeft(), c.expected.keyLeft);
        EXPECT_EQ(app.getKeyRight(), c.expected.keyRight);
        EXPECT_EQ(app.getKeyUp(), c.expected.keyUp);
        EXPECT_EQ(app.getKeyFire1(), c.expected.keyFire1);
        EXPECT_EQ(app.getMusicVolume(), c.expected.musicVolume);
        EXPECT_EQ(app.getSoundVolume(), c.expected.soundVolume);
        EXPECT_EQ(app.isCampaignFull(), c.expected.campaignFull);
        EXPECT_EQ(app.getDifficulty(), c.expected.difficulty);
    }
}

TEST(ConfigFile, MissingFileIsWrittenWithTheStartValues) {
    configureWith("missing", nullptr);
    const std::string written =
        TestWorkspace::readFile(TestWorkspace::root() + "fixtures/config-missing/config.cfg");
    // Compared byte for byte, so the order of the tags and the missing final line break count as
    // well.
    EXPECT_EQ(written, WRITTEN_FILE);
    EXPECT_EQ(EngineApp::get().getScreenWidth(), 1024);
    EXPECT_TRUE(EngineApp::get().getFullscreen());
}

TEST(ConfigFile, ExistingFileIsNeverRewritten) {
    // Holds a single setting on purpose: a rewrite would add the other tags and could not go
    // unnoticed.
    const char* partial = "[screen_resolution]\n0\n";
    configureWith("existing", partial);
    EXPECT_EQ(TestWorkspace::readFile(TestWorkspace::root() + "fixtures/config-existing/config.cfg"),
              partial);
}

// Whatever stands at config.cfg that is not a small regular file that can be read: the start is
// not held up (a FIFO blocks an ordinary open, a device never ends), the start values are used,
// a line on standard error names the file, and the file is left as it is, also when a setting
// changes later: it may hold the player's settings.
TEST(ConfigFile, ExistingFileThatCannotBeReadIsNeitherReadNorReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    // Valid settings stand in front of the 71680 spaces. If the file were read even in part,
    // resolution would become 0 and fullscreen off, which the checks against START would catch.
    const std::string big = "[screen_resolution] 0 [fullscreen] 0" + std::string(70 * 1024, ' ');
    std::vector<Case> cases = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"link-to-dev-zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"link-to-dev-urandom", [](const std::string& path) { fs::create_symlink("/dev/urandom", path); }},
        {"folder", [](const std::string& path) { fs::create_directory(path); }},
        {"link-to-nothing", [](const std::string& path) { fs::create_symlink("elsewhere.cfg", path); }},
        {"larger-than-64-kb", [&big](const std::string& path) { TestWorkspace::writeFile(path, big); }},
    };
    // Permissions do not hold the superuser back: as root the file would simply be read.
    if (geteuid() != 0) {
        // The contents are valid and differ from the start values, so a file that was read after
        // all would show in the settings.
        cases.push_back({"write-only", [](const std::string& path) {
                             TestWorkspace::writeFile(path, "[screen_resolution] 0 [fullscreen] 0");
                             fs::permissions(path, fs::perms::owner_write);
                         }});
    }
    EngineApp& app = EngineApp::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = TestWorkspace::freshDir(std::string("config-unreadable-") + c.name);
        c.make(dir + "config.cfg");
        // Taken before config() runs, to be compared after both the start and the attempted save.
        const std::string before = describe(dir + "config.cfg");
        TimeLimit::start(10, std::string("config() on a config.cfg that is a ") + c.name);
        testing::internal::CaptureStderr();
        configureIn(dir);
        TimeLimit::stop();
        const std::string err = testing::internal::GetCapturedStderr();
        // Nor is it written later, when a setting changes: the page says why.
        const auto previous = fs::current_path();
        // configureIn() has already gone back to the previous folder, and saveSettings() names its
        // file relative to the current one, so the case's folder is entered again.
        fs::current_path(dir);
        std::string error;
        EXPECT_FALSE(app.saveSettings(&error));
        fs::current_path(previous);
        // 17 is the length of " cannot be read (", so `why` is where the reason begins, and it
        // runs up to the next "): ". A line with "cannot be read (REASON): " must therefore give
        // the save error "config.cfg: REASON".
        const size_t why = err.find(" cannot be read (") + 17;
        EXPECT_EQ(error, "config.cfg: " + err.substr(why, err.find("): ", why) - why))
            << "the reason said at start";
        EXPECT_EQ(describe(dir + "config.cfg"), before);
        // Writing through the link that leads nowhere would create its target, while the link
        // itself would still look unchanged.
        EXPECT_FALSE(fs::exists(dir + "elsewhere.cfg"));
        EXPECT_NE(err.find("Settings file 'config.cfg' cannot be read ("), std::string::npos) << err;
        EXPECT_EQ(app.getScreenResolution(), START.resolution);
        EXPECT_EQ(app.getFullscreen(), START.fullscreen);
        EXPECT_EQ(app.getKeyLeft(), START.keyLeft);
    }
    // The settings live on in the shared EngineApp, so they are put back for the tests that
    // follow.
    app.restoreStartValues();
}

// The limit is the largest size read: 64 KB exactly is a settings file, one byte more is not.
TEST(ConfigFile, AFileOfUpTo64KilobytesIsRead) {
    const struct {
        const char* name;
        size_t bytes;
        bool read;
    } cases[] = {
        {"exactly 64 KB", 64 * 1024, true},
        {"one byte over", 64 * 1024 + 1, false},
    };
    EngineApp& app = EngineApp::get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting comes first and spaces fill the rest up to the wanted size. At 65536 bytes
        // resolution becomes 0; at 65537 it must stay 2, which also shows that the first 64 KB
        // were not used on their own.
        std::string contents = "[screen_resolution] 0";
        contents.resize(c.bytes, ' ');
        const std::string dir = TestWorkspace::freshDir("config-size-limit");
        TestWorkspace::writeFile(dir + "config.cfg", contents);
        testing::internal::CaptureStderr();
        configureIn(dir);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.getScreenResolution(), c.read ? 0 : START.resolution);
        // The message must appear exactly when the file is refused, so a needless warning at the
        // limit fails as well.
        EXPECT_EQ(err.find("larger than 64 KB") != std::string::npos, !c.read) << err;
    }
    app.restoreStartValues();
}

TEST(ConfigFile, ReadAndWriteReportFilesThatCannotBeOpened) {
    EngineApp& app = EngineApp::get();
    const std::string dir = TestWorkspace::freshDir("config-unopenable");
    // Unlike config(), readConfig() does not write a file when there is none; it just returns
    // false.
    EXPECT_FALSE(app.readConfig(dir + "absent.cfg"));
    EXPECT_FALSE(app.writeConfig(dir + "no-such-folder/config.cfg"));
    EXPECT_TRUE(app.writeConfig(dir + "config.cfg"));
    EXPECT_TRUE(app.readConfig(dir + "config.cfg"));
}

TEST(ConfigFile, RewriteHoldsEverySettingAndKeepsDebugMode) {
    EngineApp& app = EngineApp::get();
    const std::string dir = TestWorkspace::freshDir("config-rewrite");
    const std::string path = dir + "config.cfg";
    // Every value differs from its start value and the seven keys differ from each other, so a
    // setting left out or two keys swapped would change the text. The name "rewrite" leads to the
    // same folder as `dir`.
    configureWith("rewrite", "[screen_resolution] 0 [fullscreen] 0 [key_left] 1 [key_right] 2 [key_up] 3 "
                             "[key_down] 4 [key_fire1] 5 [key_fire2] 6 [key_fire3] 7 [music_volume] 4 "
                             "[sound_volume] 0 [campaign] 1 [difficulty] 2 [debug] 1");
    ASSERT_TRUE(app.writeConfig(path));
    // [debug] comes last and is written because debug mode is on; the file of start values has no
    // such tag.
    EXPECT_EQ(TestWorkspace::readFile(path), "[screen_resolution]\n0\n[fullscreen]\n0\n[key_left]\n1\n"
                                             "[key_right]\n2\n[key_up]\n3\n[key_down]\n4\n[key_fire1]\n5\n"
                                             "[key_fire2]\n6\n[key_fire3]\n7\n[music_volume]\n4\n"
                                             "[sound_volume]\n0\n[campaign]\n1\n[difficulty]\n2\n[debug]\n1");
    // The new text goes to config.cfg.tmp first and is then renamed over the old file, so nothing
    // may be left under that name.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Read back into the start values, every setting comes back.
    app.restoreStartValues();
    // Without the return to start values just before, the app would still hold what it wrote, and
    // the comparison would pass even if nothing were read.
    ASSERT_TRUE(app.readConfig(path));
    EXPECT_EQ(app.configText(), TestWorkspace::readFile(path));
    app.restoreStartValues();
}

TEST(ConfigFile, FailedRewriteReportsWhyAndLeavesTheOldFile) {
    EngineApp& app = EngineApp::get();
    app.restoreStartValues();
    const std::string dir = TestWorkspace::freshDir("config-unwritable");
    const std::string path = dir + "config.cfg";
    // Resolution 1 is not the start value 2 held by the app, so an overwritten file would differ
    // from this text.
    const char* old = "[screen_resolution]\n1\n";
    TestWorkspace::writeFile(path, old);
    // The temporary file's place is taken by a folder: the write fails even for root.
    std::filesystem::create_directory(path + ".tmp");
    std::string error;
    EXPECT_FALSE(app.writeConfig(path, &error));
    EXPECT_EQ(error, path + ".tmp: Is a directory");
    EXPECT_EQ(TestWorkspace::readFile(path), old);

    // A missing folder is not created. The same string is used again and must hold the new reason
    // alone, not the earlier one with more added.
    EXPECT_FALSE(app.writeConfig(dir + "no-such-folder/config.cfg", &error));
    EXPECT_EQ(error, dir + "no-such-folder/config.cfg.tmp: No such file or directory");
}

TEST(ConfigFile, TemporaryFileLeftByACrashIsIgnored) {
    // Started where the rest of the run starts it, with the data pack in reach.
    EngineApp& app = EngineApp::get();
    // A crash between writing and renaming leaves config.cfg.tmp half-written beside the old file.
    const std::string dir = TestWorkspace::freshDir("config-crashed");
    const char* old = "[screen_resolution] 1 [fullscreen] 0";
    TestWorkspace::writeFile(dir + "config.cfg", old);
    // The leftover asks for resolution 0 and breaks off inside a tag. Had it been read, resolution
    // would be 0 instead of the 1 from config.cfg.
    TestWorkspace::writeFile(dir + "config.cfg.tmp", "[screen_resolution]\n0\n[fullscr");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    app.restoreStartValues();
    app.config();
    EXPECT_EQ(app.getScreenResolution(), 1);
    EXPECT_FALSE(app.getFullscreen());
    EXPECT_EQ(TestWorkspace::readFile("config.cfg"), old) << "read, not rewritten";
    // The next save replaces the leftover and the old file alike.
    EXPECT_TRUE(app.writeConfig("config.cfg"));
    EXPECT_EQ(TestWorkspace::readFile("config.cfg"), app.configText());
    EXPECT_FALSE(std::filesystem::exists("config.cfg.tmp"));
    std::filesystem::current_path(previous);
    app.restoreStartValues();
}

TEST(DebugSwitch, ToggleOnlyWorksInDebugMode) {
    EngineApp& app = EngineApp::get();
    app.restoreStartValues();
    // An odd number of toggles, so that any remembered in secret would show: the first toggle in
    // debug mode would then hide the display instead of showing it.
    for (int i = 0; i < 3; ++i) {
        app.toggleDebug();
        EXPECT_FALSE(app.getDebugVisible());
    }
    app.setDebugEnabled(true);
    app.toggleDebug();
    EXPECT_TRUE(app.getDebugVisible());
    app.toggleDebug();
    EXPECT_FALSE(app.getDebugVisible());
    app.restoreStartValues();
}
