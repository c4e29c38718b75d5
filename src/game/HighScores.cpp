#include "game/HighScores.h"

#include "QV_File.h"
#include "QV_FileLock.h"
#include "QV_Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

namespace {
const char* const HEADER =
    "# Melange Outpost high scores, best first: score, stage, wave, level (0 easy, 1 normal, 2 hard), date, "
    "name\n";
const char* const LAST_NAME_TAG = "last_name";
const char* const WON_MARK = "won"; // after the level: the run's last stage was cleared
// Ten entries take less than a kilobyte: anything much larger is no table.
constexpr size_t MAX_FILE_BYTES = 64 * 1024;
// Another copy of the game holds the lock for a read and a write of the small file: a wait
// this long means it is stuck.
constexpr double LOCK_WAIT_SECONDS = 2.0;
constexpr int MAX_STAGE = 99;
// Waves are stored counted from 1, so the game's indices 0..9 become 1..10.
constexpr int MAX_WAVE = 10;
constexpr size_t DATE_LENGTH = 10; // YYYY-MM-DD

// Blanks are allowed inside a name but not at its ends, so the single blank before the name in an
// entry line cannot be confused with part of it.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > HighScores::NAME_LENGTH || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    for (char c : name) {
        if (!HighScores::isNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

// Checks the shape only, digits with dashes at positions 4 and 7; whether the month and day exist
// is not tested.
bool validDate(const std::string& date) {
    if (date.size() != DATE_LENGTH) {
        return false;
    }
    for (size_t i = 0; i < date.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) {
            return false;
        }
    }
    return true;
}

// The difficulty level's field: one digit, 0 to Difficulty::COUNT - 1. A date is never one.
bool parseLevel(const std::string& field, Difficulty::Level& level) {
    if (field.size() != 1 || field[0] < '0' || field[0] >= '0' + Difficulty::COUNT) {
        return false;
    }
    level = Difficulty::levelOf(field[0] - '0');
    return true;
}

// One entry line: five fields (four in a line from before the levels, which were games at
// NORMAL), the mark of a run won after the level where there is one, one blank, and the name
// to the line's end.
bool parseEntry(const std::string& line, HighScores::Entry& entry) {
    std::istringstream in(line);
    std::string field;
    if (!(in >> entry.score >> entry.stage >> entry.wave >> field)) {
        return false;
    }
    entry.level = Difficulty::Level::Normal;
    entry.completed = false;
    if (parseLevel(field, entry.level)) {
        if (!(in >> field)) {
            return false;
        }
        if (field == WON_MARK) {
            entry.completed = true;
            if (!(in >> field)) {
                return false;
            }
        }
    }
    entry.date = field;
    if (in.get() != ' ') {
        return false;
    }
    std::getline(in, entry.name);
    return entry.score >= 0 && entry.stage >= 1 && entry.stage <= MAX_STAGE && entry.wave >= 1 &&
           entry.wave <= MAX_WAVE && validDate(entry.date) && validName(entry.name);
}
} // namespace

bool HighScores::Entry::operator==(const Entry& other) const {
    return name == other.name && score == other.score && stage == other.stage && wave == other.wave &&
           level == other.level && completed == other.completed && date == other.date;
}

bool HighScores::isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

void HighScores::load(const std::string& file, Access fileAccess) {
    path = file;
    access = fileAccess;
    problem.clear();
    unsavedCount = 0;
    hasNewest = false;
    bool read = false;
    if (access == Access::ReadOnly) {
        read = readFile();
    } else {
        // Setting bad lines aside rewrites the file, in turn with another copy of the game.
        // Reading alone needs no lock: a folder where none can be made is read all the same.
        const QV_FileLock lock(path, LOCK_WAIT_SECONDS);
        read = readFile();
    }
    if (!read) {
        std::fprintf(stderr, "High scores: %s; the table starts empty and is not saved\n", problem.c_str());
    }
}

bool HighScores::readFile() {
    count = 0;
    lastName.clear();
    std::string text;
    std::string why;
    const QV_File::Read result = QV_File::readSmall(path, MAX_FILE_BYTES, text, why);
    if (result == QV_File::Read::Missing) {
        return true;
    }
    if (result != QV_File::Read::Done) {
        // Kept as it is and never written over: what it holds may be fine.
        problem = path + ": cannot be read (" + why + ")";
        return false;
    }
    const int bad = fromText(text);
    if (bad == 0 || access == Access::ReadOnly) {
        return true;
    }
    std::string error;
    const std::string aside = QV_File::setAside(path, text, error);
    if (aside.empty()) {
        count = 0;
        lastName.clear();
        problem = path + ": damaged, and cannot be set aside (" + error + ")";
        return false;
    }
    std::fprintf(stderr,
                 "High scores: '%s' has %d line(s) that are no entries; set aside as '%s' (the whole file), "
                 "the table keeps its %d good entries\n",
                 path.c_str(), bad, aside.c_str(), count);
    // Without them, so that they are set aside once. When this fails, the next save says why.
    if (!QV_File::writeSafely(path, toText(), &error)) {
        std::fprintf(stderr, "High scores: not rewritten without its bad lines: %s\n", error.c_str());
    }
    return true;
}

