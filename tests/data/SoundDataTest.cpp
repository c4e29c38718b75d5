// The generated sounds and menu music: each loads through the engine, has a length that suits
// how often it plays, is audible without reaching full scale, carries no DC offset and fades
// in and out; the music loops without a jump or a gap at its seam.
#include "EngineApp.h"
#include "QV_Sample.h"
#include "TestWorkspace.h"

#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    {"sounds/cannon1.ogg", 1, 0.05, 0.25, 0.55f},
    {"sounds/cannon2.ogg", 1, 0.05, 0.30, 0.5f},
    {"sounds/cannon3.ogg", 1, 0.10, 0.30, 0.5f},
    {"sounds/cannon4.ogg", 1, 0.05, 0.15, 0.5f},
    {"sounds/cannon5.ogg", 1, 0.02, 0.09, 0.5f},
    {"sounds/cannon6.ogg", 1, 0.15, 0.50, 0.5f},
    {"sounds/metal_hit.ogg", 1, 0.05, 0.20, 0.5f},
    {"sounds/shield_hit.ogg", 1, 0.10, 0.60, 0.6f},
    {"sounds/menu.ogg", 1, 0.02, 0.12, 0.5f},
    {"sounds/explosion_small.ogg", 1, 0.3, 0.8, 0.5f},
    {"sounds/explosion_medium.ogg", 1, 0.6, 1.2, 0.5f},
    {"sounds/explosion_large.ogg", 1, 1.2, 2.5, 0.55f},
    {"sounds/enemy_fire.ogg", 1, 0.05, 0.15, 0.3f},
    {"sounds/purchase.ogg", 1, 0.2, 0.6, 0.5f},
    {"sounds/wave_end.ogg", 1, 0.8, 2.0, 0.5f},
    {"sounds/game_over.ogg", 1, 1.5, 3.0, 0.5f},
    {"musics/menu.ogg", 2, 60.0, 120.0, 0.5f},
};
// clang-format on

