// QV_Paths: finds, once at start-up, the data pack and the folders the player's files go to,
// and hands them to QV. The pack is looked for in data/ of the working directory, in data/
// beside the executable and in the installed data folder: first as reached from the
// executable's folder (an installed tree still works when unpacked or moved elsewhere), then at
// the place it was installed to. An installed executable tries its installed data folder before
// all others. The first folder holding the pack wins. When that is the working directory's,
// the player's files stay in the working directory; otherwise they go to the user's folders by
// the XDG base directory rules. The search itself writes nothing.
#pragma once

#include <string>
#include <vector>

class QV_Paths {
  public:
    // What the search depends on; current() reads it from the process, tests make their own.
    // Folders end in "/"; an empty string is unknown or unset.
    struct Environment {
        std::string executableFolder;
        std::string xdgConfigHome;
        std::string xdgDataHome;
        std::string home;
    };
    static Environment current();

    // The folders that may hold the pack, in the order they are tried, without repeats.
    static std::vector<std::string> dataCandidates(const std::string& executableFolder);
    // The executable in `executableFolder` is an installed one: it lies in the folder the game
    // was installed to, or its installed data folder, as reached from it, holds the pack.
    static bool isInstalled(const std::string& executableFolder);
    // A folder holds the pack when it holds the pack's mark file (QV::packMark()): a stray
    // data/ folder, or a pack being written, is passed over.
    static bool holdsDataPack(const std::string& folder);
    // Sets QV's folders and returns true. False, with a message in `error` that names every
    // folder tried, when none holds the pack or no user folder can be named; QV's folders then
    // stay as they were.
    static bool locate(const Environment& environment, std::string& error);
    // locate() for this process; a failure ends the program with the error box.
    static void locateOrExit();

    // <base>/melange-outpost/, where base is `xdgValue` when it is an absolute path (the rules
    // ignore a relative one) and otherwise `home`/`belowHome`; empty when there is neither.
    static std::string userFolder(const std::string& xdgValue, const std::string& home,
                                  const std::string& belowHome);
    // Creates `folder` and its missing parents, each readable by the user alone (0700, as the
    // XDG rules ask); true when the folder exists afterwards. "" (the working directory) always
    // exists.
    static bool makeFolder(const std::string& folder);
};
