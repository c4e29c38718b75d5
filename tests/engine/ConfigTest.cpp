// config.cfg: what is read back, what stops the reading, and the file written when none exists.
#include "EngineApp.h"
#include "QV_Keyboard.h"
#include "TestWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* const WRITTEN_FILE = "[screen_resolution]\n2\n[fullscreen]\n1\n[key_left]\n82\n[key_right]\n83\n"
                                 "[key_up]\n84\n[key_down]\n85\n[key_fire1]\n26\n[key_fire2]\n24\n"
                                 "[key_fire3]\n3";

// Runs config() in a fresh folder holding `contents` as config.cfg (none when null).
void configureWith(const char* name, const char* contents) {
    EngineApp& app = EngineApp::get();
    const std::string dir = TestWorkspace::freshDir(std::string("config-") + name);
    if (contents != nullptr) {
        TestWorkspace::writeFile(dir + "config.cfg", contents);
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    app.restoreStartValues();
    app.config();
    std::filesystem::current_path(previous);
}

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
};

constexpr Expected START = {2, 1024, 768, true, false, 82, 83, 84, 26};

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
    Expected windowed = with(START, 1, 800, 600);
    windowed.fullscreen = false;

    const Case cases[] = {
        {"only-resolution", "[screen_resolution]\n0", with(START, 0, 640, 480)},
        {"largest-resolution", "[screen_resolution] 3", with(START, 3, 1152, 864)},
        {"debug-anywhere", "junk 12 [debug] 1 more words", debugOn},
        {"debug-zero", "[debug] 0", START},
        {"word-after-fullscreen-stops", "[fullscreen] yes [screen_resolution] 1 [debug] 1", START},
        {"settings-before-a-bad-value-stay", "[screen_resolution] 1 [fullscreen] 0 [key_left] left [debug] 1",
         windowed},
        {"every-key-tag-read", "[key_left] 30 [key_right] 31 [key_up] 32 [key_fire1] 44", keys},
        {"key-codes-outside-the-tables-ignored", "[key_left] 0 [key_right] 227 [key_up] -4 [key_fire1] 999",
         START},
        {"reading-goes-on-after-an-ignored-code", "[key_left] 999 [screen_resolution] 1 [fullscreen] 0",
         windowed},
        {"resolution-outside-the-table-keeps-the-start-value", "[screen_resolution] 7", START},
        {"negative-resolution-keeps-the-start-value", "[screen_resolution] -1", START},
        {"repeated-tag-overrides", "[screen_resolution] 0 [screen_resolution] 1 [fullscreen] 0", windowed},
        {"tags-are-case-sensitive", "[SCREEN_RESOLUTION] 0 [Debug] 1", START},
        {"empty-file", "", START},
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
    }
}

TEST(ConfigFile, MissingFileIsWrittenWithTheStartValues) {
    configureWith("missing", nullptr);
    const std::string written = TestWorkspace::readFile(TestWorkspace::root() + "fixtures/config-missing/config.cfg");
    EXPECT_EQ(written, WRITTEN_FILE);
    EXPECT_EQ(EngineApp::get().getScreenWidth(), 1024);
    EXPECT_TRUE(EngineApp::get().getFullscreen());
}

TEST(ConfigFile, ExistingFileIsNeverRewritten) {
    const char* partial = "[screen_resolution]\n0\n";
    configureWith("existing", partial);
    EXPECT_EQ(TestWorkspace::readFile(TestWorkspace::root() + "fixtures/config-existing/config.cfg"), partial);
}

TEST(ConfigFile, ReadAndWriteReportFilesThatCannotBeOpened) {
    EngineApp& app = EngineApp::get();
    const std::string dir = TestWorkspace::freshDir("config-unopenable");
    EXPECT_FALSE(app.readConfig(dir + "absent.cfg"));
    EXPECT_FALSE(app.writeConfig(dir + "no-such-folder/config.cfg"));
    EXPECT_TRUE(app.writeConfig(dir + "config.cfg"));
    EXPECT_TRUE(app.readConfig(dir + "config.cfg"));
}

TEST(DebugSwitch, ToggleOnlyWorksInDebugMode) {
    EngineApp& app = EngineApp::get();
    app.restoreStartValues();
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
