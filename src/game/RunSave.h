// RunSave: the saved run in run.sav beside the high scores, which CONTINUE GAME resumes: the
// figures a run needs to go on from a wave's end exactly as it would have (stage and wave,
// score, coins, the base's equipment and state, the settings in force, the random numbers'
// state and the run's own counts). Owns the record read or last written and its file's path.
// A file that is no save is set aside as run.sav.bad, never deleted; one that cannot be read
// at all (not a regular file, too large, not permitted) is left as it is and never written over.
#pragma once

#include "pack/Catalogue.h"
#include "player/Player.h"

#include <cstdint>
#include <optional>
#include <string>

class RunSave {
  public:
    static constexpr int VERSION = 1;
    static constexpr int CANNONS = 2;
    static constexpr int INVENTORY_SLOTS = 4;
    static constexpr int GUNS = CANNONS + 1; // the cannons, then the missile launcher

    struct Record {
        bool campaignFull = false;
        int difficulty = 0; // config.cfg's number of the level the run plays at
        int stage = 0;      // the next wave's, from 0
        int wave = 0;       // from 0
        int maxStage = 0;   // the highest stage reached, from 0
        bool runComplete = false;
        int score = 0;
        int coins = 0;
        int hull = 0;
        int maxHull = 0;
        Player::ShieldState shield;
        int cannons[CANNONS] = {Catalogue::NO_WEAPON, Catalogue::NO_WEAPON}; // catalogue weapons
        int inventory[INVENTORY_SLOTS] = {Catalogue::NO_WEAPON, Catalogue::NO_WEAPON, Catalogue::NO_WEAPON,
                                          Catalogue::NO_WEAPON};
        int itemClicks[Catalogue::ITEMS] = {}; // each item's purchase count, as its record keeps it
        // A gun reloading at a wave's end finishes its reload in the next: frames since its
        // last shot, and whether it is loaded.
        int reloadCounts[GUNS] = {};
        bool loaded[GUNS] = {true, true, true};
        std::uint32_t seed = 0; // the random numbers go on from it
        int wavesWon = 0;       // over the run, rounds after the first included
        int shots = 0;
        int hits = 0;
        int playFrames = 0; // frames of play, 60 a second
        int round = 1;      // from 1: the times the run has started at its first stage
    };

    // The file's text, and a record read back from one; false with the line and the reason in
    // `problem` when it is none: another version, a line missing or out of its order, a value
    // out of range. `itemClicksValid` says whether an item may show a purchase count.
    static std::string toText(const Record& record);
    static bool fromText(const std::string& text, bool (*itemClicksValid)(int item, int clicks),
                         Record& record, std::string& problem);

    // Reads the save at `path`, remembering the path for the writes. A damaged one is set aside
    // with a line on standard error; one that cannot be read is left as it is (also with a
    // line): either way there is then no saved run.
    void load(const std::string& file, bool (*itemClicksValid)(int item, int clicks));
    // The run saved or last given to write(); none after remove().
    const std::optional<Record>& get() const;
    // Keeps `record` as the saved run and writes it safely. False when the file cannot be
    // written, with the reason in `error`; the record is kept all the same, for this session.
    bool write(const Record& saved, std::string& error);
    // No saved run any more, and no file.
    void remove();

  private:
    std::string path;
    std::optional<Record> record;
    // Why the file at the path could not be read at load(), when it could not: it is then
    // neither written over nor removed.
    std::string unreadable;
};
