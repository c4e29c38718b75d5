// The sound pool: 14 instances shared by every sample, the lowest idle one taken first, a
// sound dropped when all are busy, and each sample answering only for its own instance. Music
// streamed beside the pool: once or looping, restarted, held by a pause.
#include "EngineApp.h"
#include "OggPages.h"
#include "QV_Audio.h"
#include "QV_Sample.h"
#include "QV_Stream.h"
#include "SoundFixture.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {
constexpr int POOL = 14;

void stopAll(QV_Audio* audio) {
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        al_stop_sample_instance(audio->getSoundInstance(i));
    }
}

// Waits until `done()` holds, for at most `seconds`: the mixer and the decoding thread run at
// their own pace on a busy machine. Whether it came to hold.
template <class Done> bool waitFor(double seconds, Done done) {
    for (const double start = al_get_time(); !done() && al_get_time() - start < seconds;) {
        al_rest(0.01);
    }
    return done();
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}
} // namespace

class SoundPool : public testing::Test {
  protected:
    void SetUp() override {
        audio = EngineApp::get().getAudio();
        stopAll(audio);
    }
    void TearDown() override { stopAll(audio); }
    QV_Audio* audio = nullptr;
};

TEST_F(SoundPool, FifteenthSoundIsDroppedAfterProbingEveryInstance) {
    ASSERT_EQ(audio->getTotalSoundInstances(), POOL);
    QV_Sample source(SoundFixture::toneFile("long", 3.0f), audio, nullptr);
    std::vector<QV_Sample*> copies;
    for (int i = 0; i <= POOL; ++i) {
        copies.push_back(new QV_Sample("", audio, &source));
    }
    testing::internal::CaptureStdout();
    for (int i = 0; i < POOL; ++i) {
        copies[i]->play();
    }
    const std::string filling = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(filling, "-> "), POOL);
    // The i-th sound probes i busy instances before it finds the free one: 1 + 2 + ... + 14.
    EXPECT_EQ(countOf(filling, "\nplay "), POOL * (POOL + 1) / 2);
    EXPECT_NE(filling.find("-> 13 ["), std::string::npos);

    testing::internal::CaptureStdout();
    copies[POOL]->play();
    const std::string dropped = testing::internal::GetCapturedStdout();
    EXPECT_EQ(dropped, [] {
        std::string probes;
        for (int i = 0; i < POOL; ++i) {
            probes += "\nplay ";
        }
        return probes;
    }());
    EXPECT_FALSE(copies[POOL]->isPlaying());
    for (int i = 0; i < POOL; ++i) {
        EXPECT_TRUE(copies[i]->isPlaying()) << i;
    }
    for (QV_Sample* copy : copies) {
        delete copy;
    }
}

TEST_F(SoundPool, InstanceTakenOverBySomeoneElseNoLongerCounts) {
    QV_Sample shortTone(SoundFixture::toneFile("short", 0.05f), audio, nullptr);
    QV_Sample longTone(SoundFixture::toneFile("other", 3.0f), audio, nullptr);
    EXPECT_FALSE(shortTone.isPlaying()); // never played
    testing::internal::CaptureStdout();
    shortTone.play();
    EXPECT_TRUE(shortTone.isPlaying());
    // The 50-ms tone ends within a few of the mixer's periods; a busy machine may take longer,
    // so wait for it with a generous limit rather than a fixed time.
    for (const double start = al_get_time(); shortTone.isPlaying() && al_get_time() - start < 10;) {
        al_rest(0.01);
    }
    EXPECT_FALSE(shortTone.isPlaying());
    longTone.play(); // takes instance 0 again
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(trace, "-> 0 ["), 2);
    EXPECT_TRUE(longTone.isPlaying());
    EXPECT_FALSE(shortTone.isPlaying());
}

