#include "audio/MusicMaker.h"

#include "Prng.h"
#include "audio/Filter.h"
#include "audio/Instruments.h"
#include "audio/OggWriter.h"
#include "audio/Oscillator.h"
#include "audio/Reverb.h"
#include "audio/Synth.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {
using Drum = Instruments::Drum;

// Time: four beats a bar, everything placed on a grid of sixteenths; the tempo is the tune's.
constexpr int STEPS_PER_BAR = 16;
constexpr int MENU_BARS = 24;
constexpr int PLAY_BARS = 48;

// The file starts this long before the first downbeat, so that its seam falls where the
// last bar's notes have died away and the first bar's have not begun.
constexpr double SEAM_LEAD = 0.03;
constexpr float MUSIC_QUALITY = 0.3f;

// Playing: small random shifts in time and strength, as a band would play.
constexpr double TIMING_JITTER = 0.004;  // seconds either way
constexpr double VELOCITY_JITTER = 0.12; // share of the level either way

// Levels, pans (-1 left to 1 right) and reverb sends of the parts.
struct Part {
    float level;
    float pan;
    float send;
};
constexpr Part PAD = {0.13f, 0.0f, 0.35f};
constexpr float PAD_PANS[4] = {-0.6f, 0.6f, -0.25f, 0.25f}; // of the four notes of a chord
constexpr Part LUTE = {0.42f, -0.30f, 0.40f};
constexpr Part FLUTE = {0.12f, 0.15f, 0.50f};
constexpr Part BASS = {0.30f, 0.0f, 0.05f};
constexpr Part DOUM = {0.40f, 0.0f, 0.15f};
constexpr Part TEK = {0.22f, 0.25f, 0.25f};
constexpr Part KA = {0.09f, 0.30f, 0.25f}; // the soft in-between tek
constexpr Part SHAKER = {0.07f, -0.45f, 0.20f};
constexpr Part ZIL = {0.05f, 0.40f, 0.60f};
// The flute's echoes: a dotted eighth apart, to the left and then back to the right.
constexpr int ECHO_STEPS = 3;
constexpr float ECHO_GAINS[] = {0.30f, 0.12f};
constexpr float ECHO_PANS[] = {-0.6f, 0.5f};
// The room.
constexpr double ROOM_FEEDBACK = 0.82;
constexpr double ROOM_DAMPING = 0.35;
constexpr int ROOM_SPREAD = 23; // frames between the left and the right room
constexpr float ROOM_LEVEL = 0.9f;
constexpr double ROOM_TAIL = 4.0; // seconds: the room's echoes have died away by then
// Desert wind: band-passed noise whose centre drifts slowly, a whole number of times per loop.
constexpr float WIND_LEVEL = 0.035f;
constexpr double WIND_CENTRE = 450.0; // Hz
constexpr double WIND_SWING = 250.0;  // Hz either way
constexpr int WIND_CYCLES = 3;        // drifts per loop
constexpr double WIND_Q = 0.9;

// The chords, as MIDI notes: a four-note pad voicing (also the lute's arpeggio), the bass
// root and fifth.
struct Chord {
    int pad[4];
    int root;
    int fifth;
};
constexpr Chord D = {{50, 54, 57, 62}, 38, 45};
constexpr Chord CM = {{48, 55, 60, 63}, 36, 43};
constexpr Chord EB = {{51, 55, 58, 63}, 39, 46};
constexpr Chord GM = {{50, 55, 58, 62}, 43, 38};

enum class Drums { None, Light, Full, Fill };

