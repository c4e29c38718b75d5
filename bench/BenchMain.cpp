// The performance benchmark: start-up time, the update cost of a play frame at maximum load,
// the whole frame's cost at maximum load and in a typical wave, drawing included, what showing
// the picture twice as large adds to a frame, and how evenly the paced frame loop delivers frames. Prints one
// line per figure and a summary line; the goals are reported, never enforced.
//
// `outpost_bench` measures everything; `--play-only` leaves the start-up out (for profiling),
// `--paced` runs only the paced typical wave, `--typical` only the unpaced typical wave (for
// comparing builds of the drawing, round after round), `--smoke` everything in a few frames (the test
// suite's run: it shows the benchmark works, its figures mean nothing). Run it under an X display
// whose screen is 1024 x 768 (the game starts full screen), with ALSOFT_DRIVERS=null where there
// is no sound card.
#include "AllocationCounter.h"
#include "BenchGame.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* STARTUP_CHILD = "--startup-child";
constexpr const char* PLAY_ONLY = "--play-only";
constexpr const char* PACED = "--paced";
constexpr const char* TYPICAL = "--typical";
constexpr const char* SMOKE = "--smoke";
// Saves frames of both set-ups, from a fixed random seed, for comparing pictures between builds.
constexpr const char* SHOTS = "--shots";
constexpr unsigned int SHOT_SEED = 20261218;
constexpr int SHOT_COUNT = 6;
constexpr int SHOT_SPACING = 50; // frames between two saved ones
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// Goals.
constexpr double FIRST_FRAME_GOAL_MS = 100;
constexpr double STARTUP_GOAL_MS = 300;
constexpr double LOGIC_GOAL_US = 1000;
// Only the screen in use and the stage in play are held.
constexpr double RESIDENT_GOAL_MB = 120;
constexpr double PEAK_RESIDENT_GOAL_MB = 130;
constexpr double HEAP_GOAL_MB = 50;
// The smoke run fails above this: a generous bound, far above the goal and far below what
// holding every picture of the pack takes (about 190 MB).
constexpr double SMOKE_RESIDENT_CEILING_MB = 160;
// And above this after loading: generous too, and below what the process holds when the code
// loading ran is kept resident (about 125 MB).
constexpr double SMOKE_LOADED_CEILING_MB = 100;
// Under AddressSanitizer the process also holds the sanitizer's shadow memory and the blocks it
// keeps back: the ceiling says nothing there and is not checked.
#ifdef __SANITIZE_ADDRESS__
constexpr bool RESIDENT_CEILING_CHECKED = false;
#else
constexpr bool RESIDENT_CEILING_CHECKED = true;
#endif
constexpr double TYPICAL_FPS_GOAL = 60;
// Paced frames, timed at the buffer swap, as a player sees them: the delivered rate over the
// whole run, the median interval, the 99th percentile and the share of intervals under a bound.
constexpr double PACED_RATE_GOAL = 60.0;
constexpr double PACED_RATE_TOLERANCE = 0.2;
constexpr double PACED_MEDIAN_GOAL_MS = 1000.0 / 60.0;
constexpr double PACED_MEDIAN_TOLERANCE_MS = 0.2;
constexpr double PACED_P99_GOAL_MS = 18;
constexpr double PACED_BOUND_MS = 20;
constexpr double PACED_BOUND_SHARE = 0.995;

// How much of each figure is measured. Warm-ups let bullets, missiles and craft reach their
// steady state (in the typical wave the craft have flown in from the sides).
struct Plan {
    int startupRuns;
    int maximumWarmUp;
    int logicFrames;
    int maximumFrames;
    int typicalWarmUp;
    int typicalFrames;
    double pacedSeconds;
    int scalingRounds; // of each of the two sizes, alternating
    int scalingFrames; // a round
};
constexpr Plan FULL = {5, 240, 600, 300, 600, 600, 30, 4, 150};
constexpr Plan SMOKE_PLAN = {1, 5, 5, 5, 5, 5, 0.5, 1, 5};

// The scaling: the logical screen of 1024 x 768 shown twice as large, full screen on a screen of
// 2048 x 1536, against the same play in a window of its own size. The sizes alternate round by
// round, so that a drift of the machine's speed falls on both alike.
constexpr int SCALED_WIDTH = 2048;
constexpr int SCALED_HEIGHT = 1536;
constexpr int SCALING_SETTLE_FRAMES = 10; // after each switch, not timed

