// The setup and options pages, driven frame by frame: values changed with left and right, key
// bindings captured, swapped and refused, volumes heard at once, and config.cfg written when a
// page is left after a change, safely, and never without one.
#include "ScreenSteps.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "game/GameState.h"
#include "pack/MenuLayout.h"

#include "QV_Audio.h"
#include "QV_RunRecord.h"
#include "QV_Sample.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

using namespace MenuLayout;

namespace {

// The settings a test may change, back to the start values (windowed, as the test game runs).
void restoreSettings(TestGame& game) {
    game.setFullscreen(false);
    game.setScreenResolution(2);
    game.setMusicVolume(QV_Game::MAX_VOLUME);
    game.setSoundVolume(QV_Game::MAX_VOLUME);
    game.setCampaignFull(false);
    game.setDifficulty(QV_Game::DIFFICULTY_START);
    game.restoreDefaultBindings();
    game.samples[Sound::MENU_MUSIC]->updateGain();
}

// The cursor moved `rows` rows down (up for a negative count) with the arrow keys.
void moveCursor(TestGame& game, int rows) {
    for (int row = 0; row < std::abs(rows); ++row) {
        screens::press(game, rows > 0 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP);
    }
}

void openPage(TestGame& game, int page, int cursor) {
    game.state = GameState::STATE_MENU;
    game.menuScreen.openPage(page, cursor);
}

// The gain `sample` is heard at: its stream's (music), or that of the pool instance now playing
// it (a sound); -1 when it does not play.
float playingGain(TestGame& game, QV_Sample* sample) {
    if (sample->getStream() != nullptr) {
        return sample->isPlaying() ? al_get_audio_stream_gain(sample->getStream()) : -1.0f;
    }
    QV_Audio* audio = game.getAudio();
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        ALLEGRO_SAMPLE_INSTANCE* instance = audio->getSoundInstance(i);
        ALLEGRO_SAMPLE* playing = al_get_sample(instance);
        if (al_get_sample_instance_playing(instance) && playing != nullptr &&
            al_get_sample_data(playing) == al_get_sample_data(sample->getSample())) {
            return al_get_sample_instance_gain(instance);
        }
    }
    return -1.0f;
}

void stopAllSounds(TestGame& game) {
    QV_Audio* audio = game.getAudio();
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        al_stop_sample_instance(audio->getSoundInstance(i));
    }
}

} // namespace

