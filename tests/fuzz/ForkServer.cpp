#include "ForkServer.h"

#include "TestWorkspace.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// What describe() keeps of a child's standard error: enough for a sanitizer's first frames.
constexpr size_t ERR_TAIL = 4000;

void writeAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = write(fd, bytes, size);
        if (done <= 0) {
            std::abort();
        }
        bytes += done;
        size -= static_cast<size_t>(done);
    }
}

// False at the end of the stream before the first byte.
bool readAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t done = read(fd, bytes, size);
        if (done <= 0) {
            return false;
        }
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

void redirect(int fd, const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || dup2(file, fd) < 0) {
        std::abort();
    }
    close(file);
}
} // namespace

std::string ForkServer::Outcome::describe() const {
    std::string text;
    if (timedOut) {
        text = "timed out";
    } else if (exited) {
        text = "exited with code " + std::to_string(exitCode);
    } else {
        text = "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    const std::string tail = err.size() > ERR_TAIL ? err.substr(err.size() - ERR_TAIL) : err;
    return text + (tail.empty() ? "" : ", standard error:\n" + tail);
}

ForkServer::ForkServer(std::vector<Reader> readersP, Preparation prepare, const std::string& scratchDir,
                       unsigned timeLimitSeconds)
    : readers(std::move(readersP)), outPath(scratchDir + "child.out"), errPath(scratchDir + "child.err"),
      timeLimit(timeLimitSeconds), server(-1), requestFd(-1), replyFd(-1) {
    int toServer[2];
    int fromServer[2];
    if (pipe(toServer) != 0 || pipe(fromServer) != 0) {
        std::abort();
    }
    // Nothing buffered may be written twice, once by the test process and once by a child.
    std::cout.flush();
    std::fflush(nullptr);
    server = fork();
    if (server < 0) {
        std::abort();
    }
    if (server == 0) {
        close(toServer[1]);
        close(fromServer[0]);
        serve(toServer[0], fromServer[1], prepare);
    }
    close(toServer[0]);
    close(fromServer[1]);
    requestFd = toServer[1];
    replyFd = fromServer[0];
}

ForkServer::~ForkServer() {
    close(requestFd);
    close(replyFd);
    int status = 0;
    waitpid(server, &status, 0);
}

ForkServer::Outcome ForkServer::run(size_t reader, const std::string& path) {
    const uint32_t header[2] = {static_cast<uint32_t>(reader), static_cast<uint32_t>(path.size())};
    writeAll(requestFd, header, sizeof header);
    writeAll(requestFd, path.data(), path.size());
    int status = 0;
    if (!readAll(replyFd, &status, sizeof status)) {
        std::abort();
    }
    Outcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : 0;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.timedOut = outcome.signal == SIGALRM;
    outcome.out = TestWorkspace::readFile(outPath);
    outcome.err = TestWorkspace::readFile(errPath);
    return outcome;
}

void ForkServer::serve(int requests, int replies, Preparation prepare) noexcept {
    // No display at all: the children cut their images in memory. Nothing is torn down at exit:
    // a child is thrown away whole.
    unsetenv("DISPLAY");
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr) || !al_init_image_addon()) {
        _exit(2);
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    if (prepare != nullptr) {
        prepare();
    }
    uint32_t header[2];
    while (readAll(requests, header, sizeof header)) {
        std::string path(header[1], '\0');
        if (!readAll(requests, path.data(), path.size())) {
            break;
        }
        const pid_t child = fork();
        if (child < 0) {
            _exit(2);
        }
        if (child == 0) {
            close(requests);
            close(replies);
            runChild(header[0], path);
        }
        int status = 0;
        waitpid(child, &status, 0);
        writeAll(replies, &status, sizeof status);
    }
    // Not exit(): the test process's atexit work is not the server's to do.
    _exit(0);
}

void ForkServer::runChild(size_t reader, const std::string& path) noexcept {
    alarm(timeLimit);
    redirect(STDOUT_FILENO, outPath);
    redirect(STDERR_FILENO, errPath);
    readers.at(reader)(path);
    // Straight out: the exit work of a process of a hundred libraries would double the cost of
    // a case, and a reader that stops on bad data has already done it.
    std::fflush(nullptr);
    _exit(0);
}
