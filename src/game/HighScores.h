// HighScores: the table of the ten best games, kept in a plain text file a person can read
// (one entry a line: score, stage, wave, date, name). Owns the entries and knows where a
// score enters. A missing file is an empty table; a damaged one is set aside beside itself
// (never deleted) and the table starts empty; a file that cannot be written keeps what it
// held, and the table says why.
#pragma once

#include <string>

class HighScores {
  public:
    static constexpr int SIZE = 10;
    static constexpr int NAME_LENGTH = 12; // characters: capitals, digits and blanks

    struct Entry {
        std::string name;
        int score = 0;
        int stage = 0;    // as the player counts them, from 1
        int wave = 0;     // 1..10
        std::string date; // YYYY-MM-DD
    };

    // Reads the table from `path`; see above. Remembers the path for save().
    void load(const std::string& path);
    // Where `score` would enter: 0 (the top) to SIZE - 1, or -1 when it does not enter. A score
    // equal to one in the table goes below it: the earlier game keeps its place.
    int rankOf(int score) const;
    // Puts the entry in its place, the last one falling off a full table; returns its rank or
    // -1. The entry's name becomes the last name used.
    int insert(const Entry& entry);
    // Writes the table safely over the file load() read. False when it cannot be written; the
    // reason is then kept for the table's screen.
    bool save();

    int getCount() const;
    const Entry& getEntry(int rank) const;
    // The name of the last entry made, offered for the next one; empty at first.
    const std::string& getLastName() const;
    // Why the table cannot be kept, for the table's screen; empty when all is well.
    const std::string& getProblem() const;

    // The file's text, and the table read back from one: false for a text that is not a table.
    std::string toText() const;
    bool fromText(const std::string& text);
    // A character a name may hold (a name also has no blank at either end).
    static bool isNameCharacter(char c);
    // Today's date, YYYY-MM-DD, local time.
    static std::string today();

  private:
    void setAside(const std::string& why);

    Entry entries[SIZE];
    int count = 0;
    std::string lastName;
    std::string path;
    std::string problem;
    bool keptOff = false; // the file on the disk is kept as it is: the table is not saved
};