// The arrangement, bar by bar.
struct Bar {
    const Chord* chord;
    float pad;  // level of the pad in this bar
    float lute; // level of the lute: it leads where the flute is silent
    bool bass;
    Drums drums;
    bool zil; // finger cymbals on the downbeat
};
// The menu's tune: intro, theme, second theme, outro that leads back.
// clang-format off
const Bar MENU_ARRANGEMENT[MENU_BARS] = {
    {&D, 1.0f, 1.4f, false, Drums::None, true}, {&D, 1.0f, 1.4f, false, Drums::None, false},
    {&EB, 1.0f, 1.4f, false, Drums::Light, false}, {&D, 1.0f, 1.4f, false, Drums::Light, false},
    {&D, 0.8f, 1.0f, true, Drums::Full, true}, {&CM, 0.8f, 1.0f, true, Drums::Full, false},
    {&GM, 0.8f, 1.0f, true, Drums::Full, false}, {&D, 0.8f, 1.0f, true, Drums::Full, false},
    {&GM, 0.8f, 1.0f, true, Drums::Full, false}, {&EB, 0.8f, 1.0f, true, Drums::Full, false},
    {&CM, 0.8f, 1.0f, true, Drums::Full, false}, {&D, 0.8f, 1.0f, true, Drums::Fill, false},
    {&GM, 0.9f, 1.0f, true, Drums::Full, true}, {&GM, 0.9f, 1.0f, true, Drums::Full, false},
    {&D, 0.9f, 1.0f, true, Drums::Full, false}, {&D, 0.9f, 1.0f, true, Drums::Full, false},
    {&EB, 0.9f, 1.0f, true, Drums::Full, false}, {&EB, 0.9f, 1.0f, true, Drums::Full, false},
    {&CM, 0.9f, 1.0f, true, Drums::Full, false}, {&D, 0.9f, 1.0f, true, Drums::Fill, false},
    {&D, 1.0f, 1.4f, true, Drums::Full, true}, {&EB, 1.0f, 1.4f, true, Drums::Full, false},
    {&D, 1.0f, 1.4f, false, Drums::Light, false}, {&D, 1.0f, 1.4f, false, Drums::Light, false},
};

// The fight's tune, twice as long: drums and bass throughout, the two themes twice with a
// lute-led middle between them, and an outro whose fill rolls back into the intro.
const Bar PLAY_ARRANGEMENT[PLAY_BARS] = {
    {&D, 0.7f, 1.3f, true, Drums::Light, true}, {&D, 0.7f, 1.3f, true, Drums::Full, false},
    {&EB, 0.7f, 1.3f, true, Drums::Full, false}, {&D, 0.7f, 1.3f, true, Drums::Fill, false},
    {&D, 0.7f, 1.0f, true, Drums::Full, true}, {&CM, 0.7f, 1.0f, true, Drums::Full, false},
    {&GM, 0.7f, 1.0f, true, Drums::Full, false}, {&D, 0.7f, 1.0f, true, Drums::Full, false},
    {&GM, 0.7f, 1.0f, true, Drums::Full, false}, {&EB, 0.7f, 1.0f, true, Drums::Full, false},
    {&CM, 0.7f, 1.0f, true, Drums::Full, false}, {&D, 0.7f, 1.0f, true, Drums::Fill, false},
    {&GM, 0.8f, 1.0f, true, Drums::Full, true}, {&GM, 0.8f, 1.0f, true, Drums::Full, false},
    {&D, 0.8f, 1.0f, true, Drums::Full, false}, {&D, 0.8f, 1.0f, true, Drums::Full, false},
    {&EB, 0.8f, 1.0f, true, Drums::Full, false}, {&EB, 0.8f, 1.0f, true, Drums::Full, false},
    {&CM, 0.8f, 1.0f, true, Drums::Full, false}, {&D, 0.8f, 1.0f, true, Drums::Fill, false},
    {&D, 0.9f, 1.6f, true, Drums::Full, true}, {&EB, 0.9f, 1.6f, true, Drums::Full, false},
    {&D, 0.9f, 1.6f, true, Drums::Full, false}, {&CM, 0.9f, 1.6f, true, Drums::Full, false},
    {&GM, 0.9f, 1.6f, true, Drums::Full, false}, {&EB, 0.9f, 1.6f, true, Drums::Full, false},
    {&CM, 0.9f, 1.6f, true, Drums::Full, false}, {&D, 0.9f, 1.6f, true, Drums::Fill, false},
    {&D, 0.7f, 1.0f, true, Drums::Full, true}, {&CM, 0.7f, 1.0f, true, Drums::Full, false},
    {&GM, 0.7f, 1.0f, true, Drums::Full, false}, {&D, 0.7f, 1.0f, true, Drums::Full, false},
    {&GM, 0.7f, 1.0f, true, Drums::Full, false}, {&EB, 0.7f, 1.0f, true, Drums::Full, false},
    {&CM, 0.7f, 1.0f, true, Drums::Full, false}, {&D, 0.7f, 1.0f, true, Drums::Fill, false},
    {&GM, 0.8f, 1.0f, true, Drums::Full, true}, {&GM, 0.8f, 1.0f, true, Drums::Full, false},
    {&D, 0.8f, 1.0f, true, Drums::Full, false}, {&D, 0.8f, 1.0f, true, Drums::Full, false},
    {&EB, 0.8f, 1.0f, true, Drums::Full, false}, {&EB, 0.8f, 1.0f, true, Drums::Full, false},
    {&CM, 0.8f, 1.0f, true, Drums::Full, false}, {&D, 0.8f, 1.0f, true, Drums::Fill, false},
    {&D, 0.7f, 1.3f, true, Drums::Full, true}, {&EB, 0.7f, 1.3f, true, Drums::Full, false},
    {&D, 0.7f, 1.3f, true, Drums::Full, false}, {&D, 0.7f, 1.3f, true, Drums::Fill, false},
};
// clang-format on

