// QV_State: the one numbering of the objects' activity codes: the `action`, `motion`,
// `animation`, `scaling` and `generatorState` fields of every object share it. 0 always means
// none or idle, and no value has two meanings. Each code keeps the number it has always had;
// the gaps are numbers that stand for no activity.
#pragma once

enum QV_State : int {
    STATE_NONE = 0,
    BULLET_FLYING = 13,
    FADE_OUT = 14,
    GENERATOR_ON = 15,
    MOTION_FREE = 16,
    ANIM_LOOP = 18,
    SCALE_TO = 20,
    ATTACK_RUN = 21,
    BREAK_AWAY = 22,
    SHIELD_HIT = 23,
    SHIELD_COLLAPSE = 24,
    MISSILE_LAUNCH = 25,
    MISSILE_HOMING = 26,
    LIGHT_FLASH = 27,
};
