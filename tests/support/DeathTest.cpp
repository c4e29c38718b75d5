#include "DeathTest.h"

#include <csignal>
#include <unistd.h>

namespace {
void timedOut(int) {
    const char text[] = "death test timed out\n";
    // Only async-signal-safe calls here: the child may be stuck anywhere.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
    _exit(DeathTest::TIMED_OUT_STATUS);
}
} // namespace

void DeathTest::startClock(unsigned int seconds) {
    std::signal(SIGALRM, timedOut);
    alarm(seconds);
}