TEST(OptionsPage, LeftAndRightChangeTheSelectedValue) {
    enum Setting { FULL, SIZE, MUSIC, SOUND, CAMPAIGN, LEVEL };
    const struct {
        const char* name;
        int row;
        Setting setting;
        int before;
        int key;
        int after;
    } cases[] = {
        {"full screen on", ROW_FULLSCREEN, FULL, 0, ALLEGRO_KEY_RIGHT, 1},
        {"full screen off with left", ROW_FULLSCREEN, FULL, 1, ALLEGRO_KEY_LEFT, 0},
        {"a larger size", ROW_SIZE, SIZE, 2, ALLEGRO_KEY_RIGHT, 3},
        {"no size above the largest", ROW_SIZE, SIZE, 3, ALLEGRO_KEY_RIGHT, 3},
        {"a smaller size", ROW_SIZE, SIZE, 1, ALLEGRO_KEY_LEFT, 0},
        {"no size below the smallest", ROW_SIZE, SIZE, 0, ALLEGRO_KEY_LEFT, 0},
        {"music down", ROW_MUSIC, MUSIC, 10, ALLEGRO_KEY_LEFT, 9},
        {"music stays at full", ROW_MUSIC, MUSIC, 10, ALLEGRO_KEY_RIGHT, 10},
        {"sound up", ROW_SOUND, SOUND, 0, ALLEGRO_KEY_RIGHT, 1},
        {"sound stays silent", ROW_SOUND, SOUND, 0, ALLEGRO_KEY_LEFT, 0},
        {"the full campaign", ROW_CAMPAIGN, CAMPAIGN, 0, ALLEGRO_KEY_RIGHT, 1},
        {"back to the short one with left", ROW_CAMPAIGN, CAMPAIGN, 1, ALLEGRO_KEY_LEFT, 0},
        {"harder", ROW_DIFFICULTY, LEVEL, 1, ALLEGRO_KEY_RIGHT, 2},
        {"nothing harder than hard", ROW_DIFFICULTY, LEVEL, 2, ALLEGRO_KEY_RIGHT, 2},
        {"easier", ROW_DIFFICULTY, LEVEL, 1, ALLEGRO_KEY_LEFT, 0},
        {"nothing easier than easy", ROW_DIFFICULTY, LEVEL, 0, ALLEGRO_KEY_LEFT, 0},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restoreSettings(game);
        openPage(game, PAGE_OPTIONS, c.row);
        const auto value = [&] {
            switch (c.setting) {
            case FULL:
                return game.isFullscreen() ? 1 : 0;
            case SIZE:
                return game.getScreenResolution();
            case MUSIC:
                return game.getMusicVolume();
            case CAMPAIGN:
                return game.isCampaignFull() ? 1 : 0;
            case LEVEL:
                return game.getDifficulty();
            default:
                return game.getSoundVolume();
            }
        };
        game.setFullscreen(c.setting == FULL && c.before == 1);
        game.setScreenResolution(c.setting == SIZE ? c.before : 2);
        game.setMusicVolume(c.setting == MUSIC ? c.before : 10);
        game.setSoundVolume(c.setting == SOUND ? c.before : 10);
        game.setCampaignFull(c.setting == CAMPAIGN && c.before == 1);
        game.setDifficulty(c.setting == LEVEL ? c.before : QV_Game::DIFFICULTY_START);
        screens::press(game, c.key);
        EXPECT_EQ(value(), c.after);
        EXPECT_EQ(game.menuScreen.getPage(), PAGE_OPTIONS) << "a row with a value keeps the page open";
        EXPECT_EQ(game.menuScreen.getCursor(), c.row);
    }
    // The page shows what is in force.
    restoreSettings(game);
    game.setSoundVolume(3);
    EXPECT_EQ(game.menuScreen.rowText(ROW_FULLSCREEN), "  FULL SCREEN OFF");
    EXPECT_EQ(game.menuScreen.rowText(ROW_SIZE), "  SIZE 1024 x 768");
    EXPECT_EQ(game.menuScreen.rowText(ROW_SOUND), "  SOUND         3");
    EXPECT_EQ(game.menuScreen.rowText(ROW_CAMPAIGN), "  CAMPAIGN: SHORT");
    game.setCampaignFull(true);
    EXPECT_EQ(game.menuScreen.rowText(ROW_CAMPAIGN), "  CAMPAIGN:  FULL");
    // The difficulty's row names the level, and its message says what the level changes while
    // the row is selected.
    const char* const levels[] = {"  LEVEL      EASY", "  LEVEL    NORMAL", "  LEVEL      HARD"};
    for (int level = 0; level < QV_Game::DIFFICULTY_LEVELS; ++level) {
        game.setDifficulty(level);
        EXPECT_EQ(game.menuScreen.rowText(ROW_DIFFICULTY), levels[level]);
    }
    openPage(game, PAGE_OPTIONS, ROW_CAMPAIGN);
    screens::press(game, ALLEGRO_KEY_DOWN);
    EXPECT_EQ(game.menuScreen.getMessage().rfind("DIFFICULTY HARD: ", 0), 0u) << game.menuScreen.getMessage();
    screens::press(game, ALLEGRO_KEY_DOWN);
    EXPECT_EQ(game.menuScreen.getMessage(), "") << "off the row, no message";
    restoreSettings(game);
    game.menuScreen.showMainPage();
}

TEST(OptionsPage, VolumesAreHeardAtOnce) {
    TestGame& game = TestGame::get();
    restoreSettings(game);
    stopAllSounds(game);
    openPage(game, PAGE_OPTIONS, ROW_MUSIC);
    game.step();
    QV_Sample* music = game.samples[Sound::MENU_MUSIC];
    QV_Sample* click = game.samples[Sound::MENU_CLICK];
    ASSERT_FLOAT_EQ(playingGain(game, music), 1.0f);
    for (int i = 0; i < 5; ++i) {
        screens::press(game, ALLEGRO_KEY_LEFT);
    }
    EXPECT_FLOAT_EQ(playingGain(game, music), 0.25f) << "volume 5: the music already playing follows";
    for (int i = 0; i < 5; ++i) {
        screens::press(game, ALLEGRO_KEY_LEFT);
    }
    EXPECT_FLOAT_EQ(playingGain(game, music), 0.0f) << "volume 0 is silent";
    EXPECT_TRUE(music->isPlaying()) << "silent music plays on, to be heard again when turned up";

    // The sound volume: the click of the very key that changed it is at the new level.
    moveCursor(game, ROW_SOUND - ROW_MUSIC);
    stopAllSounds(game);
    screens::press(game, ALLEGRO_KEY_LEFT);
    EXPECT_FLOAT_EQ(playingGain(game, click), 0.81f);
    stopAllSounds(game);
    game.setSoundVolume(1);
    screens::press(game, ALLEGRO_KEY_LEFT);
    EXPECT_FLOAT_EQ(playingGain(game, click), 0.0f);
    EXPECT_EQ(game.getSoundVolume(), 0);
    restoreSettings(game);
    game.menuScreen.showMainPage();
}