std::optional<int> HighScores::rankOf(int score) const {
    for (int rank = 0; rank < count; ++rank) {
        if (score > entries[rank].score) {
            return rank;
        }
    }
    if (count < SIZE) {
        return count;
    }
    return std::nullopt;
}

std::optional<int> HighScores::insert(const Entry& entry) {
    const std::optional<int> place = rankOf(entry.score);
    if (!place) {
        return std::nullopt;
    }
    const int rank = *place;
    const int last = count < SIZE ? count : SIZE - 1;
    for (int i = last; i > rank; --i) {
        entries[i] = entries[i - 1];
    }
    entries[rank] = entry;
    if (count < SIZE) {
        ++count;
    }
    lastName = entry.name;
    // More than a table's worth unsaved: the oldest has fallen off the table by now.
    if (unsavedCount == SIZE) {
        for (int i = 1; i < SIZE; ++i) {
            unsaved[i - 1] = unsaved[i];
        }
        --unsavedCount;
    }
    unsaved[unsavedCount++] = entry;
    newest = entry;
    hasNewest = true;
    return rank;
}

bool HighScores::save() {
    if (access == Access::ReadOnly) {
        return true;
    }
    // The folder may not exist before the first table is kept.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !QV_Paths::makeFolder(path.substr(0, slash + 1))) {
        problem = path.substr(0, slash + 1) + ": " + std::strerror(errno);
        std::fprintf(stderr, "High scores: not saved: %s\n", problem.c_str());
        return false;
    }
    const QV_FileLock lock(path, LOCK_WAIT_SECONDS);
    HighScores now;
    now.path = path;
    std::string error;
    if (!lock.isHeld()) {
        error = lock.getProblem();
    } else if (!now.readFile()) {
        error = now.problem;
    } else {
        // The last name becomes this copy's, as each insert makes it.
        for (int i = 0; i < unsavedCount; ++i) {
            now.insert(unsaved[i]);
        }
        QV_File::writeSafely(path, now.toText(), &error);
    }
    if (!error.empty()) {
        problem = error;
        std::fprintf(stderr, "High scores: not saved: %s\n", error.c_str());
        return false;
    }
    for (int i = 0; i < now.count; ++i) {
        entries[i] = now.entries[i];
    }
    count = now.count;
    lastName = now.lastName;
    unsavedCount = 0;
    problem.clear();
    return true;
}

std::optional<int> HighScores::getNewestRank() const {
    for (int rank = 0; hasNewest && rank < count; ++rank) {
        if (entries[rank] == newest) {
            return rank;
        }
    }
    return std::nullopt;
}

std::string HighScores::toText() const {
    std::ostringstream out;
    out << HEADER;
    if (!lastName.empty()) {
        out << LAST_NAME_TAG << ' ' << lastName << '\n';
    }
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        out << e.score << ' ' << e.stage << ' ' << e.wave << ' ' << static_cast<int>(e.level) << ' '
            << (e.completed ? std::string(WON_MARK) + " " : "") << e.date << ' ' << e.name << '\n';
    }
    return out.str();
}

int HighScores::fromText(const std::string& text) {
    count = 0;
    lastName.clear();
    int bad = 0;
    const std::string tag = std::string(LAST_NAME_TAG) + " ";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A file saved by an editor on Windows ends its lines so.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.compare(0, tag.size(), tag) == 0) {
            const std::string name = line.substr(tag.size());
            if (validName(name)) {
                lastName = name;
            } else {
                ++bad;
            }
            continue;
        }
        Entry entry;
        // Best first, ties in the order they were made: an entry above the one before it, or
        // an eleventh, was put there by hand or by damage.
        if (count == SIZE || !parseEntry(line, entry) ||
            (count > 0 && entry.score > entries[count - 1].score)) {
            ++bad;
            continue;
        }
        entries[count++] = entry;
    }
    return bad;
}

int HighScores::getCount() const {
    return count;
}
const HighScores::Entry& HighScores::getEntry(int rank) const {
    return entries[rank];
}
const std::string& HighScores::getLastName() const {
    return lastName;
}
const std::string& HighScores::getProblem() const {
    return problem;
}

std::string HighScores::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters and the closing zero, just what the format below fills.
    char date[DATE_LENGTH + 1] = {};
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}