// The flute's tune: bar, first sixteenth, length in sixteenths, MIDI note.
struct Note {
    int bar;
    int step;
    int steps;
    int midi;
};
// clang-format off
const Note MELODY[] = {
    // First theme: a falling answer to each chord, closing on the home note.
    {4, 0, 6, 69}, {4, 6, 2, 70}, {4, 8, 4, 69}, {4, 12, 2, 67}, {4, 14, 2, 66},
    {5, 0, 6, 67}, {5, 6, 2, 66}, {5, 8, 8, 63},
    {6, 0, 4, 62}, {6, 4, 2, 63}, {6, 6, 2, 66}, {6, 8, 4, 67}, {6, 12, 2, 69}, {6, 14, 2, 70},
    {7, 0, 12, 69},
    {8, 0, 6, 74}, {8, 6, 2, 72}, {8, 8, 4, 70}, {8, 12, 2, 69}, {8, 14, 2, 70},
    {9, 0, 4, 67}, {9, 4, 4, 70}, {9, 8, 2, 69}, {9, 10, 2, 67}, {9, 12, 2, 66}, {9, 14, 2, 67},
    {10, 0, 6, 63}, {10, 6, 2, 66}, {10, 8, 4, 67}, {10, 12, 2, 66}, {10, 14, 2, 63},
    {11, 0, 14, 62},
    // Second theme: higher, leaning on the flat second before it settles.
    {12, 2, 2, 74}, {12, 4, 2, 75}, {12, 6, 2, 74}, {12, 8, 4, 72}, {12, 12, 4, 70},
    {13, 0, 2, 72}, {13, 2, 2, 70}, {13, 4, 4, 69}, {13, 8, 8, 67},
    {14, 0, 4, 66}, {14, 4, 2, 67}, {14, 6, 2, 69}, {14, 8, 2, 70}, {14, 10, 2, 72}, {14, 12, 4, 74},
    {15, 0, 4, 75}, {15, 4, 12, 74},
    {16, 0, 6, 79}, {16, 6, 2, 78}, {16, 8, 4, 75}, {16, 12, 4, 74},
    {17, 0, 4, 72}, {17, 4, 4, 70}, {17, 8, 4, 67}, {17, 12, 4, 70},
    {18, 0, 6, 72}, {18, 6, 2, 70}, {18, 8, 4, 69}, {18, 12, 2, 67}, {18, 14, 2, 66},
    {19, 0, 2, 67}, {19, 2, 2, 66}, {19, 4, 4, 63}, {19, 8, 8, 62},
};
// clang-format on

// A stretch of the tune's bars played again later: bars `from` up to, not including, `to`
// of MELODY, starting at bar `at`.
struct Passage {
    int from;
    int to;
    int at;
};
const Passage MENU_PASSAGES[] = {{4, 20, 4}};
const Passage PLAY_PASSAGES[] = {{4, 20, 4}, {4, 20, 28}};