TEST_F(SoundPool, TwoCopiesOfOneTemplatePlayAtOnceOnTheirOwnInstances) {
    QV_Sample source(SoundFixture::toneFile("shared", 2.0f), audio, nullptr);
    QV_Sample first("", audio, &source);
    QV_Sample second("ignored/path.ogg", audio, &source);
    EXPECT_EQ(first.getSample(), source.getSample());
    testing::internal::CaptureStdout();
    first.play();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    second.play();
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_NE(trace.find("-> 0 ["), std::string::npos);
    EXPECT_NE(trace.find("-> 1 ["), std::string::npos);
}

class MusicStream : public SoundPool {
  protected:
    void TearDown() override {
        audio->releaseAll();
        SoundPool::TearDown();
    }
    static uint64_t played(QV_Sample& music) { return al_get_audio_stream_played_samples(music.getStream()); }
};

TEST_F(MusicStream, PlaysBesideTheWholePoolWithOneProbe) {
    QV_Sample music(SoundFixture::toneFile("music", 3.0f), audio, QV_Audio::MUSIC);
    ASSERT_NE(music.getStream(), nullptr);
    EXPECT_EQ(music.getSample(), nullptr) << "held compressed, not decoded";
    EXPECT_FALSE(music.isPlaying()) << "still until started";
    testing::internal::CaptureStdout();
    music.play();
    const std::string trace = testing::internal::GetCapturedStdout();
    char expected[96];
    std::snprintf(expected, sizeof expected, "\nplay -> %d [%p] = [%p]\n", POOL,
                  static_cast<void*>(music.getStream()), static_cast<void*>(music.getStream()));
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(music.isPlaying());

    // Every instance of the pool is still there for sounds.
    QV_Sample tone(SoundFixture::toneFile("beside-music", 3.0f), audio, nullptr);
    std::vector<QV_Sample*> copies;
    testing::internal::CaptureStdout();
    for (int i = 0; i < POOL; ++i) {
        copies.push_back(new QV_Sample("", audio, &tone));
        copies.back()->play();
    }
    const std::string sounds = testing::internal::GetCapturedStdout();
    EXPECT_NE(sounds.find("-> 0 ["), std::string::npos);
    EXPECT_NE(sounds.find("-> 13 ["), std::string::npos);
    for (QV_Sample* copy : copies) {
        EXPECT_TRUE(copy->isPlaying());
        delete copy;
    }
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicStream, PlayedOnceEndsLoopedGoesOnAndEitherRestartsFromTheBeginning) {
    QV_Sample shortPiece(SoundFixture::toneFile("short-music", 0.3f), audio, QV_Audio::MUSIC);
    testing::internal::CaptureStdout();
    shortPiece.play();
    EXPECT_TRUE(waitFor(10, [&] { return !shortPiece.isPlaying(); })) << "played once, it ends";
    shortPiece.loop();
    al_rest(1.0); // more than three times its length
    EXPECT_TRUE(shortPiece.isPlaying()) << "looped, it goes on past its end";
    shortPiece.stop();

    QV_Sample longPiece(SoundFixture::toneFile("long-music", 3.0f), audio, QV_Audio::MUSIC);
    ALLEGRO_AUDIO_STREAM* stream = longPiece.getStream();
    longPiece.loop();
    ASSERT_TRUE(waitFor(10, [&] { return al_get_audio_stream_position_secs(stream) > 1.0; }));
    longPiece.play();
    EXPECT_LT(al_get_audio_stream_position_secs(stream), 0.5) << "started again from its beginning";
    EXPECT_TRUE(longPiece.isPlaying());
    testing::internal::GetCapturedStdout();
}

