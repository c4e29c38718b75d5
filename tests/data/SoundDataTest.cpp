// The generated sounds and menu music: each loads through the engine, has a length that suits
// how often it plays, is audible without reaching full scale, carries no DC offset and fades
// in and out; the music loops without a jump at its seam; makedata writes the same bytes on
// every run.
#include "EngineApp.h"
#include "QV_Sample.h"
#include "TestWorkspace.h"

#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct SoundCase {
    const char* file; // under the data folder
    unsigned channels;
    // Seconds. A weapon's upper bound keeps a stream of its shots from filling the pool of
    // 14 sounds: FLAME fires every frame, PLASMA every second frame.
    double minSeconds;
    double maxSeconds;
    float maxPeak; // share of full scale: room for the other sounds played with it
};

// clang-format off
const SoundCase SOUNDS[] = {
    {"sounds/cannon0.ogg", 1, 0.10, 0.40, 0.5f},
    {"sounds/cannon1.ogg", 1, 0.05, 0.25, 0.5f},
    {"sounds/cannon2.ogg", 1, 0.05, 0.30, 0.5f},
    {"sounds/cannon3.ogg", 1, 0.10, 0.30, 0.5f},
    {"sounds/cannon4.ogg", 1, 0.05, 0.15, 0.4f},
    {"sounds/cannon5.ogg", 1, 0.02, 0.08, 0.4f},
    {"sounds/cannon6.ogg", 1, 0.15, 0.50, 0.5f},
    {"sounds/metal_hit.ogg", 1, 0.05, 0.20, 0.5f},
    {"sounds/shield_hit.ogg", 1, 0.10, 0.60, 0.6f},
    {"sounds/menu.ogg", 1, 0.02, 0.12, 0.5f},
    {"musics/menu.ogg", 2, 60.0, 120.0, 0.5f},
};
// clang-format on

constexpr unsigned RATE = 44100;
constexpr float AUDIBLE_RMS = 0.01f; // about -40 dB: clearly not silent
constexpr float MAX_DC = 0.002f;     // mean of a channel
// A first or last sample above this would click. The sounds fade from and to zero; the
// codec smears a trace of each attack into the first frames.
constexpr float SILENT_EDGE = 0.02f;
constexpr double SEAM_WINDOW = 0.25; // seconds either side of the music's seam

// One decoded channel as floats (full scale 1).
struct Channel {
    std::vector<float> values;
    float peak() const {
        float p = 0.0f;
        for (float v : values) {
            p = std::max(p, std::fabs(v));
        }
        return p;
    }
    float mean() const {
        double sum = 0.0;
        for (float v : values) {
            sum += v;
        }
        return static_cast<float>(sum / values.size());
    }
    float rms(std::size_t from, std::size_t to) const {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            sum += double(values[i]) * values[i];
        }
        return static_cast<float>(std::sqrt(sum / (to - from)));
    }
};

std::vector<Channel> decode(ALLEGRO_SAMPLE* sample) {
    const unsigned channels = al_get_channel_count(al_get_sample_channels(sample));
    const unsigned frames = al_get_sample_length(sample);
    std::vector<Channel> out(channels);
    const auto* data = static_cast<const std::int16_t*>(al_get_sample_data(sample));
    for (unsigned c = 0; c < channels; ++c) {
        out[c].values.resize(frames);
        for (unsigned i = 0; i < frames; ++i) {
            out[c].values[i] = data[i * channels + c] / 32768.0f;
        }
    }
    return out;
}

std::vector<Channel> load(const char* file) {
    QV_Sample sound(TestWorkspace::dataDir() + file, EngineApp::get().getAudio(), nullptr);
    EXPECT_EQ(al_get_sample_depth(sound.getSample()), ALLEGRO_AUDIO_DEPTH_INT16);
    EXPECT_EQ(al_get_sample_frequency(sound.getSample()), RATE);
    return decode(sound.getSample());
}

std::string shellQuoted(const std::string& s) {
    return "'" + s + "'";
}
} // namespace

TEST(GeneratedSounds, DecodeWithTheirLengthAndChannels) {
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.file);
        const std::vector<Channel> channels = load(c.file);
        ASSERT_EQ(channels.size(), c.channels);
        const double seconds = static_cast<double>(channels[0].values.size()) / RATE;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

TEST(GeneratedSounds, AudibleBelowTheirPeakWithoutOffset) {
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.file);
        for (const Channel& channel : load(c.file)) {
            EXPECT_GT(channel.rms(0, channel.values.size()), AUDIBLE_RMS);
            EXPECT_LE(channel.peak(), c.maxPeak);
            EXPECT_LT(std::fabs(channel.mean()), MAX_DC);
        }
    }
}

TEST(GeneratedSounds, StartAndEndAtRest) {
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.file);
        for (const Channel& channel : load(c.file)) {
            EXPECT_LT(std::fabs(channel.values.front()), SILENT_EDGE);
            EXPECT_LT(std::fabs(channel.values.back()), SILENT_EDGE);
        }
    }
}

TEST(GeneratedSounds, EveryWeaponHasItsOwnSound) {
    std::vector<std::string> shots;
    for (int i = 0; i < 7; ++i) {
        shots.push_back(
            TestWorkspace::readFile(TestWorkspace::dataDir() + "sounds/cannon" + std::to_string(i) + ".ogg"));
        ASSERT_FALSE(shots.back().empty()) << "cannon" << i;
    }
    for (std::size_t a = 0; a < shots.size(); ++a) {
        for (std::size_t b = a + 1; b < shots.size(); ++b) {
            EXPECT_NE(shots[a], shots[b]) << "cannon" << a << " and cannon" << b;
        }
    }
}

TEST(MenuMusic, LoopsWithoutAJumpOrAGapAtItsSeam) {
    const std::size_t window = static_cast<std::size_t>(SEAM_WINDOW * RATE);
    for (const Channel& channel : load("musics/menu.ogg")) {
        const std::vector<float>& v = channel.values;
        EXPECT_LT(std::fabs(v.back() - v.front()), SILENT_EDGE);
        // Music goes on at both sides of the seam: no silence that the replay would expose.
        EXPECT_GT(channel.rms(v.size() - window, v.size()), AUDIBLE_RMS / 4);
        EXPECT_GT(channel.rms(0, window), AUDIBLE_RMS / 4);
    }
}

TEST(SoundGeneration, TwoRunsWriteTheSameBytes) {
    // The build has run makedata once already; a second run into a fresh folder must agree.
    const std::string fresh = TestWorkspace::freshDir("makedata-sounds");
    const std::string command = shellQuoted(OUTPOST_MAKEDATA_EXE) + " " + shellQuoted(fresh) + " " +
                                shellQuoted(OUTPOST_GLYPH_FONT) + " " + shellQuoted(OUTPOST_GLYPH_FONT_MONO) +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.file);
        const std::string built = TestWorkspace::readFile(TestWorkspace::dataDir() + c.file);
        ASSERT_FALSE(built.empty());
        EXPECT_TRUE(TestWorkspace::readFile(fresh + c.file) == built);
    }
}