// Everything that makes one piece: its tempo, its bars and its tune, and how it is mixed.
struct Tune {
    int beatsPerMinute;
    int bars;
    const Bar* arrangement;
    const Passage* passages;
    int passageCount;
    std::uint64_t seed; // the humanising and the drum fills
    // Seconds of fade at both ends of the file. The menu restarts its music when it has
    // ended, a frame or so later, so its ends meet silence; the fight's music loops sample
    // for sample, so its ends join without a fade.
    double seamFade;
    float peak; // leaves headroom for the effects played over it
};
const Tune MENU_TUNE = {90, MENU_BARS, MENU_ARRANGEMENT, MENU_PASSAGES, 1, 1804, 0.01, 0.42f};
const Tune PLAY_TUNE = {118, PLAY_BARS, PLAY_ARRANGEMENT, PLAY_PASSAGES, 2, 2611, 0.0, 0.36f};

// The lute's arpeggios: which pad note (0 to 3) sounds on each eighth of a bar.
// clang-format off
const int ARPEGGIOS[][8] = {
    {0, 1, 2, 3, 2, 1, 2, 1},
    {0, 2, 1, 3, 2, 3, 1, 2},
    {0, 1, 2, 1, 3, 2, 1, 2},
    {0, 3, 2, 3, 1, 3, 2, 3},
};
// clang-format on

// Hand drums on the sixteenths of a bar: the maqsum rhythm (doum, tek, -, tek, doum, -,
// tek, -), the places where a soft ka may fall, and the shaker's accents.
constexpr int DOUM_STEPS[] = {0, 8};
constexpr int TEK_STEPS[] = {2, 6, 12};
constexpr int KA_STEPS[] = {4, 10, 14, 15};
constexpr double KA_CHANCE = 0.45;
constexpr float SHAKER_OFFBEAT = 0.55f; // level of the shaker between the eighths
constexpr int FILL_FROM_STEP = 8;       // a fill rolls teks over the bar's second half

// The stereo mix being built: dry channels and the send into the room, all circular, and
// the numbers that humanise the playing.
struct Mix {
    explicit Mix(const Tune& t)
        : tune(t), stepFrames(Synth::RATE * 60 / t.beatsPerMinute / 4), barFrames(stepFrames * STEPS_PER_BAR),
          loopFrames(barFrames * t.bars), stepSeconds(static_cast<double>(stepFrames) / Synth::RATE),
          left(loopFrames, 0.0f), right(loopFrames, 0.0f), send(loopFrames, 0.0f), rng(t.seed) {}
    const Bar& bar(int n) const { return tune.arrangement[n]; }

    const Tune& tune;
    const int stepFrames;
    const int barFrames;
    const int loopFrames;
    const double stepSeconds;
    Synth::Signal left;
    Synth::Signal right;
    Synth::Signal send;
    Prng rng;
};

// Places a note at `frame` with constant-power panning.
void place(Mix& mix, const Synth::Signal& note, int frame, float level, float pan, float send) {
    const double angle = (pan + 1.0) * M_PI / 4.0;
    Synth::mixInto(mix.left, note, frame, level * static_cast<float>(std::cos(angle)), true);
    Synth::mixInto(mix.right, note, frame, level * static_cast<float>(std::sin(angle)), true);
    Synth::mixInto(mix.send, note, frame, level * send, true);
}

void place(Mix& mix, const Synth::Signal& note, int frame, const Part& part, float gain) {
    place(mix, note, frame, part.level * gain, part.pan, part.send);
}

// A played onset: the grid position moved a little.
int onset(Mix& mix, int bar, int step) {
    const int jitter = static_cast<int>(mix.rng.bipolar() * TIMING_JITTER * Synth::RATE);
    return bar * mix.barFrames + step * mix.stepFrames + jitter;
}

// A played strength: a level a little off.
float velocity(Mix& mix) {
    return 1.0f + static_cast<float>(VELOCITY_JITTER) * mix.rng.bipolar();
}

