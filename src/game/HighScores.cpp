#include "game/HighScores.h"

#include "QV_File.h"
#include "QV_Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
const char* const HEADER = "# Melange Outpost high scores, best first: score, stage, wave, date, name\n";
const char* const LAST_NAME_TAG = "last_name";
const char* const SET_ASIDE_SUFFIX = ".bad";
// Set-aside files are numbered on from .bad.2 when an older one is still there.
constexpr int MAX_SET_ASIDE = 99;
constexpr int MAX_STAGE = 99;
constexpr int MAX_WAVE = 10;
constexpr size_t DATE_LENGTH = 10; // YYYY-MM-DD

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

// One entry line: four fields, one blank, and the name to the line's end.
bool parseEntry(const std::string& line, HighScores::Entry& entry) {
    std::istringstream in(line);
    if (!(in >> entry.score >> entry.stage >> entry.wave >> entry.date) || in.get() != ' ') {
        return false;
    }
    std::getline(in, entry.name);
    return entry.score >= 0 && entry.stage >= 1 && entry.stage <= MAX_STAGE && entry.wave >= 1 &&
           entry.wave <= MAX_WAVE && validDate(entry.date) && validName(entry.name);
}
} // namespace

bool HighScores::isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

void HighScores::load(const std::string& file) {
    path = file;
    count = 0;
    lastName.clear();
    problem.clear();
    keptOff = false;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in.is_open() || !(text << in.rdbuf()) || in.bad()) {
        // Kept as it is and never written over: what it holds may be fine.
        problem = path + ": " + std::strerror(errno);
        keptOff = true;
        std::fprintf(stderr,
                     "High scores: '%s' cannot be read (%s); the table starts empty and is not saved\n",
                     path.c_str(), std::strerror(errno));
        return;
    }
    if (!fromText(text.str())) {
        setAside("cannot be read as a table");
    }
}

void HighScores::setAside(const std::string& why) {
    count = 0;
    lastName.clear();
    std::string aside = path + SET_ASIDE_SUFFIX;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error) && n <= MAX_SET_ASIDE; ++n) {
        aside = path + SET_ASIDE_SUFFIX + "." + std::to_string(n);
    }
    if (!std::filesystem::exists(aside, error) && std::rename(path.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr, "High scores: '%s' %s; set aside as '%s', the table starts empty\n",
                     path.c_str(), why.c_str(), aside.c_str());
        return;
    }
    problem = path + " " + why + " and cannot be set aside";
    keptOff = true;
    std::fprintf(stderr,
                 "High scores: '%s' %s and cannot be set aside; the table starts empty and is not saved\n",
                 path.c_str(), why.c_str());
}

int HighScores::rankOf(int score) const {
    for (int rank = 0; rank < count; ++rank) {
        if (score > entries[rank].score) {
            return rank;
        }
    }
    return count < SIZE ? count : -1;
}

int HighScores::insert(const Entry& entry) {
    const int rank = rankOf(entry.score);
    if (rank < 0) {
        return -1;
    }
    const int last = count < SIZE ? count : SIZE - 1;
    for (int i = last; i > rank; --i) {
        entries[i] = entries[i - 1];
    }
    entries[rank] = entry;
    if (count < SIZE) {
        ++count;
    }
    lastName = entry.name;
    return rank;
}

bool HighScores::save() {
    // A file that could be neither read nor set aside is not written over.
    if (keptOff) {
        return false;
    }
    std::string error;
    // The folder may not exist before the first table is kept.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !QV_Paths::makeFolder(path.substr(0, slash + 1))) {
        problem = path.substr(0, slash + 1) + ": " + std::strerror(errno);
        std::fprintf(stderr, "High scores: not saved: %s\n", problem.c_str());
        return false;
    }
    if (!QV_File::writeSafely(path, toText(), &error)) {
        problem = error;
        std::fprintf(stderr, "High scores: not saved: %s\n", error.c_str());
        return false;
    }
    problem.clear();
    return true;
}

std::string HighScores::toText() const {
    std::ostringstream out;
    out << HEADER;
    if (!lastName.empty()) {
        out << LAST_NAME_TAG << ' ' << lastName << '\n';
    }
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        out << e.score << ' ' << e.stage << ' ' << e.wave << ' ' << e.date << ' ' << e.name << '\n';
    }
    return out.str();
}

bool HighScores::fromText(const std::string& text) {
    Entry read[SIZE];
    int readCount = 0;
    std::string readLastName;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string tag = std::string(LAST_NAME_TAG) + " ";
        if (line.compare(0, tag.size(), tag) == 0) {
            readLastName = line.substr(tag.size());
            if (!validName(readLastName)) {
                return false;
            }
            continue;
        }
        if (readCount == SIZE || !parseEntry(line, read[readCount])) {
            return false;
        }
        // Best first: a table out of order has been changed by hand or damaged.
        if (readCount > 0 && read[readCount].score > read[readCount - 1].score) {
            return false;
        }
        ++readCount;
    }
    for (int i = 0; i < readCount; ++i) {
        entries[i] = read[i];
    }
    count = readCount;
    lastName = readLastName;
    return true;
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
    char date[DATE_LENGTH + 1] = {};
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}