TEST_F(MusicStream, HoldingKeepsItsPlaceAndAStopWhileHeldHolds) {
    QV_Sample music(SoundFixture::toneFile("held-music", 3.0f), audio, QV_Audio::MUSIC);
    testing::internal::CaptureStdout();
    music.loop();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(waitFor(10, [&] { return played(music) > 0; }));
    audio->holdAll();
    audio->holdAll(); // holding twice holds nothing more
    EXPECT_FALSE(music.isPlaying());
    const uint64_t at = played(music);
    al_rest(0.2);
    EXPECT_EQ(played(music), at) << "held where it was";
    audio->releaseAll();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(waitFor(10, [&] { return played(music) > at; })) << "goes on from there";

    audio->holdAll();
    music.stop();
    audio->releaseAll();
    EXPECT_FALSE(music.isPlaying()) << "stopped during the pause, it stays stopped after it";
}

// A piece of music of exactly 64 MB is read, one byte more is refused: a WAV of silence made
// to the size by its sample data (a file with a hole, written in no time).
TEST(MusicFiles, APieceOfUpTo64MegabytesIsRead) {
    constexpr uint32_t LIMIT = 64U * 1024 * 1024;
    constexpr uint32_t HEADER_BYTES = 44;
    const auto silence = [](const std::string& path, uint32_t bytes) {
        const auto le32 = [](uint32_t v) {
            return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        };
        const std::string format("\x01\x00\x01\x00", 4); // PCM, one channel
        const std::string frame("\x02\x00\x10\x00", 4);  // two bytes a frame, 16 bits a sample
        TestWorkspace::writeFile(path, "RIFF" + le32(bytes - 8) + "WAVEfmt " + le32(16) + format +
                                           le32(44100) + le32(88200) + frame + "data" +
                                           le32(bytes - HEADER_BYTES));
        std::filesystem::resize_file(path, bytes);
    };
    const struct {
        const char* name;
        uint32_t bytes;
        bool loaded;
    } cases[] = {
        {"exactly 64 MB", LIMIT, true},
        {"one byte over", LIMIT + 1, false},
    };
    EngineApp::get(); // the library and its decoders set up
    const std::string path = TestWorkspace::freshDir("music-size-limit") + "music.wav";
    for (const auto& c : cases) {
        silence(path, c.bytes);
        // Not attached to the mixer: nothing decodes it, also after the test has freed its bytes.
        QV_Stream music(path, nullptr);
        EXPECT_EQ(music.isLoaded(), c.loaded) << c.name;
    }
    std::filesystem::remove(path);
}

// Every file the decoder must not be given ends the program with what is wrong with it, a sound
// and a piece of music alike: nothing reaches the library's memory file empty (which it aborts
// on) or its Ogg decoder damaged (which it may divide by zero on or, for music cut short, loop
// on for ever at the end).
TEST(SoundFiles, MissingEmptyOrDamagedSoundStopsTheProgramNamingIt) {
    QV_Audio* audio = EngineApp::get().getAudio();
    const std::string sound = TestWorkspace::readFile(TestWorkspace::dataDir() + "sounds/menu.ogg");
    const std::string playMusic = TestWorkspace::readFile(TestWorkspace::dataDir() + "musics/play.ogg");
    const std::vector<OggPages::Page> soundPages = OggPages::of(sound);
    std::string setupDamaged = sound;
    setupDamaged[soundPages[1].begin + soundPages[1].header + 684] ^= 0x04;
    const struct Case {
        const char* name;
        const char* file;
        std::string contents; // none: no file at all
        const char* problem;  // the message after "File '<path>' ", a regular expression
    } cases[] = {
        {"missing", "none.ogg", "", "not found!"},
        {"empty", "empty.ogg", "", "has bad data \\(the file is empty\\)!"},
        {"text in its place", "text.ogg", "not a sound at all, only text in its place\n",
         "has bad data \\(page 1 is cut short or not a page\\)!"},
        {"cut inside its third page", "cut.ogg", playMusic.substr(0, 4500),
         "has bad data \\(page 3 is cut short\\)!"},
        {"cut at a page's end", "cut-page.ogg", sound.substr(0, soundPages[1].end()),
         "has bad data \\(the file is cut short\\)!"},
        {"a setup header the decoder divides by zero on", "setup.ogg", OggPages::resealed(setupDamaged),
         "has bad data \\(setup header: codebook 12 does not make a complete code\\)!"},
        {"an empty file of another format", "empty.wav", "", "has bad data \\(the file is empty\\)!"},
    };
    const std::string folder = TestWorkspace::freshDir("damaged-sounds");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.file;
        if (std::string(c.name) != "missing") {
            TestWorkspace::writeFile(path, c.contents);
        }
        // The child of the death test makes a workspace of its own: the folder is not compared.
        const std::string message = "File '[^']*/damaged-sounds/" + std::string(c.file) + "' " + c.problem;
        EXPECT_FATAL_ERROR(QV_Sample sample(path, audio, nullptr), message);
        EXPECT_FATAL_ERROR(QV_Sample music(path, audio, QV_Audio::MUSIC), message);
    }
}

