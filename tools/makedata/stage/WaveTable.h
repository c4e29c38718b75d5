// WaveTable: the make-up of a stage's ten waves, how many craft of each enemy kind attack
// and whether they carry shields, and the stage data file it is written to. Within a stage
// no kind ever thins out or loses its shields from one wave to the next.
#pragma once

#include <string>
#include <vector>

class StageTheme;

class WaveTable {
  public:
    explicit WaveTable(const StageTheme& theme);

    int getCount(int kind, int wave) const { return counts[kind][wave]; }
    bool getShield(int kind, int wave) const { return shields[kind][wave]; }

    // Writes data.dat: the three sizes and the name on the first line, then one line per
    // kind (StageFiles' rows): its label word and a count and shield flag for every wave.
    bool write(const std::string& path, const std::string& stageName) const;

  private:
    std::vector<std::vector<int>> counts;
    std::vector<std::vector<bool>> shields;
};
