#include "stage/WaveTable.h"

#include "pack/StageFiles.h"
#include "stage/StageTheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
// How one kind's numbers grow, at the stage with pressure 0 (first value) and at the stage
// with pressure 100 (second value); stages in between lie on the line between the two.
struct KindRamp {
    float firstWave[2];  // the first wave the kind takes part in
    float firstCount[2]; // its number in that wave
    float lastCount[2];  // its number in the stage's last wave
    float shieldWave[2]; // from this wave on the kind carries shields (10: never)
};

// By the kind rows of StageFiles.
const KindRamp RAMPS[StageFiles::KINDS] = {
    {{0.0f, 0.0f}, {3.0f, 12.0f}, {12.0f, 25.0f}, {8.0f, 1.0f}},
    {{2.0f, 0.0f}, {1.0f, 6.0f}, {6.0f, 20.0f}, {9.0f, 2.0f}},
    {{5.0f, 0.0f}, {1.0f, 4.0f}, {4.0f, 15.0f}, {10.0f, 3.0f}},
    {{9.0f, 3.0f}, {1.0f, 2.0f}, {1.0f, 5.0f}, {10.0f, 5.0f}},
};

// The favoured kind of a stage brings this many times its usual number.
constexpr float FAVOURED_SHARE = 1.3f;
constexpr int FULL_PRESSURE = 100;

float along(const float (&ends)[2], float pressure) {
    return ends[0] + (ends[1] - ends[0]) * pressure;
}

int rounded(float v) {
    return static_cast<int>(std::lround(v));
}
} // namespace

WaveTable::WaveTable(const StageTheme& theme)
    : counts(StageFiles::KINDS, std::vector<int>(StageFiles::WAVES, 0)),
      shields(StageFiles::KINDS, std::vector<bool>(StageFiles::WAVES, false)) {
    const float pressure = static_cast<float>(theme.pressure) / FULL_PRESSURE;
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        const KindRamp& ramp = RAMPS[kind];
        const int first = rounded(along(ramp.firstWave, pressure));
        const int shieldFrom = rounded(along(ramp.shieldWave, pressure));
        const float share = kind == theme.favouredKind ? FAVOURED_SHARE : 1.0f;
        const float start = along(ramp.firstCount, pressure) * share;
        const float end = along(ramp.lastCount, pressure) * share;
        for (int wave = first; wave < StageFiles::WAVES; ++wave) {
            const float t = first == StageFiles::WAVES - 1
                                ? 1.0f
                                : static_cast<float>(wave - first) / (StageFiles::WAVES - 1 - first);
            counts[kind][wave] =
                std::min(StageFiles::KIND_ROWS[kind].pool, std::max(1, rounded(start + (end - start) * t)));
            shields[kind][wave] = wave >= shieldFrom;
        }
    }
}

bool WaveTable::write(const std::string& path, const std::string& stageName) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
        return false;
    }
    // The game reads the rest of the first line, blank included, as the stage's name.
    out << StageFiles::KINDS << ' ' << StageFiles::WAVES << ' ' << StageFiles::VALUES_PER_WAVE << ' '
        << stageName << '\n';
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        out << StageFiles::KIND_ROWS[kind].label;
        for (int wave = 0; wave < StageFiles::WAVES; ++wave) {
            out << ' ' << counts[kind][wave] << ' ' << (shields[kind][wave] ? 1 : 0);
        }
        out << '\n';
    }
    return static_cast<bool>(out);
}
