#include "TimeLimit.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
constexpr size_t WHAT_SIZE = 256;
char whatTimedOut[WHAT_SIZE];
// Standard error as it was when the clock started: a test may capture fd 2 meanwhile.
int reportFd = -1;

void timedOut(int) {
    // Only async-signal-safe calls: the process may be stuck anywhere.
    const char head[] = "time limit passed: ";
    [[maybe_unused]] ssize_t written = write(reportFd, head, sizeof head - 1);
    written = write(reportFd, whatTimedOut, std::strlen(whatTimedOut));
    written = write(reportFd, "\n", 1);
    _exit(TimeLimit::TIMED_OUT_STATUS);
}
} // namespace

void TimeLimit::start(unsigned int seconds, const std::string& what) {
    std::snprintf(whatTimedOut, WHAT_SIZE, "%s", what.c_str());
    if (reportFd < 0) {
        reportFd = dup(STDERR_FILENO);
    }
    std::signal(SIGALRM, timedOut);
    alarm(seconds);
}

void TimeLimit::stop() {
    alarm(0);
    if (reportFd >= 0) {
        close(reportFd);
        reportFd = -1;
    }
}