using Clock = std::chrono::steady_clock;

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time of the whole process (the renderer's threads included), milliseconds.
double processCpuMs() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) * 1000 + static_cast<double>(spent.tv_nsec) / 1e6;
}

// The process's resident memory (`field` VmRSS:) or its peak so far (VmHWM:), MB, from the
// kernel's own account; 0 when it cannot be read.
double residentMb(const std::string& wanted = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == wanted) {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

// The heap in use, MB: what the C library has handed out and not been given back.
double heapMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// The value below which `fraction` of the samples lie (nearest rank).
double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[rank];
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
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

// In the child: the real start-up, then the times since the parent spawned it of the first
// frame swapped (the loading screen's) and of the title card's.
int startupChild(const char* spawnedAt) {
    auto* game = new BenchGame();
    game->loadAndShowIntro();
    const long long now = nowNanoseconds();
    const long long elapsed = now - std::atoll(spawnedAt);
    // The swaps were timed on the library's clock: counted back from now on both clocks.
    const double sinceFirstSwap = al_get_time() - game->firstSwapTime();
    const auto firstFrame = static_cast<long long>(static_cast<double>(elapsed) - sinceFirstSwap * 1e9);
    std::printf("\nfirst-frame-ns %lld\nstartup-ns %lld\n", firstFrame, elapsed);
    return 0;
}

struct Startup {
    double firstFrameMs; // from the spawn to the first frame swapped
    double titleMs;      // from the spawn to the title card's first frame
};

// The figure `name` in the child's output, in milliseconds; negative when missing.
double childFigureMs(const std::string& output, const std::string& name) {
    const size_t at = output.find(name + " ");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + name.size() + 1) / 1e6;
}

// Spawns this program as a start-up child and reads its figures from its standard output;
// negative values on failure.
Startup timeOneStartup(const char* self) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {-1, -1};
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
        return {-1, -1};
    }
    return {childFigureMs(output, "first-frame-ns"), childFigureMs(output, "startup-ns")};
}

struct FrameFigures {
    double fps;
    double medianMs;
    double p99Ms;
    double cpuMs; // processor time per frame, all threads
    long long allocations;
};

// Whole frames of the game's current state, unpaced.
FrameFigures timeFrames(BenchGame& game, int warmUp, int count,
                        void (BenchGame::*step)() = &BenchGame::frame) {
    for (int i = 0; i < warmUp; ++i) {
        (game.*step)();
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(count));
    const long long allocationsBefore = AllocationCounter::count();
    const double cpuBefore = processCpuMs();
    const Clock::time_point first = Clock::now();
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        (game.*step)();
        times.push_back(milliseconds(start, Clock::now()));
    }
    const long long allocations = AllocationCounter::count() - allocationsBefore;
    const double seconds = milliseconds(first, Clock::now()) / 1000;
    const double cpu = (processCpuMs() - cpuBefore) / count;
    return {count / seconds, percentile(times, 0.5), percentile(times, 0.99), cpu, allocations};
}