// A piece that holds no sound at all, looped, would have the decoding thread rewind it for ever
// for the next fragment, and the program could never end.
TEST(SoundFiles, MusicWithoutSoundIsRefused) {
    QV_Audio* audio = EngineApp::get().getAudio();
    const std::string silent = SoundFixture::toneFile("no-sound", 0.0f);
    EXPECT_FATAL_ERROR(QV_Sample music(silent, audio, QV_Audio::MUSIC),
                       "File '[^']*/no-sound\\.wav' has bad data \\(it holds no sound\\)!");
}

// Once the sound is set up, the library's shutdown that exit() runs can block for minutes (the
// voice detached from its driver's thread): a fatal error ends the process without it. An exit
// handler registered here would change the status to 7 if it ran.
TEST(SoundFiles, FatalErrorWithSoundPlayingSkipsTheLibraryShutdown) {
    QV_Audio* audio = EngineApp::get().getAudio();
    const std::string tone = SoundFixture::toneFile("fatal-while-playing", 2.0f);
    EXPECT_FATAL_ERROR(QV_Sample playing(tone, audio, nullptr); playing.play(); std::atexit([] { _exit(7); });
                       QV_Sample missing("data/sounds/none.ogg", audio, nullptr),
                       "File 'data/sounds/none.ogg' not found!");
}

// Without a sound device (a driver name that cannot open), set-up stops at its first step with
// one line on standard error, and every later call is a silent no-op: a follow-up call on the
// failed step would abort the process under Allegro's checks. Run in a child process of its
// own, which starts the sound library afresh.
TEST(SoundOff, FailedSetUpLeavesAnEmptyPoolThatPlaysNothing) {
    EXPECT_EXIT(
        {
            // The driver list is read once, when the sound library first starts: set first.
            setenv("ALSOFT_DRIVERS", "doesnotexist", 1);
            al_init();
            al_init_acodec_addon();
            QV_Audio silent(nullptr, POOL, 1);
            if (silent.isOn() || silent.getTotalSoundInstances() != 0) {
                std::exit(2);
            }
            // Sounds and music still load, and a damaged one is still found out (SoundFiles).
            const std::string tone = SoundFixture::toneFile("silent", 0.5f);
            QV_Sample sample(tone, &silent, nullptr);
            QV_Sample copy("", &silent, &sample);
            QV_Sample music(tone, &silent, QV_Audio::MUSIC);
            testing::internal::CaptureStdout();
            sample.play();
            copy.play();
            music.play();
            music.loop();
            silent.holdAll();
            silent.releaseAll();
            music.updateGain();
            if (!testing::internal::GetCapturedStdout().empty()) {
                std::exit(4);
            }
            std::exit(sample.isPlaying() || copy.isPlaying() || music.isPlaying() ? 3 : 0);
        },
        testing::ExitedWithCode(0),
        "^Sound is off: no sound device \\(the audio driver failed to start\\)\n$");
}
