// HighScores: the table of the ten best games, kept in a plain text file a person can read
// (one entry a line: score, stage, wave, difficulty level, date, name; a line without the
// level, as the game wrote them before there were levels, is a game at NORMAL). Owns the entries and knows
// where a score enters. A missing file is an empty table. Lines that are no entries are set aside in a copy
// of the file beside it (never deleted) and the table keeps the others. A file that cannot be read is never
// written over, and one that cannot be written keeps what it held; the table then says why. Two copies of the
// game share the file: each re-reads it just before writing, under a lock, and adds its own new entries to
// what it finds.
#pragma once

#include "game/Difficulty.h"

#include <optional>
#include <string>

class HighScores {
  public:
    static constexpr int SIZE = 10;
    static constexpr int NAME_LENGTH = 12; // characters: capitals, digits and blanks

    struct Entry {
        std::string name;
        int score = 0;
        int stage = 0;                                       // as the player counts them, from 1
        int wave = 0;                                        // 1..10
        Difficulty::Level level = Difficulty::Level::Normal; // the game was played at
        bool completed = false; // a run won: stage and wave are the last ones it cleared
        std::string date;       // YYYY-MM-DD
        // Every field the same: the one game. A field added above is compared here too.
        bool operator==(const Entry& other) const;
    };

    enum class Access {
        ReadWrite,
        ReadOnly, // nothing is written: not the set-aside copy, not the table (a replay's)
    };
    // Reads the table from `path`; see above. Remembers the path and the access for save().
    void load(const std::string& file, Access access = Access::ReadWrite);
    // Where `score` would enter: 0 (the top) to SIZE - 1, or none when it does not enter. A
    // score equal to one in the table goes below it: the earlier game keeps its place.
    std::optional<int> rankOf(int score) const;
    // Puts the entry in its place, the last one falling off a full table; returns its rank, or
    // none when it does not enter. The entry's name becomes the last name used, and the entry is
    // written by the next save().
    std::optional<int> insert(const Entry& entry);
    // Writes the file load() read, with the entries inserted since the last save added to what
    // the file holds now (another copy of the game may have added its own meanwhile); the table
    // becomes that. False when the file cannot be read or written; the reason is then kept
    // for the table's screen, and the new entries wait for the next save. Read-only, it writes
    // nothing and keeps the table as it is.
    bool save();
    // Where the entry inserted last stands now, after a save's merge: none when it is no longer
    // in the table, or none was inserted since load().
    std::optional<int> getNewestRank() const;

    int getCount() const;
    const Entry& getEntry(int rank) const;
    // The name of the last entry made, offered for the next one; empty at first.
    const std::string& getLastName() const;
    // Why the table cannot be kept, for the table's screen; empty when all is well.
    const std::string& getProblem() const;

    // The file's text, and the table read back from one (CRLF line ends too): the entries and
    // the last name of its good lines. Returns how many lines were neither.
    std::string toText() const;
    int fromText(const std::string& text);
    // A character a name may hold (a name also has no blank at either end).
    static bool isNameCharacter(char c);
    // Today's date, YYYY-MM-DD, local time.
    static std::string today();

  private:
    // The table from the file, which must be locked: its bad lines set aside and the file
    // written again without them (read-only: only left out). False, with `problem` set, when
    // the file cannot be read or its bad lines not set aside: then it must not be written over.
    bool readFile();

    Entry entries[SIZE];
    int count = 0;
    std::string lastName;
    std::string path;
    Access access = Access::ReadWrite;
    std::string problem;
    // Entries inserted since the last save, oldest first: what this copy of the game adds.
    Entry unsaved[SIZE];
    int unsavedCount = 0;
    Entry newest; // the entry inserted last, when hasNewest
    bool hasNewest = false;
};
