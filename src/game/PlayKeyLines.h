// PlayKeyLines: the lines that name the keys of play as they are bound, each the key's name in a
// column of its own and then what it does (the first HOW TO PLAY page, the pause). Owns the
// lines, made again only when the keys they name change, so that a frame showing them makes no
// text.
#pragma once

#include <optional>
#include <string>

class PlayKeyLines {
  public:
    static constexpr int LINES = 6;
    // The bound keys the lines name (key codes): the turns both ways and the three fire keys.
    struct Keys {
        int left;
        int right;
        int fire1;
        int fire2;
        int fire3;
        bool operator==(const Keys& other) const;
    };

    // The lines made for `keys` when they are not the keys already named; nothing made otherwise.
    void refresh(const Keys& keys);
    // Line `row` (0..LINES - 1) as the last refresh made it.
    const std::string& line(int row) const;

  private:
    std::optional<Keys> named; // none before the first refresh
    std::string lines[LINES];
};
