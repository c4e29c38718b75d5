// QV_State: the one numbering of game states and object activity codes.
// The game's states and the `state`, `action`, `motion`, `animation`, `scaling` and
// `generatorState` fields of every object share it: 0 always means none or idle, and no
// value has two meanings.
#pragma once

enum QV_State : int {
    STATE_NONE = 0,
    STATE_INTRO = 1,
    STATE_MENU = 2,
    STATE_PLAY = 3,
    STATE_GAME_OVER = 4,
    STATE_EXIT = 5,
    STATE_START = 6,
    STATE_PROLOGUE = 7,
    STATE_START_STAGE = 8,
    STATE_START_WAVE = 9,
    STATE_END_WAVE = 10,
    STATE_SHOP = 11,
    STATE_NAME_ENTRY = 12,
    BULLET_FLYING = 13,
    FADE_OUT = 14,
    GENERATOR_ON = 15,
    MOTION_FREE = 16,
    STATE_HIGH_SCORES = 17,
    ANIM_LOOP = 18,
    STATE_HOW_TO_PLAY = 19,
    SCALE_TO = 20,
    ATTACK_RUN = 21,
    BREAK_AWAY = 22,
    SHIELD_HIT = 23,
    SHIELD_COLLAPSE = 24,
    MISSILE_LAUNCH = 25,
    MISSILE_HOMING = 26,
    LIGHT_FLASH = 27,
    STATE_RUN_COMPLETE = 28,
};
