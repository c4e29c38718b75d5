// PackFiles: the names of the data pack's files that the game opens, below the folders the
// engine's paths name (QV: data/, objects/, musics/, sounds/; the stage folders are StageFiles').
// A sprite sheet is a picture with a description of its frames beside it: "<stem>.png" and
// "<stem>.dat".
#pragma once

#include "pack/Catalogue.h"

class PackFiles {
  public:
    // Below data/.
    static constexpr const char* LOADER_PICTURE = "loader.png"; // the loading screen's own
    static constexpr const char* MENU_PICTURE = "menu.png";
    static constexpr const char* SHOP_PICTURE = "shop.png";
    static constexpr const char* PANEL_PICTURE = "osd.png";
    static constexpr const char* MENU_FONT = "font_menu.png";
    static constexpr const char* TINY_FONT = "font_tiny.png";
    static constexpr const char* PANEL_FONT = "font_osd.png";
    // The recorded runs of real play that the idle main menu plays by turns (as --record
    // writes them); copied into the pack from the source tree's demos/, not painted.
    static constexpr int DEMO_RUNS = 2;
    static constexpr const char* DEMO_RUN_FILES[DEMO_RUNS] = {"demos/normal_four_waves.run",
                                                              "demos/easy_four_waves.run"};

    // Below objects/: the sprite sheets' stems.
    static constexpr const char* STAGE_MAP_SHEET = "stagemap";
    static constexpr const char* CURSOR_SHEET = "cursor";
    static constexpr const char* ICONS_SHEET = "icons";
    static constexpr const char* PARTICLES_SHEET = "particles";
    static constexpr const char* CANNONS_SHEET = "cannons"; // the enemies' guns and bullets
    static constexpr const char* SHIELDS_BIG_SHEET = "shields_big";
    static constexpr const char* SHIELDS_MEDIUM_SHEET = "shields_medium";
    static constexpr const char* SHIELDS_LITTLE_SHEET = "shields_little";
    static constexpr const char* LIGHTS_SHEET = "lights";
    static constexpr const char* PLAYER_CANNON_SHEET = "player/cannon";
    static constexpr const char* BASE_SHEET = "player/base";
    static constexpr const char* HUNTER_SHEET = "enemies/hunter";
    static constexpr const char* ARMADILLO_SHEET = "enemies/armadillo";
    static constexpr const char* BANDIT_SHEET = "enemies/bandit";
    static constexpr const char* CRUISER_SHEET = "enemies/cruiser";
    static constexpr const char* SHEET_PICTURE = ".png"; // after a stem
    static constexpr const char* SHEET_FRAMES = ".dat";

    // Below musics/.
    static constexpr const char* MENU_MUSIC = "menu.ogg";
    static constexpr const char* PLAY_MUSIC = "play.ogg";

    // Below sounds/: the firing sound of catalogue weapon i is WEAPON_SOUNDS[i].
    static constexpr const char* WEAPON_SOUNDS[Catalogue::WEAPONS] = {
        "cannon0.ogg", "cannon1.ogg", "cannon2.ogg", "cannon3.ogg",
        "cannon4.ogg", "cannon5.ogg", "cannon6.ogg"};
    static constexpr const char* METAL_HIT_SOUND = "metal_hit.ogg";
    static constexpr const char* SHIELD_HIT_SOUND = "shield_hit.ogg";
    static constexpr const char* MENU_CLICK_SOUND = "menu.ogg";
    static constexpr const char* EXPLOSION_SMALL_SOUND = "explosion_small.ogg";
    static constexpr const char* EXPLOSION_MEDIUM_SOUND = "explosion_medium.ogg";
    static constexpr const char* EXPLOSION_LARGE_SOUND = "explosion_large.ogg";
    static constexpr const char* ENEMY_FIRE_SOUND = "enemy_fire.ogg";
    static constexpr const char* PURCHASE_SOUND = "purchase.ogg";
    static constexpr const char* WAVE_END_SOUND = "wave_end.ogg";
    static constexpr const char* GAME_OVER_SOUND = "game_over.ogg";
};
