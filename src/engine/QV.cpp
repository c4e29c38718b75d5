#include "QV.h"

std::string QV::configFile() { return "config.cfg"; }
std::string QV::dataPath() { return "data/"; }
std::string QV::objectPath() { return dataPath() + "objects/"; }
std::string QV::musicPath() { return dataPath() + "musics/"; }
std::string QV::soundPath() { return dataPath() + "sounds/"; }
std::string QV::stagePath(int n) { return dataPath() + "stages/" + std::to_string(n) + "/"; }
std::string QV::version() { return "0.46"; }
std::string QV::errNoCoins() { return "INSUFFICIENT COINS, YOU CANNOT PURCHASE THE ITEM!"; }