TEST(SetupPage, BindingCapturesSwapsRefusesAndRestores) {
    TestGame& game = TestGame::get();
    restoreSettings(game);
    openPage(game, PAGE_SETUP, 4); // FIRE 1
    EXPECT_EQ(game.menuScreen.rowText(4), "  FIRE 1 Z");

    const struct {
        const char* name;
        int key;
        std::optional<int> waitingRow; // none: not waiting after the press
        int fire1;
        int fire2;
        bool message;
    } steps[] = {
        {"confirm waits for a key", ALLEGRO_KEY_ENTER, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"a function key is refused", ALLEGRO_KEY_F5, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"the first function key is refused", ALLEGRO_KEY_F1, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"the last function key is refused", ALLEGRO_KEY_F12, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"space is refused", ALLEGRO_KEY_SPACE, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"the pause key is refused", ALLEGRO_KEY_P, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"escape keeps the old key", ALLEGRO_KEY_ESCAPE, std::nullopt, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, false},
        {"confirm with fire 2 waits again", ALLEGRO_KEY_X, 4, ALLEGRO_KEY_Z, ALLEGRO_KEY_X, true},
        {"a free key is bound", ALLEGRO_KEY_A, std::nullopt, ALLEGRO_KEY_A, ALLEGRO_KEY_X, false},
        {"the bound key now confirms", ALLEGRO_KEY_A, 4, ALLEGRO_KEY_A, ALLEGRO_KEY_X, true},
        {"fire 2's key swaps the two", ALLEGRO_KEY_X, std::nullopt, ALLEGRO_KEY_X, ALLEGRO_KEY_A, false},
    };
    for (const auto& s : steps) {
        screens::press(game, s.key);
        EXPECT_EQ(game.menuScreen.getBindingRow(), s.waitingRow) << s.name;
        EXPECT_EQ(game.getKeyFire1(), s.fire1) << s.name;
        EXPECT_EQ(game.getKeyFire2(), s.fire2) << s.name;
        EXPECT_EQ(!game.menuScreen.getMessage().empty(), s.message)
            << s.name << ": " << game.menuScreen.getMessage();
        EXPECT_EQ(game.menuScreen.getPage(), PAGE_SETUP) << s.name;
    }

    // An arrow key captured while waiting is bound, not a move: LEFT takes the up arrow.
    moveCursor(game, -4);
    screens::press(game, ALLEGRO_KEY_ENTER);
    screens::press(game, ALLEGRO_KEY_UP);
    EXPECT_EQ(game.getKeyLeft(), ALLEGRO_KEY_UP);
    EXPECT_EQ(game.getKeyUp(), ALLEGRO_KEY_LEFT);
    EXPECT_EQ(game.menuScreen.getCursor(), 0);
    std::set<int> keys;
    for (int action = 0; action < QV_Game::BINDING_COUNT; ++action) {
        keys.insert(game.getBinding(action));
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(QV_Game::BINDING_COUNT)) << "no key does two things";

    // DEFAULT KEYS: the up arrow is LEFT now, so the left arrow moves the cursor up.
    moveCursor(game, ROW_DEFAULT_KEYS + 1);
    screens::press(game, ALLEGRO_KEY_LEFT);
    EXPECT_EQ(game.menuScreen.getCursor(), ROW_DEFAULT_KEYS);
    screens::press(game, ALLEGRO_KEY_ENTER);
    for (int action = 0; action < QV_Game::BINDING_COUNT; ++action) {
        EXPECT_EQ(game.getBinding(action), QV_Game::DEFAULT_BINDINGS[action]) << action;
    }
    EXPECT_EQ(game.menuScreen.getPage(), PAGE_SETUP);
    restoreSettings(game);
    game.menuScreen.showMainPage();
}