// Frames of play through the real loop for the plan's seconds after an unpaced warm-up. An interval
// runs from one frame's buffer swap to the next's: when the frames are shown.
int runPaced(BenchGame& game, const Plan& plan) {
    game.setUpLastingTypicalWave();
    for (int i = 0; i < plan.typicalWarmUp; ++i) {
        game.frame();
    }
    std::vector<double> intervals;
    intervals.reserve(static_cast<size_t>(plan.pacedSeconds * 60 * 2));
    const long long allocationsBefore = AllocationCounter::count();
    game.pacedFrame();
    const double first = game.lastSwapTime();
    double last = first;
    while ((last - first) < plan.pacedSeconds && game.isPlaying()) {
        game.pacedFrame();
        const double swap = game.lastSwapTime();
        intervals.push_back((swap - last) * 1000);
        last = swap;
    }
    const long long allocations = AllocationCounter::count() - allocationsBefore;
    if (!game.isPlaying() || intervals.size() < 2) {
        std::fprintf(stderr, "the typical wave left play during the paced run\n");
        return 1;
    }
    const double seconds = last - first;
    const double rate = static_cast<double>(intervals.size()) / seconds;
    const double median = percentile(intervals, 0.5);
    const auto under =
        std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms < PACED_BOUND_MS; });
    const double share = static_cast<double>(under) / static_cast<double>(intervals.size());
    const double p99 = percentile(intervals, 0.99);
    const bool p99Met = p99 <= PACED_P99_GOAL_MS;
    const bool rateMet = std::abs(rate - PACED_RATE_GOAL) <= PACED_RATE_TOLERANCE;
    const bool medianMet = std::abs(median - PACED_MEDIAN_GOAL_MS) <= PACED_MEDIAN_TOLERANCE_MS;
    const bool shareMet = share >= PACED_BOUND_SHARE;
    std::printf("figure: paced typical wave (stage 2 wave 5), %zu frames in %.1f s\n", intervals.size(),
                seconds);
    std::printf("figure: paced delivered rate %.2f fps (goal %.1f +- %.1f: %s)\n", rate, PACED_RATE_GOAL,
                PACED_RATE_TOLERANCE, verdict(rateMet));
    std::printf("figure: paced median interval %.2f ms (goal %.2f +- %.1f: %s)\n", median,
                PACED_MEDIAN_GOAL_MS, PACED_MEDIAN_TOLERANCE_MS, verdict(medianMet));
    std::printf(
        "figure: paced p99 interval %.2f ms (goal <= %.0f: %s), %.1f%% under %.0f ms (goal %.1f%%: %s),"
        " longest %.2f ms\n",
        p99, PACED_P99_GOAL_MS, verdict(p99Met), share * 100, PACED_BOUND_MS, PACED_BOUND_SHARE * 100,
        verdict(shareMet), *std::max_element(intervals.begin(), intervals.end()));
    std::printf("figure: allocations during the paced run: %lld (goal 0: %s)\n", allocations,
                verdict(allocations == 0));
    std::printf(
        "summary: paced at the swap: rate %.2f fps: %s, median %.2f ms: %s, p99 %.2f ms: %s, %.1f%% under"
        " %.0f ms: %s\n",
        rate, verdict(rateMet), median, verdict(medianMet), p99, verdict(p99Met), share * 100, PACED_BOUND_MS,
        verdict(shareMet));
    return 0;
}

void printFrames(const char* what, const FrameFigures& f) {
    std::printf("figure: frame %s: %.1f fps unpaced, median %.2f ms, p99 %.2f ms, cpu %.2f ms a frame,"
                " %lld allocations\n",
                what, f.fps, f.medianMs, f.p99Ms, f.cpuMs, f.allocations);
}

// The typical wave's frames in a window of the logical size and scaled to twice that, full
// screen on a screen of exactly that size; nothing on any other screen.
void measureScaling(BenchGame& game, const Plan& plan) {
    if (!game.isScreenOf(SCALED_WIDTH, SCALED_HEIGHT)) {
        std::printf("figure: scaling not measured: it needs a screen of %d x %d\n", SCALED_WIDTH,
                    SCALED_HEIGHT);
        return;
    }
    game.setUpLastingTypicalWave();
    std::vector<double> unscaledMs;
    std::vector<double> scaledMs;
    std::vector<double> unscaledCpuMs;
    std::vector<double> scaledCpuMs;
    std::vector<double> unscaledBlankMs;
    std::vector<double> scaledBlankMs;
    for (int round = 0; round < plan.scalingRounds; ++round) {
        for (const bool scaled : {false, true}) {
            if (!game.showFullScreen(scaled)) {
                std::printf("figure: scaling not measured: the window did not switch\n");
                return;
            }
            const FrameFigures f = timeFrames(game, SCALING_SETTLE_FRAMES, plan.scalingFrames);
            (scaled ? scaledMs : unscaledMs).push_back(f.medianMs);
            (scaled ? scaledCpuMs : unscaledCpuMs).push_back(f.cpuMs);
            const FrameFigures blank =
                timeFrames(game, SCALING_SETTLE_FRAMES, plan.scalingFrames, &BenchGame::blankFrame);
            (scaled ? scaledBlankMs : unscaledBlankMs).push_back(blank.medianMs);
        }
    }
    game.showFullScreen(true);
    const double unscaled = percentile(unscaledMs, 0.5);
    const double scaled = percentile(scaledMs, 0.5);
    const double share = (scaled - unscaled) / unscaled;
    // Information, with no goal: under software rendering four times the pixels cost three to
    // four times as much.
    std::printf("figure: scaling %dx%d to %dx%d (typical wave, %d rounds of %d frames each): median %.2f ms a"
                " frame unscaled, %.2f ms scaled, %+.2f ms, %+.1f%% of the frame; cpu %.2f and %.2f ms a"
                " frame\n",
                SCALED_WIDTH / 2, SCALED_HEIGHT / 2, SCALED_WIDTH, SCALED_HEIGHT, plan.scalingRounds,
                plan.scalingFrames, unscaled, scaled, scaled - unscaled, share * 100,
                percentile(unscaledCpuMs, 0.5), percentile(scaledCpuMs, 0.5));
    // The floor under the difference: what the larger window costs before anything is drawn.
    const double unscaledBlank = percentile(unscaledBlankMs, 0.5);
    const double scaledBlank = percentile(scaledBlankMs, 0.5);
    std::printf("figure: blank frames (a clear and a flip alone) in the same rounds: median %.2f ms unscaled,"
                " %.2f ms scaled, %+.2f ms, %+.1f%% of the unscaled typical frame\n",
                unscaledBlank, scaledBlank, scaledBlank - unscaledBlank,
                (scaledBlank - unscaledBlank) / unscaled * 100);
}

