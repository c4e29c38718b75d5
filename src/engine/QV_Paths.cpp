/*
 * Turns a snapshot of the process's surroundings into the folders QV works with. current() takes
 * the snapshot, dataCandidates() makes an ordered list from it, and locate() takes the first entry
 * with the pack, names the user's folders and passes all of them to QV in one call. Folder names
 * built here go through folderName(), so they can be compared as text and have a file name
 * appended directly. Creating folders is a separate step, makeFolder(), which the search does not
 * call.
 */
#include "QV_Paths.h"

#include "QV.h"
#include "QV_Util.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Must stay in the spelling folderName() gives, as it is compared as text with the other
// candidates and with the folder found.
const char* const WORKING_DATA_FOLDER = "data/";
const char* const CONFIG_BELOW_HOME = ".config";
const char* const DATA_BELOW_HOME = ".local/share";
// Set by the build from the install layout: the data folder as reached from the folder the
// executable is installed to, where it was installed, and where the executable was.
const char* const INSTALLED_DATA_FROM_EXECUTABLE = OUTPOST_INSTALLED_DATA_FROM_EXECUTABLE;
const char* const INSTALLED_DATA_FOLDER = OUTPOST_INSTALLED_DATA_FOLDER;
const char* const INSTALLED_GAMES_FOLDER = OUTPOST_INSTALLED_GAMES_FOLDER;
constexpr mode_t PRIVATE_FOLDER = 0700;

// A folder name in one spelling, ending in "/".
std::string folderName(const fs::path& path) {
    // Works on the text alone, without the disk: "/opt/game/bin/../share" becomes
    // "/opt/game/share/", and symbolic links are not followed. An empty path would become "/", the
    // root, so callers rule that out first.
    std::string name = path.lexically_normal().string();
    if (name.empty() || name.back() != '/') {
        name += '/';
    }
    return name;
}

// Unset and set-but-empty both give "", which the callers treat alike.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The home folder of the account when HOME is not set.
std::string accountHome() {
    // The entry lies in storage that a later account lookup may overwrite; returning a string
    // copies the name out in time.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}
} // namespace

QV_Paths::Environment QV_Paths::current() {
    Environment environment;
    std::error_code error;
    // On failure the folder stays empty, and the search goes on without the places reached from
    // the executable.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error && executable.is_absolute()) {
        environment.executableFolder = folderName(executable.parent_path());
    }
    environment.xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
    environment.xdgDataHome = environmentValue("XDG_DATA_HOME");
    environment.home = environmentValue("HOME");
    if (environment.home.empty()) {
        environment.home = accountHome();
    }
    return environment;
}

std::vector<std::string> QV_Paths::dataCandidates(const std::string& executableFolder) {
    std::vector<std::string> candidates = {WORKING_DATA_FOLDER};
    if (!executableFolder.empty()) {
        const std::string installed = folderName(fs::path(executableFolder) / INSTALLED_DATA_FROM_EXECUTABLE);
        candidates.push_back(folderName(fs::path(executableFolder) / "data"));
        candidates.push_back(installed);
        // An installed executable plays its installed pack wherever it is started: a data/
        // that happens to lie in the working directory is not the game's.
        if (isInstalled(executableFolder)) {
            // Each insertion goes to the very front, so the second one ends up first: the folder
            // reached from the executable, then the fixed one, then data/.
            candidates.insert(candidates.begin(), folderName(INSTALLED_DATA_FOLDER));
            candidates.insert(candidates.begin(), installed);
        }
    }
    candidates.push_back(folderName(INSTALLED_DATA_FOLDER));
    // Keeps the first of equal names, so the copies put in front decide the order and their later
    // twins drop out. With six entries at most, comparing each with all those kept is cheap.
    std::vector<std::string> unique;
    for (const std::string& candidate : candidates) {
        bool seen = false;
        for (const std::string& kept : unique) {
            seen = seen || kept == candidate;
        }
        if (!seen) {
            unique.push_back(candidate);
        }
    }
    return unique;
}

bool QV_Paths::isInstalled(const std::string& executableFolder) {
    if (executableFolder.empty()) {
        return false;
    }
    // Lying in the install folder is enough even when the pack is absent; the disk is looked at
    // only when the names differ.
    return folderName(executableFolder) == folderName(INSTALLED_GAMES_FOLDER) ||
           holdsDataPack(folderName(fs::path(executableFolder) / INSTALLED_DATA_FROM_EXECUTABLE));
}

// The folder must end in "/", since the mark's name is appended as it is. A missing or unreadable
// folder counts as not holding the pack, without an exception.
bool QV_Paths::holdsDataPack(const std::string& folder) {
    std::error_code error;
    return fs::is_regular_file(folder + QV::packMark(), error);
}

bool QV_Paths::locate(const Environment& environment, std::string& error) {
    const std::vector<std::string> candidates = dataCandidates(environment.executableFolder);
    std::string found;
    for (const std::string& candidate : candidates) {
        if (holdsDataPack(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty()) {
        error = "Data folder not found! Looked for " + QV::packMark() + " in";
        for (size_t i = 0; i < candidates.size(); ++i) {
            error += (i == 0 ? " '" : ", '") + candidates[i] + "'";
        }
        error += ".";
        return false;
    }
    // Compares the spelling, not the place: an installed data folder found by its absolute name
    // leads to the user's folders even if it is the working directory's data/.
    if (found == WORKING_DATA_FOLDER) {
        QV::setFolders(found, "", "");
        return true;
    }
    const std::string settings = userFolder(environment.xdgConfigHome, environment.home, CONFIG_BELOW_HOME);
    const std::string scores = userFolder(environment.xdgDataHome, environment.home, DATA_BELOW_HOME);
    // A home folder serves both; without one, both XDG values must be absolute paths. Checked
    // before setFolders() so that a failure changes nothing.
    if (settings.empty() || scores.empty()) {
        error = "No folder for the settings and scores: HOME is not set, nor are XDG_CONFIG_HOME and "
                "XDG_DATA_HOME!";
        return false;
    }
    QV::setFolders(found, settings, scores);
    return true;
}

void QV_Paths::locateOrExit() {
    std::string error;
    if (!locate(current(), error)) {
        QV_Util::fatalError(nullptr, error);
    }
}

// With home "/home/player" and ".config" below it, an XDG value of "conf" is passed over and the
// base is "/home/player/.config". `belowHome` must be relative, as joining an absolute path would
// discard the home folder.
std::string QV_Paths::userFolder(const std::string& xdgValue, const std::string& home,
                                 const std::string& belowHome) {
    fs::path base;
    if (!xdgValue.empty() && fs::path(xdgValue).is_absolute()) {
        base = xdgValue;
    } else if (!home.empty()) {
        base = fs::path(home) / belowHome;
    } else {
        return "";
    }
    return folderName(base / QV::appName());
}

bool QV_Paths::makeFolder(const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    fs::path partial;
    // "/home/player/" comes apart as "/", "home", "player" and an empty last part, which is
    // skipped. Parents come first because mkdir makes one level at a time.
    for (const fs::path& part : fs::path(folder).lexically_normal()) {
        if (part.empty()) {
            continue;
        }
        partial /= part;
        // A folder already there keeps its permissions; the mode applies only to those made here.
        if (mkdir(partial.c_str(), PRIVATE_FOLDER) != 0 && errno != EEXIST) {
            return false;
        }
    }
    std::error_code error;
    // EEXIST is also what mkdir reports for a plain file of that name, so the loop alone does not
    // prove a folder is there.
    return fs::is_directory(folder, error);
}
