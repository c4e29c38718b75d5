/*
 * Joins fixed names to three shared folder strings on each call, so a path fetched before
 * setFolders() keeps the old folder while later calls give the new one.
 */
#include "QV.h"

namespace {
struct Folders {
    std::string data = "data/";
    std::string settings;
    std::string scores;
};

// The static is made on first use, so callers that run while other globals are being initialised
// still find the default folders.
Folders& folders() {
    static Folders f;
    return f;
}
} // namespace

void QV::setFolders(const std::string& data, const std::string& settings, const std::string& scores) {
    folders() = {data, settings, scores};
}

std::string QV::dataPath() {
    return folders().data;
}
std::string QV::settingsPath() {
    return folders().settings;
}
std::string QV::scoresPath() {
    return folders().scores;
}
std::string QV::configFile() {
    return settingsPath() + "config.cfg";
}
std::string QV::highScoresFile() {
    return scoresPath() + "highscores.txt";
}
std::string QV::runSaveFile() {
    return scoresPath() + "run.sav";
}
std::string QV::packMark() {
    return "melange-outpost.pack";
}
std::string QV::objectPath() {
    return dataPath() + "objects/";
}
std::string QV::musicPath() {
    return dataPath() + "musics/";
}
std::string QV::soundPath() {
    return dataPath() + "sounds/";
}
std::string QV::stagePath(int n) {
    // With the default data folder, stage 3 gives data/stages/3/.
    return dataPath() + "stages/" + std::to_string(n) + "/";
}
std::string QV::appName() {
    return "melange-outpost";
}
std::string QV::version() {
    return OUTPOST_VERSION;
}
std::string QV::errNoCoins() {
    return "INSUFFICIENT COINS, YOU CANNOT PURCHASE THE ITEM!";
}