void addPad(Mix& mix) {
    const int bars = mix.tune.bars;
    for (int bar = 0; bar < bars;) {
        const Bar& b = mix.bar(bar);
        // Bars of the same chord make one held chord; it rings on into the next chord,
        // which swells in over it.
        int held = 1;
        while (bar + held < bars && mix.bar(bar + held).chord == b.chord &&
               mix.bar(bar + held).pad == b.pad) {
            ++held;
        }
        const double hold = held * STEPS_PER_BAR * mix.stepSeconds;
        for (int n = 0; n < 4; ++n) {
            const Synth::Signal note = Instruments::pad(Instruments::frequencyOf(b.chord->pad[n]), hold);
            place(mix, note, bar * mix.barFrames, PAD.level * b.pad, PAD_PANS[n], PAD.send);
        }
        bar += held;
    }
}

void addLute(Mix& mix) {
    const int patterns = static_cast<int>(sizeof ARPEGGIOS / sizeof ARPEGGIOS[0]);
    for (int bar = 0; bar < mix.tune.bars; ++bar) {
        const Chord& chord = *mix.bar(bar).chord;
        const int* pattern = ARPEGGIOS[mix.rng.below(patterns)];
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Downbeats are plucked harder.
            const float accent = eighth % 4 == 0 ? 1.0f : eighth % 2 == 0 ? 0.8f : 0.65f;
            const double f = Instruments::frequencyOf(chord.pad[pattern[eighth]]);
            place(mix, Instruments::pluck(f, mix.rng), onset(mix, bar, eighth * 2), LUTE,
                  mix.bar(bar).lute * accent * velocity(mix));
        }
    }
}

void addFlute(Mix& mix) {
    for (int p = 0; p < mix.tune.passageCount; ++p) {
        const Passage& passage = mix.tune.passages[p];
        for (const Note& note : MELODY) {
            if (note.bar < passage.from || note.bar >= passage.to) {
                continue;
            }
            const Synth::Signal tone = Instruments::flute(Instruments::frequencyOf(note.midi),
                                                          note.steps * mix.stepSeconds, mix.rng);
            const int frame = onset(mix, note.bar - passage.from + passage.at, note.step);
            place(mix, tone, frame, FLUTE, 1.0f);
            for (int echo = 0; echo < 2; ++echo) {
                place(mix, tone, frame + (echo + 1) * ECHO_STEPS * mix.stepFrames,
                      FLUTE.level * ECHO_GAINS[echo], ECHO_PANS[echo], FLUTE.send);
            }
        }
    }
}

void addBass(Mix& mix) {
    // Root, root again before the middle, fifth on the third beat, root on the last.
    struct Hit {
        int step;
        bool fifth;
        float accent;
    };
    const Hit pattern[] = {{0, false, 1.0f}, {6, false, 0.7f}, {8, true, 0.85f}, {12, false, 0.75f}};
    for (int bar = 0; bar < mix.tune.bars; ++bar) {
        const Bar& b = mix.bar(bar);
        if (!b.bass) {
            continue;
        }
        for (const Hit& hit : pattern) {
            const int note = hit.fifth ? b.chord->fifth : b.chord->root;
            place(mix, Instruments::bass(Instruments::frequencyOf(note), mix.rng), onset(mix, bar, hit.step),
                  BASS, hit.accent * velocity(mix));
        }
    }
}

// A roll of teks growing louder into the next bar.
void addFill(Mix& mix, int bar) {
    for (int step = FILL_FROM_STEP; step < STEPS_PER_BAR; ++step) {
        const float swell = 0.5f + 0.5f * (step - FILL_FROM_STEP) / (STEPS_PER_BAR - FILL_FROM_STEP);
        place(mix, Instruments::drum(Drum::Tek, mix.rng), onset(mix, bar, step), TEK, swell * velocity(mix));
    }
}

