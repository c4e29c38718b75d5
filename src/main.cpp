// Melange Outpost: finds the data pack, builds the game, loads everything, runs the frame loop
// until the exit state. Nothing is torn down; the process ends. Without options the game is
// played as it is; the options record a run, replay one, write a line for every wave played and
// silence the trace of the sounds played.
#include "game/Game.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Paths.h"
#include "QV_RunRecord.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {
constexpr int DEFAULT_RESOLUTION = 2; // 1024 x 768
constexpr bool DEFAULT_FULLSCREEN = true;
constexpr int EXIT_USAGE = 2; // a wrong command line, or a recorded run that cannot be played

// The options after the program's name, as the usage text lists them.
const char* const OPTIONS = " [--quiet] [--record FILE | --replay FILE [--fast]] [--summary FILE]\n"
                            "  --record FILE   play, and write the run to FILE as it is played\n"
                            "  --replay FILE   play back the run recorded in FILE\n"
                            "  --fast          with --replay: as fast as the machine can, without fades\n"
                            "  --summary FILE  write a line to FILE each time play ends: state, stage,\n"
                            "                  wave, score, coins, hull, shield, kills and shots\n"
                            "  --quiet         no trace of the sounds played on standard output\n"
                            "  -h, --help      show this text and end\n"
                            "  --version       show the version and end\n";

struct CommandLine {
    const char* recordPath = nullptr;
    const char* replayPath = nullptr;
    const char* summaryPath = nullptr;
    bool fast = false;
    bool quiet = false;
};

// The program's name as it was invoked (the installed command, or ./outpost in the build
// folder), for the usage and its errors.
std::string invokedName(int argc, char** argv) {
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0') {
        return QV::appName();
    }
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr && slash[1] != '\0' ? slash + 1 : argv[0];
}

[[noreturn]] void refuse(const std::string& program, const std::string& message) {
    std::cerr << program << ": " << message << "\nUsage: " << program << OPTIONS;
    std::exit(EXIT_USAGE);
}

CommandLine parse(int argc, char** argv) {
    const std::string program = invokedName(argc, argv);
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char** path = option == "--record"    ? &line.recordPath
                            : option == "--replay"  ? &line.replayPath
                            : option == "--summary" ? &line.summaryPath
                                                    : nullptr;
        if (option == "--help" || option == "-h") {
            std::cout << "Usage: " << program << OPTIONS;
            std::exit(0);
        } else if (option == "--version") {
            std::cout << QV::appName() << " " << QV::version() << "\n";
            std::exit(0);
        } else if (option == "--fast") {
            line.fast = true;
        } else if (option == "--quiet") {
            line.quiet = true;
        } else if (path == nullptr) {
            refuse(program, "unknown option '" + option + "'");
        } else if (i + 1 >= argc) {
            refuse(program, option + " needs a file name");
        } else if (*path != nullptr) {
            refuse(program, option + " is given twice");
        } else {
            *path = argv[++i];
        }
    }
    if (line.recordPath != nullptr && line.replayPath != nullptr) {
        refuse(program, "--record and --replay exclude each other");
    }
    if (line.fast && line.replayPath == nullptr) {
        refuse(program, "--fast goes with --replay");
    }
    return line;
}
} // namespace

int main(int argc, char** argv) {
    const CommandLine line = parse(argc, argv);
    // Every file is opened before the window, so that a wrong one is refused at once.
    QV_RunOptions run;
    QV_RunRecord record;
    if (line.replayPath != nullptr) {
        std::string error;
        if (!record.read(line.replayPath, error)) {
            std::cerr << "Error: " << error << "\n";
            return EXIT_USAGE;
        }
        run.replay = &record;
        run.fast = line.fast;
    } else if (line.recordPath != nullptr) {
        if (!record.create(line.recordPath)) {
            std::cerr << "Error: Recorded run '" << line.recordPath << "' cannot be written!\n";
            return EXIT_USAGE;
        }
        run.record = &record;
    }
    run.quiet = line.quiet;
    std::FILE* summary = nullptr;
    if (line.summaryPath != nullptr) {
        summary = std::fopen(line.summaryPath, "w");
        if (summary == nullptr) {
            std::cerr << "Error: Summary file '" << line.summaryPath << "' cannot be written!\n";
            return EXIT_USAGE;
        }
    }

    // Before anything is loaded or written: where the data pack and the player's files are.
    QV_Paths::locateOrExit();
    auto* game = new Game(DEFAULT_RESOLUTION, DEFAULT_FULLSCREEN, run);
    game->setSummaryFile(summary, line.summaryPath != nullptr ? line.summaryPath : "");
    game->initGame();
    game->runGame();

    int status = 0;
    if (summary != nullptr && std::fclose(summary) != 0) {
        std::cerr << "Error: Summary file '" << line.summaryPath << "' could not be written!\n";
        status = 1;
    } else if (run.record != nullptr && !record.finish()) {
        std::cerr << "Error: Recorded run '" << line.recordPath << "' could not be written!\n";
        status = 1;
    } else if (run.replay != nullptr) {
        std::cout << "Replay of '" << line.replayPath << "': " << record.getFramesGiven() << " of "
                  << record.getFrameCount() << " frames played\n";
    }
    if (game->getDisplay()->isWindowLost()) {
        // The library's teardown at exit would have the renderer finish its work into a window
        // that is gone, which can crash the program; everything of the game's is written.
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
