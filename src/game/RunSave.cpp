/*
 * Turns a run's record into lines of text and back, and keeps that text in one file. A single
 * template lists the lines in order and runs with a writer or a reader, so both directions share
 * one layout. Reading checks the header, each number's range, the end of the text and then the
 * numbers against one another, and hands over a record only when these pass. load() has to come
 * before write() and remove(): it sets the path they use and the reason that keeps them off a file
 * it could not read.
 */
#include "game/RunSave.h"

#include "pack/StageFiles.h"

#include "QV_File.h"
#include "QV_Game.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace {
const char* const MAGIC = "outpost-save";
// A save is a few hundred bytes: anything much larger is no save.
constexpr size_t MAX_FILE_BYTES = 4 * 1024;
// Equipment figures grow with upgrades, never to this.
constexpr int MAX_FIGURE = 1000000;

// Writes the save's lines: a key, then its numbers.
class Writer {
  public:
    // The break comes before the key, not after the numbers, so toText() adds the text's last one
    // itself.
    void line(const char* key) { text << '\n' << key; }
    template <class T> void number(T& value, std::int64_t, std::int64_t) {
        text << ' ' << static_cast<std::int64_t>(value);
    }
    void flag(bool& value) { text << ' ' << (value ? 1 : 0); }
    // A count the screens show from 1, kept from 0.
    void counted(int& value, int) { text << ' ' << value + 1; }
    std::ostringstream text;
};

// Reads them back in the same order, each number checked against its range.
class Reader {
  public:
    explicit Reader(const std::string& fileText) {
        std::istringstream in(fileText);
        std::string textLine;
        // getline gives no extra line after a final break, so the "end" line is the last one here,
        // as finished() expects.
        while (std::getline(in, textLine)) {
            lines.push_back(textLine);
        }
    }
    bool header() {
        if (lines.empty()) {
            return fail("it is empty");
        }
        std::istringstream in(lines[0]);
        std::string magic;
        int version = 0;
        if (!(in >> magic >> version) || magic != MAGIC) {
            return fail("line 1 is not \"outpost-save <version>\"");
        }
        if (version != RunSave::VERSION) {
            return fail("version " + std::to_string(version) + ", this game reads version " +
                        std::to_string(RunSave::VERSION));
        }
        return true;
    }
    // Moves to the next line and checks its key. After a first problem this and take() do nothing,
    // so exchange() can run to its end without testing for failure.
    void line(const char* key) {
        if (!problem.empty()) {
            return;
        }
        // Reading a line's last number normally leaves the stream at its end; if not, blanks are
        // skipped and whatever remains is a surplus word. On the first call the stream is empty,
        // which passes too.
        if (!words.eof() && (words >> std::ws, !words.eof())) {
            fail("line " + std::to_string(index + 1) + " has more than its numbers");
            return;
        }
        ++index;
        if (index >= lines.size()) {
            fail(std::string("cut short before its line \"") + key + "\"");
            return;
        }
        // str() leaves the state flags alone, so without this the end reached on the previous line
        // would make the reads of this one fail.
        words.clear();
        words.str(lines[index]);
        std::string word;
        if (!(words >> word) || word != key) {
            fail("line " + std::to_string(index + 1) + " is not its \"" + key + "\" line");
        }
    }
    template <class T> void number(T& value, std::int64_t min, std::int64_t max) {
        std::int64_t read = 0;
        if (take(read, min, max)) {
            value = static_cast<T>(read);
        }
    }
    void flag(bool& value) {
        std::int64_t read = 0;
        if (take(read, 0, 1)) {
            value = read == 1;
        }
    }
    // The file counts from 1 and the record from 0: a 3 in the file becomes 2 here, and the writer
    // turns it back into 3.
    void counted(int& value, int max) {
        std::int64_t read = 0;
        if (take(read, 1, max)) {
            value = static_cast<int>(read) - 1;
        }
    }
    // Keeps the first reason only, and returns false so that a caller can report and give up in
    // one statement.
    bool fail(const std::string& why) {
        if (problem.empty()) {
            problem = why;
        }
        return false;
    }
    bool finished() {
        // The header is at index 0 and "end" at 18, so a whole text has exactly 19 lines.
        if (problem.empty() && index + 1 != lines.size()) {
            fail("it goes on after its \"end\" line");
        }
        return problem.empty();
    }
    std::string problem;