// Frames of the maximum load and the typical wave saved as <folder>/maximum-N.png and
// <folder>/typical-N.png. Returns the process status.
int saveShots(BenchGame& game, const std::string& folder) {
    struct SetUp {
        const char* name;
        void (BenchGame::*start)();
    };
    const SetUp setUps[] = {{"maximum", &BenchGame::setUpMaximumLoad},
                            {"typical", &BenchGame::setUpTypicalWave}};
    for (const SetUp& setUp : setUps) {
        std::srand(SHOT_SEED);
        (game.*setUp.start)();
        for (int shot = 0; shot < SHOT_COUNT; ++shot) {
            for (int i = 0; i < SHOT_SPACING; ++i) {
                game.frame();
            }
            const std::string path = folder + "/" + setUp.name + "-" + std::to_string(shot) + ".png";
            if (!game.saveFrame(path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], STARTUP_CHILD) == 0) {
        return startupChild(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], SHOTS) == 0) {
        const std::string folder = std::filesystem::absolute(argv[2]).string();
        const std::string workspace = enterWorkspace();
        auto* game = new BenchGame();
        game->loadAndShowIntro();
        const int status = saveShots(*game, folder);
        std::filesystem::remove_all(workspace);
        return status;
    }
    const char* mode = argc == 2 ? argv[1] : "";
    const bool playOnly = std::strcmp(mode, PLAY_ONLY) == 0;
    const bool pacedOnly = std::strcmp(mode, PACED) == 0;
    const bool typicalOnly = std::strcmp(mode, TYPICAL) == 0;
    const Plan& plan = std::strcmp(mode, SMOKE) == 0 ? SMOKE_PLAN : FULL;
    if (argc > 2 || (argc == 2 && !playOnly && !pacedOnly && !typicalOnly && &plan == &FULL)) {
        std::fprintf(stderr, "usage: %s [%s | %s | %s | %s | %s FOLDER]\n", argv[0], PLAY_ONLY, PACED,
                     TYPICAL, SMOKE, SHOTS);
        return 2;
    }
    const std::string workspace = enterWorkspace();

    // 1. Start-up, in fresh processes: the first one also writes config.cfg.
    std::vector<double> firstFrames;
    std::vector<double> startups;
    for (int run = 0; run < (playOnly || pacedOnly || typicalOnly ? 0 : plan.startupRuns); ++run) {
        const Startup times = timeOneStartup("/proc/self/exe");
        if (times.firstFrameMs < 0 || times.titleMs < 0) {
            std::fprintf(stderr, "the start-up child failed\n");
            std::filesystem::remove_all(workspace);
            return 1;
        }
        firstFrames.push_back(times.firstFrameMs);
        startups.push_back(times.titleMs);
    }
    const double startup = startups.empty() ? 0 : percentile(startups, 0.5);
    const double firstFrame = firstFrames.empty() ? 0 : percentile(firstFrames, 0.5);
    if (!startups.empty()) {
        std::printf(
            "figure: start-up, spawn to the first frame swapped (the loading screen's): median %.0f ms of"
            " %zu, min %.0f, max %.0f (goal <= %.0f: %s)\n",
            firstFrame, firstFrames.size(), *std::min_element(firstFrames.begin(), firstFrames.end()),
            *std::max_element(firstFrames.begin(), firstFrames.end()), FIRST_FRAME_GOAL_MS,
            verdict(firstFrame <= FIRST_FRAME_GOAL_MS));
        std::printf(
            "figure: start-up, spawn to the title card's first frame (loading in, fades off): median %.0f"
            " ms of %zu, min %.0f, max %.0f (goal <= %.0f: %s)\n",
            startup, startups.size(), *std::min_element(startups.begin(), startups.end()),
            *std::max_element(startups.begin(), startups.end()), STARTUP_GOAL_MS,
            verdict(startup <= STARTUP_GOAL_MS));
    }
    std::fflush(stdout);

    auto* game = new BenchGame();
    game->loadAndShowIntro();
    // As the game does once the title card's first frame is shown.
    QV_Util::releaseCodePages();
    const double resident = residentMb();
    const double heap = heapMb();
    std::printf(
        "figure: memory after loading: resident %.0f MB (goal <= %.0f: %s), heap %.0f MB (goal <= %.0f:"
        " %s)\n",
        resident, RESIDENT_GOAL_MB, verdict(resident <= RESIDENT_GOAL_MB), heap, HEAP_GOAL_MB,
        verdict(heap <= HEAP_GOAL_MB));
    std::fflush(stdout);
    if (&plan == &SMOKE_PLAN && RESIDENT_CEILING_CHECKED && resident > SMOKE_LOADED_CEILING_MB) {
        std::fprintf(stderr, "resident memory after loading %.0f MB is above the ceiling of %.0f MB\n",
                     resident, SMOKE_LOADED_CEILING_MB);
        std::filesystem::remove_all(workspace);
        return 1;
    }
    if (pacedOnly) {
        const int status = runPaced(*game, plan);
        std::filesystem::remove_all(workspace);
        return status;
    }
    if (typicalOnly) {
        game->setUpTypicalWave();
        printFrames("in a typical wave (stage 2 wave 5)",
                    timeFrames(*game, plan.typicalWarmUp, plan.typicalFrames));
        std::filesystem::remove_all(workspace);
        return 0;
    }

    // 2. The update of a play frame at maximum load.
    game->setUpMaximumLoad();
    for (int i = 0; i < plan.maximumWarmUp; ++i) {
        game->frame();
    }
    std::vector<double> logic;
    logic.reserve(static_cast<size_t>(plan.logicFrames));
    for (int i = 0; i < plan.logicFrames; ++i) {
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
    const FrameFigures maximum = timeFrames(*game, 0, plan.maximumFrames);
    printFrames("at maximum load", maximum);
    std::fflush(stdout);
    game->setUpTypicalWave();
    const FrameFigures typical = timeFrames(*game, plan.typicalWarmUp, plan.typicalFrames);
    printFrames("in a typical wave (stage 2 wave 5)", typical);
    game->pause();
    const FrameFigures paused = timeFrames(*game, 1, plan.typicalFrames);
    game->goOn();
    printFrames("paused in the typical wave", paused);
    const long long playAllocations = maximum.allocations + typical.allocations + paused.allocations;

    char startupPart[128];
    if (playOnly) {
        std::snprintf(startupPart, sizeof startupPart, "start-up not measured (%s)", PLAY_ONLY);
    } else {
        std::snprintf(startupPart, sizeof startupPart, "first frame %.0f ms: %s, title card %.0f ms: %s",
                      firstFrame, verdict(firstFrame <= FIRST_FRAME_GOAL_MS), startup,
                      verdict(startup <= STARTUP_GOAL_MS));
    }
    std::printf(
        "summary: %s, logic p99 %.0f us (goal < %.0f: %s), typical wave %.1f fps (goal %.0f: %s), maximum"
        " load %.1f fps, allocations in play %lld (goal 0: %s)\n",
        startupPart, logicP99, LOGIC_GOAL_US, verdict(logicP99 < LOGIC_GOAL_US), typical.fps,
        TYPICAL_FPS_GOAL, verdict(typical.fps >= TYPICAL_FPS_GOAL), maximum.fps, playAllocations,
        verdict(playAllocations == 0));
    std::fflush(stdout);

    // 4. The scaling to twice the logical size.
    measureScaling(*game, plan);
    std::fflush(stdout);

    // 5. The paced loop.
    const int status = runPaced(*game, plan);
    // The highest the process has held, loading and every set-up above included.
    const double peak = residentMb("VmHWM:");
    std::printf("figure: peak resident memory of the whole run %.0f MB (goal <= %.0f: %s)\n", peak,
                PEAK_RESIDENT_GOAL_MB, verdict(peak <= PEAK_RESIDENT_GOAL_MB));
    std::filesystem::remove_all(workspace);
    if (&plan == &SMOKE_PLAN && RESIDENT_CEILING_CHECKED && peak > SMOKE_RESIDENT_CEILING_MB) {
        std::fprintf(stderr, "peak resident memory %.0f MB is above the ceiling of %.0f MB\n", peak,
                     SMOKE_RESIDENT_CEILING_MB);
        return 1;
    }
    return status;
}
