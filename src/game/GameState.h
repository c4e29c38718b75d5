// GameState: the game's screens, one value each; the frame runs the screen of the state in
// force. The numbers are the ones the wave summary line writes (`state 10` is the wave's end):
// they stay as they are, and toNumber() gives them where a file or a message needs one.
#pragma once

enum class GameState : int {
    STATE_NONE = 0, // no screen: a black frame
    STATE_INTRO = 1,
    STATE_MENU = 2,
    STATE_PLAY = 3,
    STATE_GAME_OVER = 4,
    STATE_EXIT = 5, // the frame loop ends
    STATE_START = 6,
    STATE_PROLOGUE = 7,
    STATE_START_STAGE = 8,
    STATE_START_WAVE = 9,
    STATE_END_WAVE = 10,
    STATE_SHOP = 11,
    STATE_NAME_ENTRY = 12,
    STATE_HIGH_SCORES = 17,
    STATE_HOW_TO_PLAY = 19,
    STATE_RUN_COMPLETE = 28,
};

// Every state's number is below this, so that a table indexed by the number has a place for each.
constexpr int GAME_STATE_NUMBERS = 29;
static_assert(static_cast<int>(GameState::STATE_RUN_COMPLETE) < GAME_STATE_NUMBERS);

constexpr int toNumber(GameState state) {
    return static_cast<int>(state);
}