  private:
    bool take(std::int64_t& read, std::int64_t min, std::int64_t max) {
        if (!problem.empty()) {
            return false;
        }
        std::string word;
        char* end = nullptr;
        if (!(words >> word)) {
            return fail("line " + std::to_string(index + 1) + " has too few numbers");
        }
        // strtoll reports overflow through errno but never clears it, so it has to start at 0. The
        // test of *end refuses a word such as 12x, of which strtoll would take the 12.
        errno = 0;
        const long long parsed = std::strtoll(word.c_str(), &end, 10);
        if (errno != 0 || end == word.c_str() || *end != '\0' || parsed < min || parsed > max) {
            return fail("line " + std::to_string(index + 1) + ": \"" + word + "\" is out of range (" +
                        std::to_string(min) + " to " + std::to_string(max) + ")");
        }
        read = parsed;
        return true;
    }

    std::vector<std::string> lines;
    size_t index = 0;
    std::istringstream words;
};

// The save's lines in their order, for writing and reading alike.
template <class Io> void exchange(Io& io, RunSave::Record& r) {
    // The order here is the file's format: the reader fails at the first key that differs, so a
    // line moved, added or dropped makes earlier saves unreadable and calls for a new VERSION.
    io.line("campaign");
    io.flag(r.campaignFull);
    io.line("difficulty");
    io.number(r.difficulty, 0, QV_Game::DIFFICULTY_LEVELS - 1);
    io.line("stage");
    io.counted(r.stage, StageFiles::STAGES);
    io.line("wave");
    io.counted(r.wave, StageFiles::WAVES);
    io.line("reached");
    io.counted(r.maxStage, StageFiles::STAGES);
    io.line("complete");
    io.flag(r.runComplete);
    io.line("round");
    io.number(r.round, 1, INT_MAX);
    io.line("score");
    io.number(r.score, 0, INT_MAX);
    io.line("coins");
    io.number(r.coins, 0, INT_MAX);
    io.line("hull");
    io.number(r.hull, 1, MAX_FIGURE);
    io.number(r.maxHull, 1, MAX_FIGURE);
    io.line("shield");
    io.number(r.shield.health, 0, MAX_FIGURE);
    io.number(r.shield.maxHealth, 0, MAX_FIGURE);
    io.number(r.shield.rechargeStep, 1, MAX_FIGURE);
    io.number(r.shield.rechargeCount, 0, MAX_FIGURE);
    io.flag(r.shield.recharging);
    io.flag(r.shield.enabled);
    io.flag(r.shield.down);
    io.line("cannons");
    for (int& weapon : r.cannons) {
        io.number(weapon, Catalogue::NO_WEAPON, Catalogue::WEAPONS - 1);
    }
    io.line("inventory");
    for (int& weapon : r.inventory) {
        io.number(weapon, Catalogue::NO_WEAPON, Catalogue::WEAPONS - 1);
    }
    io.line("items");
    for (int& clicks : r.itemClicks) {
        io.number(clicks, 0, MAX_FIGURE);
    }
    io.line("reloads");
    for (int gun = 0; gun < RunSave::GUNS; ++gun) {
        io.number(r.reloadCounts[gun], 0, MAX_FIGURE);
        io.flag(r.loaded[gun]);
    }
    io.line("random");
    // The bounds are 64-bit, so the unsigned seed's whole range fits.
    io.number(r.seed, 0, UINT32_MAX);
    io.line("run");
    io.number(r.wavesWon, 0, INT_MAX);
    io.number(r.shots, 0, INT_MAX);
    io.number(r.hits, 0, INT_MAX);
    io.number(r.playFrames, 0, INT_MAX);
    io.line("end");
}