constexpr int WEAPONS = 7; // the first rows of SOUNDS, in catalogue order
constexpr unsigned RATE = 44100;
constexpr float AUDIBLE_RMS = 0.01f; // about -40 dB: clearly not silent
constexpr float MAX_DC = 0.002f;     // mean of a channel
// A first or last sample above this would click. The sounds fade from and to zero; the
// codec smears a trace of each attack into the first frames.
constexpr float SILENT_EDGE = 0.02f;
constexpr double SEAM_WINDOW = 0.25; // seconds either side of the music's seam
// Two shots are told apart by ear when their lengths or their brightness differ by this
// share.
constexpr double TELL_APART = 1.15;
constexpr std::size_t BRIGHTNESS_WINDOW = 441; // frames: 10 ms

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
    // Zero crossings per second, each 10 ms weighed by its energy: the pitch of a tone, the
    // brightness of a noise.
    double brightness() const {
        double crossings = 0.0;
        double energy = 0.0;
        for (std::size_t start = 0; start + BRIGHTNESS_WINDOW <= values.size(); start += BRIGHTNESS_WINDOW) {
            double e = 0.0;
            int z = 0;
            for (std::size_t i = start; i < start + BRIGHTNESS_WINDOW; ++i) {
                e += double(values[i]) * values[i];
                z += i > start && (values[i] < 0.0f) != (values[i - 1] < 0.0f) ? 1 : 0;
            }
            crossings += e * z;
            energy += e;
        }
        return crossings / energy * RATE / BRIGHTNESS_WINDOW;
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

// The larger of a / b and b / a.
double ratio(double a, double b) {
    return a > b ? a / b : b / a;
}

std::vector<Channel> load(const char* file) {
    QV_Sample sound(TestWorkspace::dataDir() + file, EngineApp::get().getAudio(), nullptr);
    EXPECT_EQ(al_get_sample_depth(sound.getSample()), ALLEGRO_AUDIO_DEPTH_INT16);
    EXPECT_EQ(al_get_sample_frequency(sound.getSample()), RATE);
    std::vector<Channel> channels = decode(sound.getSample());
    // The engine keeps what it loads for the life of the program; a test lets it go.
    al_destroy_sample(sound.getSample());
    return channels;
}

// The first channel of each weapon's shot, in catalogue order.
std::vector<Channel> weaponShots() {
    std::vector<Channel> shots;
    for (int i = 0; i < WEAPONS; ++i) {
        shots.push_back(load(SOUNDS[i].file)[0]);
    }
    return shots;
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

TEST(WeaponShots, EachIsTellApartFromTheOthers) {
    const std::vector<Channel> shots = weaponShots();
    for (int a = 0; a < WEAPONS; ++a) {
        for (int b = a + 1; b < WEAPONS; ++b) {
            const double lengths = ratio(shots[a].values.size(), shots[b].values.size());
            const double brightness = ratio(shots[a].brightness(), shots[b].brightness());
            EXPECT_TRUE(lengths > TELL_APART || brightness > TELL_APART)
                << "cannon" << a << " and cannon" << b << " differ by " << lengths << " in length and by "
                << brightness << " in brightness";
        }
    }
}

TEST(WeaponShots, ShellIsTheDeepestAndFlameTheShortest) {
    constexpr int FLAME = 5;
    constexpr int SHELL = 6;
    const std::vector<Channel> shots = weaponShots();
    for (int i = 0; i < WEAPONS; ++i) {
        SCOPED_TRACE(SOUNDS[i].file);
        if (i != SHELL) {
            EXPECT_LT(shots[SHELL].brightness(), shots[i].brightness());
        }
        if (i != FLAME) {
            EXPECT_LT(shots[FLAME].values.size(), shots[i].values.size());
        }
    }
}

// A shot's weight: its energy over its first 100 ms, in all and below about 200 Hz.
struct Weight {
    double all;
    double low;
};
Weight weightOf(const Channel& shot) {
    constexpr std::size_t WINDOW = RATE / 10;
    // A one-pole low-pass at 200 Hz.
    const double k = 1.0 - std::exp(-2.0 * M_PI * 200.0 / RATE);
    double lowState = 0.0;
    Weight w{0.0, 0.0};
    for (std::size_t i = 0; i < WINDOW && i < shot.values.size(); ++i) {
        lowState += k * (shot.values[i] - lowState);
        w.all += double(shot.values[i]) * shot.values[i];
        w.low += lowState * lowState;
    }
    return w;
}

TEST(WeaponShots, NoDearerCannonSoundsThinnerThanTheBasicOne) {
    const std::vector<Channel> shots = weaponShots();
    const Weight basic = weightOf(shots[0]);
    for (int i = 1; i < WEAPONS; ++i) {
        const Weight w = weightOf(shots[i]);
        EXPECT_GE(w.all, basic.all) << "cannon" << i << ": quieter than the basic cannon";
        EXPECT_GT(w.low, basic.low) << "cannon" << i << ": less body than the basic cannon";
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

// The fight's music loops sample for sample: its last sample leads into its first without a
// jump, and the bars either side of the seam sound at about the same level.
TEST(PlayMusic, LastsOverNinetySecondsAndLoopsWithoutAClickOrALevelJump) {
    const double BAR_SECONDS = 60.0 / 118.0 * 4.0;
    const std::vector<Channel> channels = load("musics/play.ogg");
    ASSERT_EQ(channels.size(), 2u);
    const std::size_t bar = static_cast<std::size_t>(BAR_SECONDS * RATE);
    for (const Channel& channel : channels) {
        const std::vector<float>& v = channel.values;
        EXPECT_GE(static_cast<double>(v.size()) / RATE, 90.0);
        EXPECT_LT(std::fabs(channel.peak()), 0.5f);
        EXPECT_LT(std::fabs(v.back() - v.front()), SILENT_EDGE) << "a click at the seam";
        const double before = channel.rms(v.size() - bar, v.size());
        const double after = channel.rms(0, bar);
        EXPECT_LT(std::fabs(20.0 * std::log10(after / before)), 3.0) << "the level jumps at the seam";
    }
}
