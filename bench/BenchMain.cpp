// The performance benchmark: start-up time, the update cost of a play frame at maximum load,
// and the whole frame's cost at maximum load and in a typical wave, drawing included. Prints
// one line per figure and a summary line; the goals are reported, never enforced.
//
// `outpost_bench --play-only` leaves the start-up out. Run it under an X display whose screen is 1024 x 768
// (the game starts full screen), with ALSOFT_DRIVERS=null where there is no sound card.
#include "BenchGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* STARTUP_CHILD = "--startup-child";
// Leaves the start-up figure out, for profiling the play frames alone.
constexpr const char* PLAY_ONLY = "--play-only";
constexpr int STARTUP_RUNS = 5;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// Goals.
constexpr double STARTUP_GOAL_MS = 1000;
constexpr double LOGIC_GOAL_US = 1000;
constexpr double TYPICAL_FPS_GOAL = 60;

// Frames run before measuring, so that bullets, missiles and craft reach their steady state,
// and frames measured.
constexpr int MAXIMUM_WARM_UP = 240;
constexpr int LOGIC_FRAMES = 600;
constexpr int MAXIMUM_FRAMES = 300;
constexpr int TYPICAL_WARM_UP = 600; // the craft have flown in from the sides
constexpr int TYPICAL_FRAMES = 600;

using Clock = std::chrono::steady_clock;

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The value below which `fraction` of the samples lie (nearest rank).
double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[rank];
}

// A scratch folder holding the data pack, made the working directory; the game writes its
// config.cfg there on its first start. Returns the folder.
std::string enterWorkspace() {
    std::string folder = (std::filesystem::temp_directory_path() / "outpost-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    std::filesystem::create_symlink(OUTPOST_DATA_DIR, folder + "/data");
    std::filesystem::current_path(folder);
    return folder;
}

// In the child: the real start-up, then the time since the parent spawned it.
int startupChild(const char* spawnedAt) {
    auto* game = new BenchGame();
    game->loadAndShowIntro();
    const long long elapsed = nowNanoseconds() - std::atoll(spawnedAt);
    std::printf("\nstartup-ns %lld\n", elapsed);
    return 0;
}

// Spawns this program as a start-up child and reads its figure from its standard output:
// milliseconds from the spawn to its first intro frame, or a negative value on failure.
double timeOneStartup(const char* self) {
    int channel[2];
    if (pipe(channel) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    const std::string spawnedAt = std::to_string(nowNanoseconds());
    char* childArgs[] = {const_cast<char*>(self), const_cast<char*>(STARTUP_CHILD),
                         const_cast<char*>(spawnedAt.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, childArgs, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(channel[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    const size_t at = output.find("startup-ns ");
    if (at == std::string::npos) {
        return -1;
    }
    return std::atof(output.c_str() + at + std::strlen("startup-ns ")) / 1e6;
}

struct FrameFigures {
    double fps;
    double medianMs;
    double p99Ms;
};

// Whole frames of the game's current state, unpaced.
FrameFigures timeFrames(BenchGame& game, int warmUp, int count) {
    for (int i = 0; i < warmUp; ++i) {
        game.frame();
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(count));
    const Clock::time_point first = Clock::now();
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        game.frame();
        times.push_back(milliseconds(start, Clock::now()));
    }
    const double seconds = milliseconds(first, Clock::now()) / 1000;
    return {count / seconds, percentile(times, 0.5), percentile(times, 0.99)};
}

void printFrames(const char* what, const FrameFigures& f) {
    std::printf("figure: frame %s: %.1f fps unpaced, median %.2f ms, p99 %.2f ms\n", what, f.fps, f.medianMs,
                f.p99Ms);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], STARTUP_CHILD) == 0) {
        return startupChild(argv[2]);
    }
    const bool playOnly = argc == 2 && std::strcmp(argv[1], PLAY_ONLY) == 0;
    const std::string workspace = enterWorkspace();

    // 1. Start-up, in fresh processes: the first one also writes config.cfg.
    std::vector<double> startups;
    for (int run = 0; run < (playOnly ? 0 : STARTUP_RUNS); ++run) {
        const double ms = timeOneStartup("/proc/self/exe");
        if (ms < 0) {
            std::fprintf(stderr, "the start-up child failed\n");
            std::filesystem::remove_all(workspace);
            return 1;
        }
        startups.push_back(ms);
    }
    const double startup = playOnly ? 0 : percentile(startups, 0.5);
    if (!playOnly) {
        std::printf(
            "figure: start-up, spawn to the first intro frame (loading in, fades off): median %.0f ms of %d,"
            " min %.0f, max %.0f\n",
            startup, STARTUP_RUNS, *std::min_element(startups.begin(), startups.end()),
            *std::max_element(startups.begin(), startups.end()));
    }
    std::fflush(stdout);

    auto* game = new BenchGame();
    game->loadAndShowIntro();

    // 2. The update of a play frame at maximum load.
    game->setUpMaximumLoad();
    for (int i = 0; i < MAXIMUM_WARM_UP; ++i) {
        game->frame();
    }
    std::vector<double> logic;
    logic.reserve(LOGIC_FRAMES);
    for (int i = 0; i < LOGIC_FRAMES; ++i) {
        logic.push_back(game->timedUpdate());
        game->frame();
    }
    const BenchGame::Load load = game->countLoad();
    const double logicMedian = percentile(logic, 0.5);
    const double logicP99 = percentile(logic, 0.99);
    std::printf("figure: maximum load: %d craft shielded, %d bullets and %d missiles in flight\n", load.craft,
                load.bullets, load.missiles);
    std::printf("figure: logic at maximum load: median %.0f us (%.1f%% of the frame), p99 %.0f us (%.1f%%)\n",
                logicMedian, logicMedian / 10 / FRAME_BUDGET_MS, logicP99, logicP99 / 10 / FRAME_BUDGET_MS);
    std::fflush(stdout);

    // 3. Whole frames, drawing included.
    const FrameFigures maximum = timeFrames(*game, 0, MAXIMUM_FRAMES);
    printFrames("at maximum load", maximum);
    std::fflush(stdout);
    game->setUpTypicalWave();
    const FrameFigures typical = timeFrames(*game, TYPICAL_WARM_UP, TYPICAL_FRAMES);
    printFrames("in a typical wave (stage 2 wave 5)", typical);

    char startupPart[96];
    if (playOnly) {
        std::snprintf(startupPart, sizeof startupPart, "start-up not measured (%s)", PLAY_ONLY);
    } else {
        std::snprintf(startupPart, sizeof startupPart, "start-up %.0f ms (goal < %.0f: %s)", startup,
                      STARTUP_GOAL_MS, verdict(startup < STARTUP_GOAL_MS));
    }
    std::printf(
        "summary: %s, logic p99 %.0f us (goal < %.0f: %s), typical wave %.1f fps (goal %.0f: %s), maximum"
        " load %.1f fps\n",
        startupPart, logicP99, LOGIC_GOAL_US, verdict(logicP99 < LOGIC_GOAL_US), typical.fps,
        TYPICAL_FPS_GOAL, verdict(typical.fps >= TYPICAL_FPS_GOAL), maximum.fps);
    std::filesystem::remove_all(workspace);
    return 0;
}
