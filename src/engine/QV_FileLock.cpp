#include "QV_FileLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr mode_t LOCK_FILE_MODE = 0644; // before the umask
// How often a lock held by another copy is tried again while waiting.
constexpr std::chrono::milliseconds RETRY{10};
} // namespace

QV_FileLock::QV_FileLock(const std::string& path, double seconds) : fd(-1) {
    const std::string lockFile = lockPath(path);
    // Read-only is enough for flock, and lets a lock file that is not ours be used. Like the
    // files it guards: a link is not followed and a FIFO does not block.
    const int opened =
        ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, LOCK_FILE_MODE);
    if (opened < 0) {
        problem = lockFile + ": " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = lockFile + ": not a regular file";
        ::close(opened);
        return;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
    while (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if ((why != EWOULDBLOCK && why != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            problem = lockFile + ": " +
                      (why == EWOULDBLOCK ? "held by another copy of the game" : std::strerror(why));
            ::close(opened);
            return;
        }
        std::this_thread::sleep_for(RETRY);
    }
    fd = opened;
}

QV_FileLock::~QV_FileLock() {
    // Closing the file ends the lock.
    if (fd >= 0) {
        ::close(fd);
    }
}

bool QV_FileLock::isHeld() const {
    return fd >= 0;
}

const std::string& QV_FileLock::getProblem() const {
    return problem;
}

std::string QV_FileLock::lockPath(const std::string& path) {
    return path + ".lock";
}
