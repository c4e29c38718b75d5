// QV: the resource paths, the configuration file name, the version and one shop text.
// The folders are found once at start-up (QV_Paths::locate); until then, and in every test
// that does not set them, the data pack is data/ in the working directory and the player's
// files live in the working directory itself.
#pragma once

#include <string>

class QV {
  public:
    // Folders end in "/"; the empty folder is the working directory.
    static void setFolders(const std::string& data, const std::string& settings, const std::string& scores);
    // The data pack.
    static std::string dataPath();
    // Where config.cfg lives.
    static std::string settingsPath();
    // Where the player's scores live (highscores.txt). In the user's folders it is kept apart
    // from the settings, as the desktop's rules have it: settings under the config home,
    // records of play under the data home. Create it before the first write
    // (QV_Paths::makeFolder).
    static std::string scoresPath();
    static std::string configFile();
    // The high-score table, in the scores folder.
    static std::string highScoresFile();
    // The saved run, beside the high scores.
    static std::string runSaveFile();
    // The file that marks a folder as holding the whole data pack; the generator writes it last.
    static std::string packMark();
    static std::string objectPath();
    static std::string musicPath();
    static std::string soundPath();
    // <data>/stages/<n>/, n in plain decimal.
    static std::string stagePath(int n);
    // The game's name as the system knows it: the installed command and its own folders.
    static std::string appName();
    static std::string version();
    static std::string errNoCoins();
};
