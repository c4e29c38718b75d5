// SoundTable: the game's sound table, one sample for each entry of Sound. The game fills it at
// loading (each entry from the sound or music file its loader names) and owns the samples;
// the base and every raider read the same table, through its address, and make their own
// instances of the entries they play.
#pragma once

#include "pack/Catalogue.h"

class QV_Sample;

// The entries of the sound table. The numbers are the table's order, which the loader's list of
// files and the catalogue's weapons keep.
enum class Sound : int {
    // The weapons' firing sounds, in the catalogue's order of weapons (SoundTable::weaponSound).
    BASIC_CANNON = 0,
    FAST_CANNON = 1,
    LASER_CANNON = 2,
    TRIPLE_CANNON = 3,
    PLASMA_CANNON = 4,
    FLAME_CANNON = 5,
    SHELL_CANNON = 6,
    METAL_HIT = 7,  // a hull struck, the base's or a raider's
    SHIELD_HIT = 8, // a shield struck
    PLAY_MUSIC = 9,
    MENU_CLICK = 10,
    MENU_MUSIC = 11,
    EXPLOSION_SMALL = 12, // the three sizes of a craft destroyed
    EXPLOSION_MEDIUM = 13,
    EXPLOSION_LARGE = 14,
    ENEMY_FIRE = 15, // a raider's shot
    PURCHASE = 16,   // the shop's till
    WAVE_END = 17,
    GAME_OVER = 18,
};

class SoundTable {
  public:
    // One past the last entry: a new last entry moves it (the loader's table of files refuses
    // to build with a sound for which the table has no place).
    static constexpr int TOTAL = static_cast<int>(Sound::GAME_OVER) + 1;

    // The place of `sound` in the table, 0 .. TOTAL - 1.
    static constexpr int index(Sound sound) { return static_cast<int>(sound); }
    // The firing sound of catalogue weapon `weapon` (a Catalogue::WeaponId).
    static constexpr Sound weaponSound(int weapon) {
        return static_cast<Sound>(index(Sound::BASIC_CANNON) + weapon);
    }

    QV_Sample*& operator[](Sound sound) { return samples[index(sound)]; }
    QV_Sample* operator[](Sound sound) const { return samples[index(sound)]; }
    // Every entry in the table's order.
    QV_Sample** begin() { return samples; }
    QV_Sample** end() { return samples + TOTAL; }

  private:
    QV_Sample* samples[TOTAL] = {}; // owned by the game; null until loaded
};

static_assert(SoundTable::weaponSound(Catalogue::SHELL_CANNON) == Sound::SHELL_CANNON &&
                  SoundTable::index(Sound::SHELL_CANNON) + 1 == Catalogue::WEAPONS,
              "one firing sound for each weapon of the catalogue, first in the table");