// The drums of one bar that has them: a shaker on every step and the doums, then, by the bar's
// kind, nothing more (light), the teks with a fill's roll, or the teks with a chance of each ka.
void addBarDrums(Mix& mix, int bar) {
    const Bar& b = mix.bar(bar);
    for (int step = 0; step < STEPS_PER_BAR; ++step) {
        const float accent = step % 2 == 0 ? 1.0f : SHAKER_OFFBEAT;
        place(mix, Instruments::drum(Drum::Shaker, mix.rng), onset(mix, bar, step), SHAKER,
              accent * velocity(mix));
    }
    for (int step : DOUM_STEPS) {
        // The light bars keep only the first doum.
        if (b.drums != Drums::Light || step == 0) {
            place(mix, Instruments::drum(Drum::Doum, mix.rng), onset(mix, bar, step), DOUM, velocity(mix));
        }
    }
    if (b.drums == Drums::Light) {
        return;
    }
    for (int step : TEK_STEPS) {
        if (b.drums != Drums::Fill || step < FILL_FROM_STEP) {
            place(mix, Instruments::drum(Drum::Tek, mix.rng), onset(mix, bar, step), TEK, velocity(mix));
        }
    }
    if (b.drums == Drums::Fill) {
        addFill(mix, bar);
        return;
    }
    for (int step : KA_STEPS) {
        if (mix.rng.uniform() < KA_CHANCE) {
            place(mix, Instruments::drum(Drum::Tek, mix.rng), onset(mix, bar, step), KA, velocity(mix));
        }
    }
}

void addDrums(Mix& mix) {
    for (int bar = 0; bar < mix.tune.bars; ++bar) {
        const Bar& b = mix.bar(bar);
        if (b.zil) {
            place(mix, Instruments::drum(Drum::Zil, mix.rng), onset(mix, bar, 0), ZIL, 1.0f);
        }
        if (b.drums != Drums::None) {
            addBarDrums(mix, bar);
        }
    }
}

void addWind(Mix& mix) {
    Synth::Signal* channels[] = {&mix.left, &mix.right};
    for (int c = 0; c < 2; ++c) {
        Filter band(Filter::Mode::BandPass);
        // The right channel's drift runs a quarter turn behind the left's.
        Oscillator drift(Oscillator::Wave::Sine, 0.25 * c);
        const double driftRate = static_cast<double>(WIND_CYCLES) * Synth::RATE / mix.loopFrames;
        for (float& v : *channels[c]) {
            const double centre = WIND_CENTRE + WIND_SWING * drift.next(driftRate);
            v += WIND_LEVEL * band.process(mix.rng.bipolar(), centre, WIND_Q);
        }
    }
}

// The room's answer to the send, added to both channels. The room first hears the end of
// the loop, so the tail of the end rings on into the start.
void addRoom(Mix& mix) {
    Reverb rooms[] = {Reverb(0, ROOM_FEEDBACK, ROOM_DAMPING),
                      Reverb(ROOM_SPREAD, ROOM_FEEDBACK, ROOM_DAMPING)};
    Synth::Signal* channels[] = {&mix.left, &mix.right};
    for (int c = 0; c < 2; ++c) {
        for (int i = mix.loopFrames - Synth::frames(ROOM_TAIL); i < mix.loopFrames; ++i) {
            rooms[c].process(mix.send[i]);
        }
        Synth::Signal& channel = *channels[c];
        for (int i = 0; i < mix.loopFrames; ++i) {
            channel[i] += ROOM_LEVEL * rooms[c].process(mix.send[i]);
        }
    }
}

// The loop turned so that the file begins SEAM_LEAD before the first downbeat.
Synth::Signal turned(const Synth::Signal& loop) {
    const int size = static_cast<int>(loop.size());
    const int lead = Synth::frames(SEAM_LEAD);
    Synth::Signal out(loop.size());
    for (int i = 0; i < size; ++i) {
        out[i] = loop[(i + size - lead) % size];
    }
    return out;
}

bool render(const Tune& tune, const std::string& path) {
    Mix mix(tune);
    addPad(mix);
    addLute(mix);
    addFlute(mix);
    addBass(mix);
    addDrums(mix);
    addWind(mix);
    addRoom(mix);
    Synth::Signal left = turned(mix.left);
    Synth::Signal right = turned(mix.right);
    Synth::finish({&left, &right}, tune.seamFade, tune.seamFade, tune.peak);
    return OggWriter::save({left, right}, MUSIC_QUALITY, path);
}
} // namespace

bool MusicMaker::makeMenu(const std::string& path) {
    return render(MENU_TUNE, path);
}

bool MusicMaker::makePlay(const std::string& path) {
    return render(PLAY_TUNE, path);
}
