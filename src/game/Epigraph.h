// Epigraph: the quotation the prologue shows before a new game, four lines in capitals and
// the line naming the work it comes from. The attribution's leading blanks push its title to
// the right of the centre when the line is centred.
#pragma once

class Epigraph {
  public:
    static constexpr int LINE_COUNT = 4;
    static constexpr const char* LINES[LINE_COUNT] = {
        "\"...SANDS KEEP NO PROMISES AND THE WIND KEEPS NO",
        "GRAVES; STILL THE OUTPOST HOLDS, GUNS WARM IN",
        "THE COLD NIGHT, HOLD FULL OF SPICE THAT TURNS",
        "TO DUST BEFORE MORNING...\"",
    };
    static constexpr const char* ATTRIBUTION =
        "                                           SONGS OF THE OUTPOST WARDENS.";
};
