// QV: the fixed resource paths, the configuration file name, the version and one shop text.
// Every path is relative to the working directory the game is started from.
#pragma once

#include <string>

class QV {
  public:
    static std::string configFile();
    static std::string dataPath();
    static std::string objectPath();
    static std::string musicPath();
    static std::string soundPath();
    // data/stages/<n>/, n in plain decimal.
    static std::string stagePath(int n);
    static std::string version();
    static std::string errNoCoins();
};
