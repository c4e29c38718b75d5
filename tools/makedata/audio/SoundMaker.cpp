#include "audio/SoundMaker.h"

#include "Prng.h"
#include "audio/MusicMaker.h"
#include "audio/OggWriter.h"
#include "audio/Patch.h"
#include "audio/Synth.h"
#include "pack/PackFiles.h"

#include <vector>

namespace {
using namespace PatchTable;

// Vorbis quality of the effects: short sounds, so size hardly matters.
constexpr float EFFECT_QUALITY = 0.5f;

struct Effect {
    const char* file; // under <data>/sounds/
    // Loudest sample, share of full scale. Both guns may fire the same weapon in the same
    // frame, so a gun's stream of shots stays below half of full scale; sounds that repeat
    // faster sit lower.
    float peak;
    double fadeIn;  // seconds
    double fadeOut; // seconds
    Patch patch;
};

// Columns of every layer: source, start s, {pitch from Hz, to Hz, glide s[, wobble Hz, depth]},
// {attack s, decay s}, {filter, cutoff from Hz, to Hz, glide s, q}, level[, pops/s].
const std::vector<Effect>& effects() {
    // clang-format off
    static const std::vector<Effect> table = {
        // BASIC CANNON, every 18 frames: a cheap, round pop with a little bark, well above
        // the SHELL CANNON's boom.
        {PackFiles::WEAPON_SOUNDS[Catalogue::BASIC_CANNON], 0.45f, 0.001, 0.02,
         {0.22,
          {{SINE, 0.0, {320, 110, 0.03}, {0.002, 0.045}, UNFILTERED, 1.0},
           {SQUARE, 0.0, {520, 180, 0.03}, {0.001, 0.035}, {LOW, 3000, 600, 0.05, 0.9}, 0.35},
           {NOISE, 0.0, UNPITCHED, {0.001, 0.025}, {LOW, 6000, 800, 0.03, 0.7}, 0.5}}}},
        // FAST CANNON, every 9 frames: higher and snappier, a dry tick over a short kick.
        {PackFiles::WEAPON_SOUNDS[Catalogue::FAST_CANNON], 0.52f, 0.001, 0.02,
         {0.16,
          {{SQUARE, 0.0, {1100, 380, 0.02}, {0.001, 0.030}, {LOW, 5000, 1200, 0.03, 0.9}, 0.45},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.015}, {BAND, 3500, 3500, 0.0, 1.2}, 0.6},
           {SINE, 0.0, {300, 120, 0.02}, {0.001, 0.030}, UNFILTERED, 0.6},
           {SINE, 0.0, {190, 65, 0.03}, {0.002, 0.050}, UNFILTERED, 0.9}}}},
        // LASER CANNON, every 6 frames: the falling zap of a beam, and the thump of its
        // discharge under it.
        {PackFiles::WEAPON_SOUNDS[Catalogue::LASER_CANNON], 0.50f, 0.001, 0.03,
         {0.20,
          {{SAW, 0.0, {2400, 300, 0.05, 35, 0.03}, {0.001, 0.070}, {LOW, 8000, 2000, 0.06, 2.0}, 0.6},
           {SINE, 0.0, {1800, 220, 0.045}, {0.001, 0.080}, UNFILTERED, 0.6},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.004}, {HIGH, 5000, 5000, 0.0, 0.7}, 0.3},
           {SINE, 0.0, {170, 55, 0.04}, {0.002, 0.070}, UNFILTERED, 1.1}}}},
        // TRIPLE CANNON, every 8 frames: three quick barrels, a rattle of three pops on one kick.
        {PackFiles::WEAPON_SOUNDS[Catalogue::TRIPLE_CANNON], 0.46f, 0.001, 0.02,
         {0.22,
          {{SQUARE, 0.000, {700, 250, 0.02}, {0.001, 0.025}, {LOW, 4000, 900, 0.03, 0.9}, 0.4},
           {NOISE, 0.000, UNPITCHED, {0.001, 0.015}, {LOW, 5000, 1500, 0.02, 0.7}, 0.5},
           {SQUARE, 0.032, {620, 220, 0.02}, {0.001, 0.025}, {LOW, 4000, 900, 0.03, 0.9}, 0.4},
           {NOISE, 0.032, UNPITCHED, {0.001, 0.015}, {LOW, 5000, 1500, 0.02, 0.7}, 0.5},
           {SQUARE, 0.064, {780, 270, 0.02}, {0.001, 0.030}, {LOW, 4000, 900, 0.03, 0.9}, 0.4},
           {NOISE, 0.064, UNPITCHED, {0.001, 0.020}, {LOW, 5000, 1500, 0.02, 0.7}, 0.5},
           {SINE, 0.0, {200, 70, 0.05}, {0.002, 0.070}, UNFILTERED, 1.0}}}},
        // PLASMA CANNON, every 2 frames: a short electric zap, an FM growl with a spark and a
        // deep pulse, that streams into a heavy crackling buzz.
        {PackFiles::WEAPON_SOUNDS[Catalogue::PLASMA_CANNON], 0.46f, 0.001, 0.03,
         {0.13,
          {{SAW, 0.0, {420, 160, 0.05, 140, 0.35}, {0.001, 0.045}, {BAND, 3000, 800, 0.05, 2.5}, 0.8},
           {SINE, 0.0, {840, 300, 0.04, 140, 0.5}, {0.001, 0.035}, UNFILTERED, 0.4},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.012}, {BAND, 6000, 6000, 0.0, 2.0}, 0.35},
           {SINE, 0.0, {150, 55, 0.03}, {0.002, 0.080}, UNFILTERED, 1.2}}}},
        // FLAME CANNON, every frame: a soft-edged puff of roar with a few crackles and a low
        // whoomph, short enough that a stream of them stays a heavy roar.
        {PackFiles::WEAPON_SOUNDS[Catalogue::FLAME_CANNON], 0.48f, 0.003, 0.015,
         {0.08,
          {{NOISE, 0.0, UNPITCHED, {0.004, 0.030}, {LOW, 2500, 700, 0.02, 0.7}, 1.0},
           {CRACKLE, 0.0, UNPITCHED, {0.0, 0.030}, {BAND, 3000, 3000, 0.0, 1.5}, 0.3, 400},
           {NOISE, 0.0, UNPITCHED, {0.005, 0.040}, {LOW, 300, 300, 0.0, 0.7}, 1.2},
           {SINE, 0.0, {120, 60, 0.02}, {0.003, 0.035}, UNFILTERED, 1.0}}}},
        // SHELL CANNON, every 9 frames: the deep boom of a heavy gun and the clack of its breech.
        {PackFiles::WEAPON_SOUNDS[Catalogue::SHELL_CANNON], 0.46f, 0.001, 0.04,
         {0.38,
          {{SINE, 0.0, {140, 42, 0.06}, {0.002, 0.110}, UNFILTERED, 1.0},
           {NOISE, 0.0, UNPITCHED, {0.001, 0.070}, {LOW, 2500, 250, 0.06, 0.7}, 0.8},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.012}, {BAND, 1800, 1800, 0.0, 1.5}, 0.5}}}},
        // The hull struck: the clank of a thick plate, an inharmonic ring that dies fast over a
        // dull thud. It sounds on every hit, up to one a frame under a flame cannon, so it
        // is short and mellow and leaves the sound pool free quickly.
        {PackFiles::METAL_HIT_SOUND, 0.36f, 0.001, 0.02,
         {0.12,
          {{SINE, 0.0, {480, 470, 0.05}, {0.001, 0.030}, UNFILTERED, 1.0},
           {SINE, 0.0, {757, 745, 0.05}, {0.001, 0.025}, UNFILTERED, 0.7},
           {SINE, 0.0, {1109, 1092, 0.05}, {0.001, 0.018}, UNFILTERED, 0.5},
           {SINE, 0.0, {1421, 1399, 0.05}, {0.001, 0.012}, UNFILTERED, 0.35},
           {SINE, 0.0, {1858, 1829, 0.05}, {0.001, 0.008}, UNFILTERED, 0.25},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.008}, {BAND, 2200, 1200, 0.02, 1.2}, 0.7},
           {SINE, 0.0, {190, 110, 0.02}, {0.001, 0.030}, UNFILTERED, 0.7}}}},
        // The shield struck: an energy impact, a falling zap with a shimmer and a thud.
        {PackFiles::SHIELD_HIT_SOUND, 0.48f, 0.001, 0.05,
         {0.40,
          {{SAW, 0.0, {320, 140, 0.15, 30, 0.2}, {0.002, 0.120}, {BAND, 3000, 500, 0.12, 4.0}, 0.7},
           {SINE, 0.0, {1200, 600, 0.1, 90, 0.4}, {0.002, 0.100}, UNFILTERED, 0.35},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.020}, {HIGH, 4000, 4000, 0.0, 0.7}, 0.4},
           {SINE, 0.0, {90, 60, 0.05}, {0.002, 0.100}, UNFILTERED, 0.5}}}},
        // A menu move: a short, soft wooden tock.
        {PackFiles::MENU_CLICK_SOUND, 0.32f, 0.001, 0.01,
         {0.06,
          {{SINE, 0.0, {1500, 1300, 0.01}, {0.0005, 0.008}, UNFILTERED, 1.0},
           {SINE, 0.0, {750, 750, 0.0}, {0.0005, 0.012}, UNFILTERED, 0.4},
           {NOISE, 0.0, UNPITCHED, {0.0002, 0.002}, {BAND, 4000, 4000, 0.0, 1.0}, 0.3}}}},
        // A hunter destroyed: a sharp crack and a short burst of fire.
        {PackFiles::EXPLOSION_SMALL_SOUND, 0.40f, 0.001, 0.08,
         {0.55,
          {{NOISE, 0.0, UNPITCHED, {0.001, 0.120}, {LOW, 6000, 400, 0.12, 0.8}, 1.0},
           {SINE, 0.0, {150, 45, 0.08}, {0.002, 0.120}, UNFILTERED, 0.9},
           {CRACKLE, 0.02, UNPITCHED, {0.0, 0.150}, {BAND, 2500, 1200, 0.2, 1.2}, 0.35, 120}}}},
        // An armadillo or a bandit destroyed: a fuller blast with a rolling tail and debris.
        {PackFiles::EXPLOSION_MEDIUM_SOUND, 0.44f, 0.001, 0.12,
         {0.90,
          {{NOISE, 0.0, UNPITCHED, {0.002, 0.200}, {LOW, 5000, 250, 0.18, 0.8}, 1.0},
           {SINE, 0.0, {110, 35, 0.12}, {0.003, 0.200}, UNFILTERED, 1.1},
           {NOISE, 0.05, UNPITCHED, {0.05, 0.300}, {LOW, 600, 200, 0.3, 0.7}, 0.6},
           {CRACKLE, 0.04, UNPITCHED, {0.0, 0.300}, {BAND, 2200, 900, 0.3, 1.2}, 0.35, 90}}}},
        // A cruiser or the base destroyed: a deep boom, a long rumble and falling debris.
        {PackFiles::EXPLOSION_LARGE_SOUND, 0.50f, 0.002, 0.30,
         {1.80,
          {{NOISE, 0.0, UNPITCHED, {0.003, 0.300}, {LOW, 4000, 150, 0.25, 0.8}, 1.0},
           {SINE, 0.0, {80, 28, 0.2}, {0.004, 0.450}, UNFILTERED, 1.3},
           {NOISE, 0.08, UNPITCHED, {0.15, 0.600}, {LOW, 400, 120, 0.5, 0.7}, 0.9},
           {CRACKLE, 0.10, UNPITCHED, {0.0, 0.600}, {BAND, 1800, 700, 0.6, 1.2}, 0.4, 60},
           {NOISE, 0.25, UNPITCHED, {0.01, 0.080}, {BAND, 2500, 2500, 0.0, 1.5}, 0.25}}}},
        // A raider's shot: a thin, hostile chirp, quieter than the base's guns, which must
        // stay on top of it.
        {PackFiles::ENEMY_FIRE_SOUND, 0.22f, 0.001, 0.02,
         {0.10,
          {{SQUARE, 0.0, {1500, 700, 0.03}, {0.001, 0.035}, {BAND, 2500, 1500, 0.04, 1.5}, 0.8},
           {NOISE, 0.0, UNPITCHED, {0.0005, 0.010}, {HIGH, 4000, 4000, 0.0, 0.7}, 0.3}}}},
        // A purchase in the shop: two bright chimes, the second a fifth above.
        {PackFiles::PURCHASE_SOUND, 0.38f, 0.001, 0.05,
         {0.45,
          {{SINE, 0.00, {1174.7, 1174.7, 0.0}, {0.001, 0.090}, UNFILTERED, 0.8},
           {SINE, 0.00, {2349.3, 2349.3, 0.0}, {0.001, 0.040}, UNFILTERED, 0.25},
           {SINE, 0.08, {1760.0, 1760.0, 0.0}, {0.001, 0.150}, UNFILTERED, 0.9},
           {SINE, 0.08, {3520.0, 3520.0, 0.0}, {0.001, 0.060}, UNFILTERED, 0.25},
           {NOISE, 0.00, UNPITCHED, {0.0005, 0.006}, {BAND, 6000, 6000, 0.0, 1.5}, 0.3}}}},
        // A wave cleared: a rising call of three notes on D, the last held with a shimmer.
        {PackFiles::WAVE_END_SOUND, 0.40f, 0.002, 0.20,
         {1.40,
          {{TRIANGLE, 0.00, {587.3, 587.3, 0.0}, {0.005, 0.180}, {LOW, 3000, 3000, 0.0, 0.7}, 0.8},
           {TRIANGLE, 0.16, {740.0, 740.0, 0.0}, {0.005, 0.180}, {LOW, 3000, 3000, 0.0, 0.7}, 0.8},
           {TRIANGLE, 0.32, {880.0, 880.0, 0.0, 5.5, 0.006}, {0.008, 0.500}, {LOW, 3500, 3500, 0.0, 0.7}, 0.9},
           {SINE, 0.32, {1174.7, 1174.7, 0.0, 5.5, 0.006}, {0.010, 0.400}, UNFILTERED, 0.35},
           {SINE, 0.00, {146.8, 146.8, 0.0}, {0.010, 0.500}, UNFILTERED, 0.5}}}},
        // The base lost: three falling notes on a low drone, and a long fading rumble.
        {PackFiles::GAME_OVER_SOUND, 0.42f, 0.003, 0.40,
         {2.40,
          {{TRIANGLE, 0.00, {440.0, 440.0, 0.0}, {0.010, 0.300}, {LOW, 2000, 2000, 0.0, 0.7}, 0.8},
           {TRIANGLE, 0.30, {349.2, 349.2, 0.0}, {0.010, 0.300}, {LOW, 2000, 2000, 0.0, 0.7}, 0.8},
           {TRIANGLE, 0.60, {293.7, 277.2, 0.8, 4.5, 0.008}, {0.015, 0.800}, {LOW, 1800, 900, 0.8, 0.7}, 0.9},
           {SINE, 0.00, {73.4, 69.3, 1.5}, {0.050, 0.900}, UNFILTERED, 0.7},
           {NOISE, 0.00, UNPITCHED, {0.200, 0.900}, {LOW, 300, 120, 1.0, 0.7}, 0.4}}}},
    };
    // clang-format on
    return table;
}
} // namespace

bool SoundMaker::makeAll(const std::string& dataDir) {
    const std::vector<Effect>& table = effects();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Effect& effect = table[i];
        Prng rng(i + 1);
        Synth::Signal sound = effect.patch.render(rng);
        Synth::finish(sound, effect.fadeIn, effect.fadeOut, effect.peak);
        if (!OggWriter::save({sound}, EFFECT_QUALITY, dataDir + "sounds/" + effect.file)) {
            return false;
        }
    }
    return MusicMaker::makeMenu(dataDir + "musics/" + PackFiles::MENU_MUSIC) &&
           MusicMaker::makePlay(dataDir + "musics/" + PackFiles::PLAY_MUSIC);
}