TEST(SettingsFile, LeavingAPageWritesChangesOnlyAndReportsAFailure) {
    TestGame& game = TestGame::get();
    restoreSettings(game);
    const std::string file = TestWorkspace::root() + "config.cfg";
    const char* marker = "[screen_resolution] 2 [fullscreen] 0";

    // Opened and left without a change: the file is not touched.
    TestWorkspace::writeFile(file, marker);
    openPage(game, PAGE_OPTIONS, ROW_MUSIC);
    screens::press(game, ALLEGRO_KEY_LEFT);
    screens::press(game, ALLEGRO_KEY_RIGHT);
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(TestWorkspace::readFile(file), marker);

    // A change is written when the page is left, with every setting.
    openPage(game, PAGE_OPTIONS, ROW_MUSIC);
    screens::press(game, ALLEGRO_KEY_LEFT);
    EXPECT_EQ(TestWorkspace::readFile(file), marker) << "written on leaving, not before";
    moveCursor(game, ROW_OPTIONS_BACK - ROW_MUSIC);
    screens::press(game, ALLEGRO_KEY_LEFT);
    EXPECT_EQ(game.menuScreen.getPage(), PAGE_MAIN);
    EXPECT_EQ(TestWorkspace::readFile(file), game.configText());
    EXPECT_NE(game.configText().find("[music_volume]\n9\n"), std::string::npos);
    EXPECT_TRUE(game.menuScreen.getMessage().empty()) << game.menuScreen.getMessage();

    // The temporary file's place is taken: not saved, said so, the old file whole, the new
    // key in force for this run.
    TestWorkspace::writeFile(file, marker);
    std::filesystem::create_directory(file + ".tmp");
    openPage(game, PAGE_SETUP, 6);
    screens::press(game, ALLEGRO_KEY_ENTER);
    screens::press(game, ALLEGRO_KEY_V);
    screens::press(game, ALLEGRO_KEY_LEFT);
    EXPECT_EQ(game.menuScreen.getPage(), PAGE_MAIN);
    EXPECT_EQ(game.menuScreen.getMessage(), "SETTINGS NOT SAVED: config.cfg.tmp: Is a directory");
    EXPECT_EQ(TestWorkspace::readFile(file), marker);
    EXPECT_EQ(game.getKeyFire3(), ALLEGRO_KEY_V);
    game.step(); // the message is drawn under the main page's rows
    std::filesystem::remove(file + ".tmp");

    openPage(game, PAGE_OPTIONS, 0);
    EXPECT_TRUE(game.menuScreen.getMessage().empty()) << "opening a page clears the message";
    restoreSettings(game);
    game.writeConfig(file);
    game.menuScreen.showMainPage();
}

// A config.cfg that could not be read at the start (not permitted, too large, no regular file)
// may hold the player's settings: a change on a page is not written over it, and the menu says
// why. The same for a read-only one, and a replay writes none at all: its settings are the
// recording's.
TEST(SettingsFile, AFileThatMayNotBeReplacedIsLeftAsItIs) {
    TestGame& game = TestGame::get();
    restoreSettings(game);
    const std::string file = TestWorkspace::root() + "config.cfg";
    const char* marker = "[screen_resolution] 2 [fullscreen] 0 [debug] 1";
    QV_RunRecord recording;
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    } cases[] = {
        {"unreadable at start", [&game] { game.configUnreadable = "larger than 64 KB"; },
         "SETTINGS NOT SAVED: config.cfg: larger than 64 KB"},
        {"read-only",
         [&file] {
             std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::group_read);
         },
         "SETTINGS NOT SAVED: config.cfg: the file is read-only"},
        {"a replay", [&game, &recording] { game.run.replay = &recording; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorkspace::writeFile(file, marker);
        c.arrange();
        openPage(game, PAGE_OPTIONS, ROW_SOUND);
        screens::press(game, ALLEGRO_KEY_LEFT);
        moveCursor(game, ROW_OPTIONS_BACK - ROW_SOUND);
        testing::internal::CaptureStderr();
        screens::press(game, ALLEGRO_KEY_ENTER);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(game.menuScreen.getPage(), PAGE_MAIN);
        EXPECT_EQ(game.menuScreen.getMessage(), c.message);
        EXPECT_EQ(game.getSoundVolume(), QV_Game::MAX_VOLUME - 1) << "the change holds for this run";
        EXPECT_EQ(TestWorkspace::readFile(file), marker);
        EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
        game.configUnreadable.clear();
        game.run.replay = nullptr;
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        restoreSettings(game);
    }
    game.writeConfig(file);
}
