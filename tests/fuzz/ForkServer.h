// ForkServer: runs readers that end their process on bad data, each case in a child process of
// its own with a time limit, and reports how the child ended and what it printed. The children
// are forked from one server process, itself forked before the test process opens a display, in
// which Allegro runs without one (memory bitmaps, no X connection), so no child shares a GL
// context or an X connection with the tests. Owns the server process and the pipes to it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ForkServer {
  public:
    // Run in a child: reads `path`, prints what it holds on standard output and returns; the
    // child then exits 0. A reader that stops on bad data exits the child itself.
    using Reader = void (*)(const std::string& path);
    // Run once in the server once Allegro is set up, before the first child: what every child
    // starts from.
    using Preparation = void (*)();

    struct Outcome {
        bool exited = false; // by exit(); otherwise killed by `signal`
        int exitCode = 0;
        int signal = 0;
        bool timedOut = false;
        std::string out; // the child's standard output and error
        std::string err;
        // How the child ended, with the tail of its standard error.
        std::string describe() const;
    };

    // Forks the server. `scratchDir` (with a trailing "/") receives the children's output; a
    // child still running after `timeLimitSeconds` is killed and counts as timed out.
    ForkServer(std::vector<Reader> readers, Preparation prepare, const std::string& scratchDir,
               unsigned timeLimitSeconds);
    // Stops the server.
    ~ForkServer();
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;

    // Reads `path` with readers[reader] in a fresh child.
    Outcome run(size_t reader, const std::string& path);

  private:
    // noexcept: an exception that leaves a reader ends its child the way it would end the game
    // (std::terminate), rather than climbing into the test framework's frames in the child.
    [[noreturn]] void serve(int requests, int replies, Preparation prepare) noexcept;
    [[noreturn]] void runChild(size_t reader, const std::string& path) noexcept;

    std::vector<Reader> readers;
    std::string outPath;
    std::string errPath;
    unsigned timeLimit; // seconds
    pid_t server;
    int requestFd; // to the server: reader index, path length, path
    int replyFd;   // from the server: the child's wait status
};