// What the numbers mean together: a hull within its maximum, the inventory packed at the front.
bool consistent(const RunSave::Record& r, bool (*itemClicksValid)(int, int), std::string& problem) {
    if (r.hull > r.maxHull || r.shield.health > r.shield.maxHealth) {
        problem = "a hull or shield above its maximum";
        return false;
    }
    // Each slot is compared with the one before: weapons in slots 0 and 2 with none in 1 fail at
    // slot 2. An empty inventory passes.
    for (int slot = 1; slot < RunSave::INVENTORY_SLOTS; ++slot) {
        if (r.inventory[slot - 1] == Catalogue::NO_WEAPON && r.inventory[slot] != Catalogue::NO_WEAPON) {
            problem = "a gap in the inventory";
            return false;
        }
    }
    for (int item = 0; item < Catalogue::ITEMS; ++item) {
        if (!itemClicksValid(item, r.itemClicks[item])) {
            problem = "item " + std::to_string(item + 1) + " cannot have been bought " +
                      std::to_string(r.itemClicks[item]) + " times";
            return false;
        }
    }
    return true;
}
} // namespace

std::string RunSave::toText(const Record& record) {
    Writer writer;
    writer.text << MAGIC << ' ' << VERSION;
    // exchange() needs a record it may change, because the reader fills it; the copy lets the
    // writer share it.
    Record copy = record;
    exchange(writer, copy);
    writer.text << '\n';
    return writer.text.str();
}

bool RunSave::fromText(const std::string& text, bool (*itemClicksValid)(int item, int clicks), Record& record,
                       std::string& problem) {
    Reader reader(text);
    // Filled apart from the caller's record, which stays untouched when a line or a later check
    // fails.
    Record read;
    if (reader.header()) {
        exchange(reader, read);
    }
    if (!reader.finished()) {
        problem = reader.problem;
        return false;
    }
    if (!consistent(read, itemClicksValid, problem)) {
        return false;
    }
    record = read;
    return true;
}

void RunSave::load(const std::string& file, bool (*itemClicksValid)(int item, int clicks)) {
    path = file;
    record.reset();
    unreadable.clear();
    std::string text;
    std::string why;
    const QV_File::Read result = QV_File::readSmall(path, MAX_FILE_BYTES, text, why);
    // No file is no error: nothing is reported, and `unreadable` stays empty, so write() may
    // create one.
    if (result == QV_File::Read::Missing) {
        return;
    }
    if (result == QV_File::Read::Failed || result == QV_File::Read::TooLarge) {
        // Kept as it is and never written over: what it is may be the player's own.
        unreadable = why;
        std::fprintf(stderr, "Saved run: '%s' cannot be read (%s); left as it is, no game to continue\n",
                     path.c_str(), why.c_str());
        return;
    }
    Record read;
    if (result == QV_File::Read::Done && fromText(text, itemClicksValid, read, why)) {
        record = read;
        return;
    }
    // The text is set aside before the file is removed, and the removal waits for a name to come
    // back; without one the file stays in place.
    std::string error;
    const std::string aside = QV_File::setAside(path, text, error);
    if (aside.empty()) {
        std::fprintf(stderr,
                     "Saved run: '%s' is damaged (%s) and cannot be set aside (%s); no game to continue\n",
                     path.c_str(), why.c_str(), error.c_str());
        return;
    }
    std::remove(path.c_str());
    std::fprintf(stderr, "Saved run: '%s' is damaged (%s); set aside as '%s', no game to continue\n",
                 path.c_str(), why.c_str(), aside.c_str());
}

const std::optional<RunSave::Record>& RunSave::get() const {
    return record;
}

bool RunSave::write(const Record& saved, std::string& error) {
    record = saved;
    if (!unreadable.empty()) {
        error = path + ": cannot be read (" + unreadable + "), so it is not written over";
        return false;
    }
    return QV_File::writeSafely(path, toText(saved), &error);
}

void RunSave::remove() {
    record.reset();
    // `unreadable` is tested first, so a file that load() could not read is not even tried. ENOENT
    // means there was no file to remove, which is no failure.
    if (unreadable.empty() && std::remove(path.c_str()) != 0 && errno != ENOENT) {
        std::fprintf(stderr, "Saved run: '%s' cannot be removed (%s)\n", path.c_str(), std::strerror(errno));
    }
}
